#pragma once
// The built-in service server behind the server value "KVFTP".
#include "ftp_session.h"

// "host[:port];user;password" (the password may itself hold ";"); false when the host is
// missing or the port is not a number from 1 to 65535. Unlike an office server list entry, this
// port is where the FTP connection goes; without one, standardPort.
[[nodiscard]] bool parseServiceServer(const QString &text, int standardPort, FtpEndpoint *endpoint);
// $KAVRIO_SERVICE_FTP when set and well-formed, else the built-in default; protected as
// $KAVRIO_SERVICE_FTP_SECURITY says ("TLS", or "TLS sha256//<key>"; unset: clear). A value that
// is neither leaves the server refused, never clear.
FtpEndpoint serviceServer();
