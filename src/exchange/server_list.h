#pragma once
// The "Адрес FTP" setting: servers separated by ";", each a host with an optional ":" and port,
// tried in turn; or "KVFTP" for the built-in service server. The port of an entry only says where
// to probe whether the host answers; the FTP connection itself always uses the standard port.
#include <QList>
#include <QString>

struct ServerEntry {
    QString host;
    int probePort = 21;
};

// The port of every FTP connection to the office: $KAVRIO_FTP_PORT when set (a number from 1 to
// 65535), else 21.
int standardFtpPort();

// One entry, trimmed; a missing port, or one that is not a number from 1 to 65535, means
// standardPort.
ServerEntry parseServerEntry(const QString &entry, int standardPort);
// The entries in order, blank ones skipped.
QList<ServerEntry> parseServerList(const QString &IPServerFTP, int standardPort);
// "KVFTP" in any letter case, blanks around it allowed.
bool isServiceServerValue(const QString &IPServerFTP);
