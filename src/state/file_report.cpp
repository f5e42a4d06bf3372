/*
 * Turns the outcome of reading or writing a text file into messages for the agent. A read error
 * stops use of the text, while a NUL cut or a UTF-8 fallback still lets it be used and is told
 * once per file and run, through keys kept in the application state's fileNoticesShown.
 */
#include "file_report.h"

#include "app_state.h"
#include "feedback.h"

namespace {

// Each notice once per file and run.
bool firstTime(AppState &state, const QString &kind, const QString &path) {
    // The key joins kind and path, so one file can still get one notice of each kind: "nul|" and
    // "utf8|" keys for the same path are kept apart, and once stored a key silences that notice.
    const QString key = kind + QLatin1Char('|') + path;
    if (state.fileNoticesShown.contains(key))
        return false;
    state.fileNoticesShown.insert(key);
    return true;
}

} // namespace

bool reportRead(AppState &state, Feedback &feedback, const QString &path, const TextRead &read) {
    if (read.missing())
        return false;
    if (!read.ok()) {
        feedback.showAlertEr(QStringLiteral("Не удалось прочитать файл ") + path + QStringLiteral(": ") +
                             read.error);
        return false;
    }
    if (read.partial() && firstTime(state, QStringLiteral("nul"), path))
        feedback.showAlertEr(QStringLiteral("Файл ") + path +
                             QStringLiteral(" поврежден: в нем нулевой байт, прочитано только ") +
                             QString::number(read.bytesRead) + QStringLiteral(" байт из ") +
                             QString::number(read.fileSize) +
                             QStringLiteral(". Программа не будет перезаписывать этот файл."));
    // Both notices can come from one read, the NUL notice first.
    if (read.utf8 && firstTime(state, QStringLiteral("utf8"), path))
        feedback.showAlertEr(QStringLiteral("Файл ") + path +
                             QStringLiteral(" не в кодировке windows-1251: он прочитан как UTF-8."));
    return true;
}

QString writeFailedText(const QString &path, const QString &error) {
    return QStringLiteral("Не удалось записать файл ") + path + QStringLiteral(": ") + error;
}

void reportWriteFailed(Feedback &feedback, const QString &path, const QString &error) {
    feedback.showAlertEr(writeFailedText(path, error));
}
