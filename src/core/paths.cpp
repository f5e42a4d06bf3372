/*
 * Builds paths with the platform separator and picks the documents and downloads folders, with an
 * environment variable taking precedence over the platform's standard location.
 */
#include "paths.h"

#include <QDir>
#include <QStandardPaths>

namespace {

bool endsWithSeparator(const QString &folder) {
    // A '/' counts as a separator too, so "C:/docs/" gets no second one.
    return folder.endsWith(QDir::separator()) || folder.endsWith(QLatin1Char('/'));
}

QString folderFromEnvironment(const char *variable, QStandardPaths::StandardLocation fallback) {
    const QString fromEnv = qEnvironmentVariable(variable);
    // A variable that is set but empty counts as unset.
    return fromEnv.isEmpty() ? QStandardPaths::writableLocation(fallback) : fromEnv;
}

} // namespace

QString pathSeparator() {
    return QString(QDir::separator());
}

QString joinPath(const QString &folder, const QString &name) {
    // An empty folder means the name alone, never the file system root.
    if (folder.isEmpty())
        return name;
    return withTrailingSeparator(folder) + name;
}

QString withTrailingSeparator(const QString &folder) {
    return endsWithSeparator(folder) ? folder : folder + QDir::separator();
}

QString documentsFolder() {
    return folderFromEnvironment("KAVRIO_DOCUMENTS", QStandardPaths::DocumentsLocation);
}

QString downloadsFolder() {
    return folderFromEnvironment("KAVRIO_DOWNLOADS", QStandardPaths::DownloadLocation);
}
