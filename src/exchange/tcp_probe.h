#pragma once
// Whether a server answers at all, before an exchange commits to it.
#include <QString>

// The probe's bound on looking the host up and opening the connection. A TCP connect takes one
// round trip, which on a mobile network is 300 to 600 ms: a shorter bound would find no server
// there at all. It is the FTP session's own connect bound.
constexpr int ProbeTimeoutMs = 1000;

// Opens a TCP connection to host:port and closes it at once; true when the connection was made
// within timeoutMs. Blocking: call it through runOffUiThread from the user-interface thread.
[[nodiscard]] bool Aviable(const QString &host, int port, int timeoutMs = ProbeTimeoutMs);
