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

const Cp1251Table &cp1251Table() {
    // Every byte is one character: a table built once from the converter decodes a whole
    // reference without going through the converter line by line.
    static const Cp1251Table table = [] {
        Cp1251Table t{};
        for (int b = 0; b < 256; ++b) {
            QStringDecoder decoder(Codepage);
            const char byte = char(b);
            const QString one = decoder.decode(QByteArrayView(&byte, 1));
            t[b] = one.size() == 1 ? one.at(0).unicode() : char16_t(0xFFFD);
        }
        return t;
    }();
    return table;
}

QString fromCp1251(QByteArrayView bytes) {
    const Cp1251Table &table = cp1251Table();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(table[uchar(bytes[i])]);
    return text;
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
