#pragma once
// Whether a server answers at all, before an exchange commits to it.
#include <QString>

// Opens a TCP connection to host:port and closes it at once; true when the connection was made
// within timeoutMs. Blocking: call it through runOffUiThread from the user-interface thread.
bool Aviable(const QString &host, int port, int timeoutMs = 200);
