/*
 * Builds the endpoint of the service server: address, user and password come from an environment
 * variable when it parses, else from the built-in value, and a second variable sets TLS and a
 * pinned key. A security value that does not parse marks the endpoint refused instead of leaving
 * it unprotected. parseServiceServer splits on the first two ";" only, then takes a bracketed IPv6
 * host or a plain one, with an optional port.
 */
#include "service_server.h"

#include "exchange_log.h"
#include "ftp_security.h"
#include "server_list.h"

#include <QtGlobal>

namespace {
const char *const defaultServiceServer = "127.0.0.1:2121;kavrio;kavrio";
}

bool parseServiceServer(const QString &text, int standardPort, FtpEndpoint *endpoint) {
    const int firstSeparator = text.indexOf(QLatin1Char(';'));
    const int secondSeparator = firstSeparator < 0 ? -1 : text.indexOf(QLatin1Char(';'), firstSeparator + 1);
    // Fewer than two separators means there are no user and password fields, which is rejected.
    if (secondSeparator < 0)
        return false;
    QString address = text.left(firstSeparator).trimmed();
    FtpEndpoint parsed;
    parsed.port = standardPort;
    parsed.user = text.mid(firstSeparator + 1, secondSeparator - firstSeparator - 1);
    // Everything after the second ";" is the password, so "h;u;a;b" gives the password "a;b".
    parsed.password = text.mid(secondSeparator + 1);

    QString portText;
    if (address.startsWith(QLatin1Char('['))) { // "[::1]:2121"
        const int close = address.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        parsed.host = address.mid(1, close - 1);
        const QString rest = address.mid(close + 1);
        // After "]" only nothing or ":port" may follow; "[::1]x" fails.
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':')))
            return false;
        portText = rest.mid(1);
    } else {
        const int colon = address.indexOf(QLatin1Char(':'));
        parsed.host = colon < 0 ? address : address.left(colon);
        portText = colon < 0 ? QString() : address.mid(colon + 1);
    }
    if (parsed.host.isEmpty())
        return false;
    // A trailing ":" with no digits is checked too, so "host:" fails on the empty number instead
    // of quietly taking the standard port.
    if (!portText.isEmpty() || address.endsWith(QLatin1Char(':'))) {
        bool ok = false;
        parsed.port = portText.toInt(&ok);
        if (!ok || parsed.port < 1 || parsed.port > 65535)
            return false;
    }
    *endpoint = parsed;
    return true;
}

namespace {
void protectServiceServer(FtpEndpoint *endpoint) {
    const QStringList fields =
        qEnvironmentVariable("KAVRIO_SERVICE_FTP_SECURITY").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    FtpSecurity security;
    QString wrong;
    // More than two words, or a pair parseFtpSecurity rejects, leaves the endpoint refused with
    // the parser's reason or a generic one, and its TLS fields are then not set.
    if (fields.size() > 2 ||
        !parseFtpSecurity(fields.value(0), fields.value(1), QStringLiteral("KVFTP"), &security, &wrong)) {
        endpoint->refused =
            wrong.isEmpty() ? QStringLiteral("KAVRIO_SERVICE_FTP_SECURITY is not \"TLS [key]\"") : wrong;
        qCWarning(lcExchange).noquote() << "the service server is not used:" << endpoint->refused;
        return;
    }
    endpoint->tls = security.tls;
    endpoint->pinnedKey = security.pinnedKey;
}

FtpEndpoint plainServiceServer() {
    FtpEndpoint endpoint;
    const QString configured = qEnvironmentVariable("KAVRIO_SERVICE_FTP");
    const int standardPort = standardFtpPort();
    if (!configured.isEmpty() && parseServiceServer(configured, standardPort, &endpoint))
        return endpoint;
    if (!configured.isEmpty())
        qCWarning(lcExchange,
                  "KAVRIO_SERVICE_FTP is not \"host[:port];user;password\"; using the built-in server");
    // The built-in value always parses.
    (void)parseServiceServer(QLatin1String(defaultServiceServer), standardPort, &endpoint);
    return endpoint;
}
} // namespace

FtpEndpoint serviceServer() {
    FtpEndpoint endpoint = plainServiceServer();
    protectServiceServer(&endpoint);
    return endpoint;
}
