#include "outbox_files.h"

#include "order_log.h"

#include <QDir>
#include <QFileInfo>

namespace {
// A link is told apart before its target is looked at: a link to the clients file is no document.
bool isPlainFile(const QFileInfo &info) {
    return !info.isSymLink() && info.isFile() && !info.isHidden();
}

QString kindOf(const QFileInfo &info) {
    if (info.isSymLink())
        return QStringLiteral("link to ") + info.symLinkTarget();
    if (info.isDir())
        return QStringLiteral("folder");
    if (info.isHidden())
        return QStringLiteral("hidden file");
    return QStringLiteral("not a regular file");
}
} // namespace

QStringList documentFiles(const QString &folder, const QString &KodFileEx) {
    // An empty folder would list the program's current folder.
    if (folder.isEmpty())
        return {};
    QStringList names;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {QStringLiteral("*.") + KodFileEx},
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name);
    for (const QFileInfo &info : entries) {
        if (isPlainFile(info))
            names << info.fileName();
        else
            qCWarning(lcOrder).noquote()
                << QStringLiteral("left alone, not a document the program wrote (%1): %2")
                       .arg(kindOf(info), info.filePath());
    }
    return names;
}

bool isDocumentFile(const QString &path) {
    return isPlainFile(QFileInfo(path));
}

bool nameTaken(const QString &path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
