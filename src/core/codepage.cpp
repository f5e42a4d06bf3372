#include "codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr char Codepage[] = "windows-1251";
constexpr char Substitute = 0x1A; // what the converter writes for a character it cannot hold

// One byte per code point (a lone surrogate counts as one), so bytes and characters walk in step.
QByteArray markUnencodable(const QString &text, QByteArray bytes) {
    int b = 0;
    for (int i = 0; i < text.size(); ++i, ++b) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (bytes.at(b) == Substitute && text.at(i) != QChar(Substitute))
            bytes[b] = '?';
        if (pair)
            ++i;
    }
    return bytes;
}

qsizetype codePointCount(const QString &text) {
    qsizetype count = 0;
    for (int i = 0; i < text.size(); ++i, ++count) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    return count;
}

} // namespace

QString fromCp1251(const QByteArray &bytes) {
    QStringDecoder decoder(Codepage);
    return decoder.decode(bytes);
}

QByteArray toCp1251(const QString &text) {
    QStringEncoder encoder(Codepage);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return bytes;
    if (bytes.size() == codePointCount(text))
        return markUnencodable(text, bytes);
    // Not expected from a single-byte converter; fall back to one character at a time.
    QByteArray out;
    for (int i = 0; i < text.size(); ++i) {
        const int len =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        QStringEncoder one(Codepage);
        const QByteArray part = one.encode(QStringView(text).mid(i, len));
        out += one.hasError() ? QByteArray("?") : part;
        i += len - 1;
    }
    return out;
}
