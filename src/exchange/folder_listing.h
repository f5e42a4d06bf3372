#pragma once
// What a server folder holds. The machine-readable listing (MLSD) where the server offers it; many
// office servers do not, and then their own listing (LIST) answers the presence tests and MDTM the
// time of a file. Blocking: call it off the user-interface thread.
#include <QString>
#include <QStringList>

class FtpSession;

struct FolderListing {
    QStringList lines;
    bool machineReadable = false;

    // True when some line holds a blank followed by name, as a listing line ends with its file
    // name ("spr_kl.txt" at the end of a longer name does not count). Letter case as given.
    bool containsName(const QString &name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
};

// Lists the session's current folder; false when neither listing could be had (session.lastError()).
[[nodiscard]] bool readFolderListing(FtpSession &session, FolderListing *listing);

// The first line naming spr_kl.txt or spr_tov.txt in any letter case; -1 when there is none.
// *serverName receives the name as the server spells it.
int findReferenceLine(const QStringList &lines, QString *serverName);

// The "modify" fact ("YYYYMMDDHHMMSS", UTC) of a machine-readable listing line; empty when absent.
QString modifyFact(const QString &line);
