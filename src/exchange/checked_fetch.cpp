/*
 * Fetches an office file into the work folder, checking spr_kl.txt and spr_tov.txt before either
 * may replace the agent's copy. Each of those two goes to a staging folder first, and its first
 * line decides by shape whether it passes. A passing file is then moved over the agent's copy.
 * Other files download straight to their target. The staging folder is cleared before the download
 * and removed after each download attempt, whatever the outcome.
 */
#include "checked_fetch.h"

#include "exchange_log.h"
#include "office_files.h"
#include "office_session.h"
#include "paths.h"
#include "reference_shape.h"
#include "text_file.h"
#include "zip_unpack.h"

#include <QDir>

namespace {

void discard(const QString &stagingDir) {
    // A folder left behind is only logged: the fetch result stays as it was.
    if (!discardStaging(stagingDir))
        qCWarning(lcExchange).noquote() << "the staging folder was not removed:" << stagingDir;
}
} // namespace

bool isCheckedReference(const QString &name) {
    return name == OfficeFiles::Clients || name == OfficeFiles::Goods;
}

QString referenceRefusal(const QString &path, const QString &name, const QString &where) {
    if (!isCheckedReference(name))
        return QString();
    const QString what = name == OfficeFiles::Goods ? QStringLiteral("товары") : QStringLiteral("клиенты");
    // The kind shows in the first line: the loader reads the whole file afterwards.
    QString first;
    const TextRead read = readFirstTextLine(path, &first);
    if (!read.ok())
        return QStringLiteral("Файл %1%2 не прочитан (%3), %4 не обновлены")
            .arg(name, where, read.error, what);
    // An empty first line becomes an empty list rather than a list holding one empty line.
    const QStringList lines = first.isEmpty() ? QStringList() : QStringList{first};
    switch (name == OfficeFiles::Goods ? goodsShape(lines) : clientsShape(lines)) {
    case ReferenceShape::Valid:
        return QString();
    case ReferenceShape::Empty:
        return QStringLiteral("Офис прислал пустой файл %1%2, %3 не обновлены").arg(name, where, what);
    case ReferenceShape::Headerless:
        // Headerless falls through to the format refusal below.
        break;
    }
    return QStringLiteral("Офис прислал файл %1%2 не в формате справочника, %3 не обновлены")
        .arg(name, where, what);
}

CheckedFetch fetchChecked(OfficeSession &office, const QString &remote, const QString &workFolder,
                          const QString &name, const QString &stagingDir, QString *refusal) {
    const QString target = joinPath(workFolder, name);
    // The archive is unpacked right after it came; after a crash it comes again, never used as it lay.
    const Durability durability = name == OfficeFiles::Archive ? Durability::Transient : Durability::Durable;
    // Any other name downloads straight over target, and only the transfer result counts.
    if (!isCheckedReference(name))
        return office.run([&](FtpSession &s) { return s.download(remote, target, durability); })
                   ? CheckedFetch::Done
                   : CheckedFetch::Failed;
    // A folder left by a run that was cut off goes first.
    if (!callOffUiThread([&] { return discardStaging(stagingDir) && QDir().mkpath(stagingDir); })) {
        *refusal = QStringLiteral("Файл %1 не получен: не удалось создать папку %2").arg(name, stagingDir);
        return CheckedFetch::Refused;
    }
    const QString staged = joinPath(stagingDir, name);
    if (!office.run([&](FtpSession &s) { return s.download(remote, staged, Durability::Staged); })) {
        discard(stagingDir);
        return CheckedFetch::Failed;
    }
    QString error;
    *refusal = callOffUiThread([&] {
        // The check and the move run together off the UI thread. A file that passes the check but
        // fails to move still becomes a refusal, carrying the move's error.
        QString why = referenceRefusal(staged, name);
        if (!why.isEmpty() || moveStagedFiles(stagingDir, workFolder, {name}, &error))
            return why;
        return QStringLiteral("Файл %1 не получен: %2").arg(name, error);
    });
    discard(stagingDir);
    // Refused covers both a failed check and a failed move; Failed is kept for the transfer
    // itself.
    return refusal->isEmpty() ? CheckedFetch::Done : CheckedFetch::Refused;
}
