#pragma once
// How a connection protects its exchange with the office, from its settings "Шифрование FTP"
// ("Нет", the default: clear FTP; "TLS": explicit TLS before the login, every data connection
// protected) and "Ключ сервера FTP" ("sha256//" and the base64 of the server's public key's
// SHA-256: the office's own certificate, pinned). The values come from the settings file and the
// office's provider files, so they are read as outside input: anything else is refused, never
// taken for clear FTP.
#include <QString>

struct FtpSecurity {
    bool tls = false;
    QString pinnedKey; // empty: the certificate must verify against the trusted ones
};

// False with the agent's message in *error (naming the key and the connection) when a value is
// not one of the above.
bool parseFtpSecurity(const QString &encryption, const QString &serverKey, const QString &connection,
                      FtpSecurity *security, QString *error);
