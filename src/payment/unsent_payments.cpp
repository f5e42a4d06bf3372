/*
 * Reads and extends the list of unsent payment names kept in the archive folder, one name per
 * line, through the shared text reader and writer. Both functions read through readList, so a list
 * over the size limit is reported as damaged instead of being read.
 */
#include "unsent_payments.h"

#include "paths.h"
#include "text_file.h"

#include <QDir>
#include <QFileInfo>

namespace {
TextRead readList(const QString &path, QStringList *lines) {
    // A missing file has size 0 here and still reaches the reader, which then reports it as
    // missing.
    if (QFileInfo(path).size() <= MaxUnsentPaymentsBytes)
        return readTextLines(path, lines);
    TextRead refused;
    refused.error = QStringLiteral("файл больше %1 МБ, список поврежден").arg(MaxUnsentPaymentsBytes >> 20);
    return refused;
}

QString failure(const QString &path, const TextRead &read) {
    return path + QStringLiteral(": ") +
           (read.error.isEmpty() ? QStringLiteral("файл поврежден") : read.error);
}
} // namespace

QString unsentPaymentsPath(const QString &archiveFolder) {
    return joinPath(archiveFolder, QStringLiteral("neotprav.txt"));
}

bool readUnsentPayments(const QString &archiveFolder, QSet<QString> *names, QString *error) {
    names->clear();
    const QString path = unsentPaymentsPath(archiveFolder);
    QStringList lines;
    const TextRead read = readList(path, &lines);
    if (read.missing())
        return true;
    if (!read.ok()) {
        *error = failure(path, read);
        return false;
    }
    *names = QSet<QString>(lines.cbegin(), lines.cend());
    return true;
}

bool addUnsentPayments(const QString &archiveFolder, const QStringList &names, QString *error) {
    const QString path = unsentPaymentsPath(archiveFolder);
    QStringList lines;
    const TextRead read = readList(path, &lines);
    // A list read in part would lose its other names when written back.
    if ((!read.ok() && !read.missing()) || read.partial()) {
        *error = failure(path, read);
        return false;
    }
    // A name already in the list, or repeated in the input, is added once: the file keeps its
    // order and new names follow it.
    for (const QString &name : names)
        if (!lines.contains(name))
            lines << name;
    if (!QDir().mkpath(archiveFolder)) {
        *error = QStringLiteral("не удалось создать папку ") + archiveFolder;
        return false;
    }
    QString why;
    if (writeTextLines(path, lines, &why))
        return true;
    *error = path + QStringLiteral(": ") + why;
    return false;
}
