/*
 * Reads and writes kavrio.ini as whole text: each change is made on a fresh read and the text is
 * saved back whole. readSettingsText turns a missing file into empty text. readSettingsForRewrite
 * adds the rule that only a fully read file may be replaced, and both forms of RecReadParamNastr
 * pass through it before saving. AppState::TextNastrIni is set to the text read, or to the text
 * after a successful write.
 */
#include "settings_file.h"

#include "app_state.h"
#include "feedback.h"
#include "file_report.h"
#include "kvutil.h"
#include "paths.h"

QString settingsFilePath() {
    return joinPath(documentsFolder(), QStringLiteral("kavrio.ini"));
}

TextRead readSettingsText(QString *text) {
    text->clear();
    TextRead read = readTextFile(settingsFilePath(), text);
    // A missing file counts as a successful read of empty text, so a later save can write the file
    // where none existed.
    if (read.missing()) {
        text->clear();
        read.status = TextRead::Status::Ok;
    }
    return read;
}

bool readSettingsForRewrite(QString *text, QString *why) {
    const TextRead read = readSettingsText(text);
    const QString path = settingsFilePath();
    // Checked before partial(), so a read that failed outright is reported with the reader's own
    // error.
    if (!read.ok()) {
        *why = QStringLiteral("Настройки не сохранены: не удалось прочитать файл ") + path +
               QStringLiteral(": ") + read.error;
        return false;
    }
    // A partial read stops here too: saving only the part read would drop the rest of the file.
    if (read.partial()) {
        *why = QStringLiteral("Настройки не сохранены: файл ") + path +
               QStringLiteral(" поврежден (нулевой байт), его нельзя перезаписать без потери настроек.");
        return false;
    }
    return true;
}

bool saveSettingsText(const QString &text, QString *error) {
    return writeTextFile(settingsFilePath(), text, error);
}

QString RecReadParamNastr(AppState &state, Feedback &feedback, bool vid, const QString &pSec,
                          const QString &pKey, const QString &pPar) {
    if (vid) {
        // The write answers nothing here; a failure has been told. RecWriteParamNastr answers it.
        (void)RecWriteParamNastr(state, feedback, pSec, pKey, pPar);
        return QString();
    }
    QString text;
    QString problem;
    // problem is not shown here, because a read still returns what could be read even when the
    // file may not be rewritten.
    const bool writable = readSettingsForRewrite(&text, &problem);
    // A read saves the file back only to create it; a file that may not be rewritten is left.
    state.TextNastrIni = text;
    QString error;
    if (writable && !saveSettingsText(text, &error))
        reportWriteFailed(feedback, settingsFilePath(), error);
    // The value comes from the text just read, not from an earlier TextNastrIni.
    return SuperMemoIniReadString(text, pSec, pKey, QString());
}

QString RecReadParamNastr(AppState &state, Feedback &feedback, bool vid, SettingsKeys::Key key,
                          const QString &pPar) {
    const SettingsKeys::Setting &s = SettingsKeys::setting(key);
    // Section and name come from the keys table. A Connection-scope key gets the section of an
    // empty entity name here, since no connection is passed.
    return RecReadParamNastr(state, feedback, vid, SettingsKeys::sectionOf(s), s.name.toString(), pPar);
}

bool RecWriteParamNastr(AppState &state, Feedback &feedback, const QString &pSec, const QString &pKey,
                        const QString &pPar) {
    QString text;
    QString problem;
    if (!readSettingsForRewrite(&text, &problem)) {
        feedback.showAlertEr(problem);
        return false;
    }
    // The key is changed on a fresh read of the file, so changes made to the file since
    // TextNastrIni was set are kept.
    text = SuperMemoIniWriteString(text, pSec, pKey, pPar);
    QString error;
    if (!saveSettingsText(text, &error)) {
        reportWriteFailed(feedback, settingsFilePath(), error);
        return false;
    }
    // Set only after a successful save, so on failure TextNastrIni keeps its previous value.
    state.TextNastrIni = text;
    return true;
}

bool RecWriteParamNastr(AppState &state, Feedback &feedback, SettingsKeys::Key key, const QString &pPar) {
    const SettingsKeys::Setting &s = SettingsKeys::setting(key);
    return RecWriteParamNastr(state, feedback, SettingsKeys::sectionOf(s), s.name.toString(), pPar);
}
