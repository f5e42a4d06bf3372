/*
 * Parses the FTP address setting into entries of a host and a probe port, and reads the standard
 * port from the environment, falling back to 21 with a warning on a bad value.
 */
#include "server_list.h"

#include "exchange_log.h"
#include "kvutil.h"

namespace {

[[nodiscard]] bool parsePort(const QString &text, int *port) {
    bool ok = false;
    const int number = text.toInt(&ok);
    // Rejects text that is not an integer and any value outside 1 to 65535; *port is written only
    // on success, so callers keep their default.
    if (!ok || number < 1 || number > 65535)
        return false;
    *port = number;
    return true;
}

} // namespace

int standardFtpPort() {
    int port = 21;
    const QString configured = kvTrim(qEnvironmentVariable("KAVRIO_FTP_PORT"));
    if (!configured.isEmpty() && !parsePort(configured, &port))
        qCWarning(lcExchange, "KAVRIO_FTP_PORT is not a port number; using 21");
    return port;
}

ServerEntry parseServerEntry(const QString &entry, int standardPort) {
    const QString text = kvTrim(entry);
    ServerEntry server;
    server.host = kvTrim(kvSplit(text + QLatin1Char(':'), QLatin1Char(':'), 0));
    // An absent or out-of-range port, such as "host:0" or "host:x", leaves the standard port.
    if (!parsePort(kvTrim(kvSplit(text, QLatin1Char(':'), 1)), &server.probePort))
        server.probePort = standardPort;
    return server;
}

QList<ServerEntry> parseServerList(const QString &IPServerFTP, int standardPort) {
    QList<ServerEntry> servers;
    for (const QString &entry : StrokCombo(IPServerFTP + QLatin1Char(';'), QLatin1Char(';'))) {
        if (!kvTrim(entry).isEmpty())
            servers << parseServerEntry(entry, standardPort);
    }
    return servers;
}

bool isServiceServerValue(const QString &IPServerFTP) {
    return kvTrim(IPServerFTP).toUpper() == QLatin1String("KVFTP");
}
