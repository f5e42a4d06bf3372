/*
 * Turns a connection's two security settings into an FtpSecurity. The mode must be empty, «Нет» or
 * «TLS» in any letter case, and a key must be "sha256//" plus strict base64 of exactly 32 bytes,
 * and is allowed only with TLS. Each refusal returns false with a message naming the setting, the
 * connection and the value, cut to 64 characters.
 */
#include "ftp_security.h"

#include <QByteArray>

namespace {
const QString KeyPrefix = QStringLiteral("sha256//");
constexpr int Sha256Bytes = 32;
// A key longer than any base64 of 32 bytes is no key; it is not decoded.
constexpr int LongestKey = 64;

QString wrongValue(const QString &key, const QString &connection, const QString &value,
                   const QString &expected) {
    return QStringLiteral("Подключение «%1» не используется: в настройке «%2» значение «%3», а нужно %4.")
        .arg(connection, key, value.left(LongestKey), expected);
}
} // namespace

bool parseFtpSecurity(const QString &encryption, const QString &serverKey, const QString &connection,
                      FtpSecurity *security, QString *error) {
    const QString mode = encryption.trimmed();
    FtpSecurity parsed;
    if (mode.isEmpty() || mode.compare(QStringLiteral("Нет"), Qt::CaseInsensitive) == 0) {
        parsed.tls = false;
    } else if (mode.compare(QStringLiteral("TLS"), Qt::CaseInsensitive) == 0) {
        parsed.tls = true;
    } else {
        *error =
            wrongValue(QStringLiteral("Шифрование FTP"), connection, mode, QStringLiteral("«Нет» или «TLS»"));
        return false;
    }
    const QString key = serverKey.trimmed();
    if (!key.isEmpty()) {
        const QString encoded = key.mid(KeyPrefix.size());
        const auto decoded =
            QByteArray::fromBase64Encoding(encoded.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // 32 bytes encode as 44 base64 characters, so "sha256//" followed by 44 characters that
        // decode strictly to 32 bytes passes; a longer, shorter or differently prefixed key is
        // refused.
        if (!key.startsWith(KeyPrefix) || key.size() > KeyPrefix.size() + LongestKey || !decoded ||
            decoded.decoded.size() != Sha256Bytes) {
            *error = wrongValue(QStringLiteral("Ключ сервера FTP"), connection, key,
                                QStringLiteral("«sha256//» и 44 знака ключа"));
            return false;
        }
        // A key checks a TLS server only: with clear FTP it would protect nothing.
        if (!parsed.tls) {
            *error =
                QStringLiteral("Подключение «%1» не используется: задан «Ключ сервера FTP», а «Шифрование "
                               "FTP» не «TLS».")
                    .arg(connection);
            return false;
        }
        // The key is kept trimmed. *security is assigned only after every check, so a refusal
        // leaves the caller's value as it was.
        parsed.pinnedKey = key;
    }
    *security = parsed;
    return true;
}
