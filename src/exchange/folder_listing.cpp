#include "folder_listing.h"

#include "ftp_session.h"

namespace {
const QStringList referenceNames{QStringLiteral(" SPR_KL.TXT"), QStringLiteral(" SPR_TOV.TXT")};
} // namespace

bool FolderListing::containsName(const QString &name, Qt::CaseSensitivity cs) const {
    const QString wanted = QLatin1Char(' ') + name;
    for (const QString &line : lines) {
        if (line.contains(wanted, cs))
            return true;
    }
    return false;
}

bool readFolderListing(FtpSession &session, FolderListing *listing) {
    listing->lines.clear();
    listing->machineReadable = false;
    if (session.listMachine(&listing->lines)) {
        listing->machineReadable = true;
        return true;
    }
    // A server that does not know MLSD (vsftpd answers 500) still has its own listing; a broken
    // connection has neither.
    switch (session.lastErrorKind()) {
    case FtpSession::Error::Connect:
    case FtpSession::Error::Login:
    case FtpSession::Error::Timeout:
        return false;
    default:
        return session.listDetailed(&listing->lines);
    }
}

int findReferenceLine(const QStringList &lines, QString *serverName) {
    for (int i = 0; i < lines.size(); ++i) {
        // Compared in place: upper-casing may change the length of a line ("ß" becomes "SS"), and
        // the name would then be cut from the wrong place.
        for (const QString &name : referenceNames) {
            const qsizetype at = lines.at(i).indexOf(name, 0, Qt::CaseInsensitive);
            if (at >= 0) {
                *serverName = lines.at(i).mid(at + 1, name.size() - 1);
                return i;
            }
        }
    }
    serverName->clear();
    return -1;
}

QString modifyFact(const QString &line) {
    // "type=file;size=5;modify=20211220073652; spr_tov.txt": facts up to the blank before the name.
    const QString facts = line.section(QLatin1Char(' '), 0, 0);
    for (const QString &fact : facts.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int equals = fact.indexOf(QLatin1Char('='));
        if (equals > 0 && fact.left(equals).toUpper() == QLatin1String("MODIFY"))
            return fact.mid(equals + 1);
    }
    return QString();
}
