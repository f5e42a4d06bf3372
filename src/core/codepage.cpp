#include "codepage.h"

#include <QStringDecoder>

namespace {
constexpr char Codepage[] = "windows-1251";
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

void decodeCp1251Into(QByteArrayView bytes, QChar *out) {
    const Cp1251Table &table = cp1251Table();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(table[uchar(bytes[i])]);
}

QString fromCp1251(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    decodeCp1251Into(bytes, text.data());
    return text;
}

namespace {
// The byte of every character windows-1251 holds; 0 marks a character it cannot hold (NUL itself
// is handled apart).
const std::array<uchar, 65536> &encodeTable() {
    static const std::array<uchar, 65536> table = [] {
        std::array<uchar, 65536> t{};
        const Cp1251Table &decode = cp1251Table();
        for (int b = 1; b < 256; ++b)
            if (decode[b] != 0xFFFD)
                t[decode[b]] = uchar(b);
        return t;
    }();
    return table;
}
} // namespace

bool holdsInCp1251(QStringView text) {
    const std::array<uchar, 65536> &table = encodeTable();
    for (const QChar c : text)
        if (c.unicode() != 0 && table[c.unicode()] == 0)
            return false;
    return true;
}

void appendCp1251(QByteArray &out, QStringView text) {
    const std::array<uchar, 65536> &table = encodeTable();
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *dst = out.data() + start;
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A character outside the code page, a surrogate pair included, becomes one "?".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        const uchar byte = c == 0 ? uchar(0) : table[c];
        dst[n++] = c == 0 || byte ? char(byte) : '?';
    }
    out.resize(start + n);
}

QByteArray toCp1251(const QString &text) {
    QByteArray out;
    appendCp1251(out, text);
    return out;
}
