/*
 * Checks whether a server accepts a TCP connection by opening one and dropping it at once.
 */
#include "tcp_probe.h"

#include <QTcpSocket>

bool Aviable(const QString &host, int port, int timeoutMs) {
    // Out-of-range ports are refused before the quint16 cast, which would otherwise wrap them.
    if (host.isEmpty() || port <= 0 || port > 65535)
        return false;
    QTcpSocket socket;
    socket.connectToHost(host, quint16(port));
    const bool connected = socket.waitForConnected(timeoutMs);
    // abort drops the connection without a graceful close, since only the connect result matters.
    socket.abort();
    return connected;
}
