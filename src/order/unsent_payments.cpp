/*
 * Keeps the names of unsent payments as the lines of one text file in the archive folder. Reading
 * gives them as a set; adding merges new names into the list and writes it back whole.
 */
#include "unsent_payments.h"

#include "paths.h"
#include "text_file.h"

#include <QDir>

QString unsentPaymentsPath(const QString &archiveFolder) {
    return joinPath(archiveFolder, QStringLiteral("neotprav.txt"));
}

QSet<QString> readUnsentPayments(const QString &archiveFolder) {
    QStringList lines;
    // A missing or unreadable file reads as no names at all.
    if (!readTextLines(unsentPaymentsPath(archiveFolder), &lines).ok())
        return {};
    return QSet<QString>(lines.cbegin(), lines.cend());
}

bool addUnsentPayments(const QString &archiveFolder, const QStringList &names, QString *error) {
    const QString path = unsentPaymentsPath(archiveFolder);
    QStringList lines;
    const TextRead read = readTextLines(path, &lines);
    // A list read in part would lose its other names when written back.
    if ((!read.ok() && !read.missing()) || read.partial()) {
        *error = path + QStringLiteral(": ") +
                 (read.error.isEmpty() ? QStringLiteral("файл поврежден") : read.error);
        return false;
    }
    // A name already listed, or given twice, is kept once, in the order it first appeared.
    for (const QString &name : names)
        if (!lines.contains(name))
            lines << name;
    // The folder is created before the write, because the list may be the first file in it.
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
