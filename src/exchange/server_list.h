#pragma once
// The "Адрес FTP" setting: servers separated by ";", each a host with an optional ":" and port,
// tried in turn; or "KVFTP" for the built-in service server.
#include <QList>
#include <QString>

struct ServerEntry {
    QString host;
    int port = 21;
    bool portGiven = false; // the entry named a valid port

    // What IPServerFTP keeps once this server was chosen: the host, with its port when one was given.
    QString address() const;
};

// One entry, trimmed; a missing port, or one that is not a number from 1 to 65535, means 21.
ServerEntry parseServerEntry(const QString &entry);
// The entries in order, blank ones skipped.
QList<ServerEntry> parseServerList(const QString &IPServerFTP);
// "KVFTP" in any letter case, blanks around it allowed.
bool isServiceServerValue(const QString &IPServerFTP);
