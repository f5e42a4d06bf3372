#pragma once
// The reference archive is unpacked beside the work folder first and moved over the references
// only once every entry has been read back whole, so a damaged archive changes nothing.
#include "office_file_size.h"

#include <QString>
#include <QStringList>

// How much an archive may unpack to. A few kilobytes of deflated zeros can inflate to gigabytes,
// which the reference loader would then try to hold in memory at every start.
struct ZipLimits {
    quint64 entryBytes = MaxOfficeFileBytes;    // any one file
    quint64 totalBytes = MaxOfficeArchiveBytes; // all files together
};

// Unpacks every entry of zipPath into stagingDir, which must be absent or empty (a folder left
// by an interrupted run is cleared with discardStaging first). Entries whose names are absolute
// or climb out of the folder, encrypted entries, and an archive without files are refused, and so
// is, before anything is written, an archive whose headers declare more than limits allow or than
// the volume of stagingDir has free. While inflating, the bytes actually produced are counted
// against limits too, since headers may lie.
// True only when every entry was read whole and its checksum matched; *names then lists the
// unpacked files relative to stagingDir ("/"-separated). On failure stagingDir is removed and
// *error says why, in Russian for the agent.
[[nodiscard]] bool unpackZipToStaging(const QString &zipPath, const QString &stagingDir, QStringList *names,
                                      QString *error, const ZipLimits &limits = ZipLimits());

// Moves each named file from stagingDir into workDir, each renamed over its target in one step
// (both folders on one volume), and syncs the folders they land in. Stops at the first failure,
// which *error names.
[[nodiscard]] bool moveStagedFiles(const QString &stagingDir, const QString &workDir,
                                   const QStringList &names, QString *error);

// Removes stagingDir and everything in it.
[[nodiscard]] bool discardStaging(const QString &stagingDir);
