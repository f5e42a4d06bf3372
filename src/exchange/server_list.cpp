#include "server_list.h"

#include "kvutil.h"

QString ServerEntry::address() const {
    return portGiven ? host + QLatin1Char(':') + QString::number(port) : host;
}

ServerEntry parseServerEntry(const QString &entry) {
    const QString text = kvTrim(entry);
    ServerEntry server;
    server.host = kvTrim(kvSplit(text + QLatin1Char(':'), QLatin1Char(':'), 0));
    bool ok = false;
    const int port = kvTrim(kvSplit(text, QLatin1Char(':'), 1)).toInt(&ok);
    if (ok && port > 0 && port <= 65535) {
        server.port = port;
        server.portGiven = true;
    }
    return server;
}

QList<ServerEntry> parseServerList(const QString &IPServerFTP) {
    QList<ServerEntry> servers;
    for (const QString &entry : StrokCombo(IPServerFTP + QLatin1Char(';'), QLatin1Char(';'))) {
        if (!kvTrim(entry).isEmpty())
            servers << parseServerEntry(entry);
    }
    return servers;
}

bool isServiceServerValue(const QString &IPServerFTP) {
    return kvTrim(IPServerFTP).toUpper() == QLatin1String("KVFTP");
}
