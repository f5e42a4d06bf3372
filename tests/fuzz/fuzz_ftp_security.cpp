// A connection's protection as the settings file or an office's provider spells it ("Шифрование
// FTP", "Ключ сервера FTP"): any text is either refused with a message naming the key, or read as
// clear FTP without a key, or as TLS with no key or a key of 32 bytes.
#include "ftp_security.h"
#include "fuzz_support.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider input(data, size);
    const QString encryption = QString::fromUtf8(input.ConsumeRandomLengthString(64));
    const QString key = QString::fromUtf8(input.ConsumeRemainingBytesAsString());
    FtpSecurity security;
    security.pinnedKey = QStringLiteral("untouched");
    QString error;
    if (!parseFtpSecurity(encryption, key, QStringLiteral("Север"), &security, &error)) {
        check(error.contains(QStringLiteral("«Север»")), "a refusal names the connection", error);
        check(security.pinnedKey == QStringLiteral("untouched"), "a refusal leaves the result alone");
        return 0;
    }
    check(error.isEmpty(), "an accepted value says nothing", error);
    if (!security.tls) {
        check(security.pinnedKey.isEmpty(), "clear FTP has no key", security.pinnedKey);
        return 0;
    }
    if (security.pinnedKey.isEmpty())
        return 0;
    check(security.pinnedKey.startsWith(QStringLiteral("sha256//")), "a key is sha256//", security.pinnedKey);
    const auto decoded = QByteArray::fromBase64Encoding(security.pinnedKey.mid(8).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    check(decoded && decoded.decoded.size() == 32, "a key holds 32 bytes", security.pinnedKey);
    return 0;
}
