#pragma once
// Paths and folders. The system's "\" is the platform separator; only joinPath spells it.
#include <QString>

QString joinPath(const QString &folder, const QString &name);
// A folder path that always ends with the platform separator ("" becomes the separator alone).
QString withTrailingSeparator(const QString &folder);
QString pathSeparator();
// $KAVRIO_DOCUMENTS when set, else the platform's documents folder.
QString documentsFolder();
// $KAVRIO_DOWNLOADS when set, else the platform's downloads folder.
QString downloadsFolder();
