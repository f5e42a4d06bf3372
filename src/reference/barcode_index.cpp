#include "barcode_index.h"

#include "codepage.h"
#include "record_fields.h"

#include <algorithm>

namespace {
const QString Key = QStringLiteral("BarCode");
const QByteArrayView KeyBytes("BarCode");

// A line is looked at as text, or as its windows-1251 bytes, where a byte is a character.
QLatin1Char charOf(QStringView, char c) {
    return QLatin1Char(c);
}
char charOf(QByteArrayView, char c) {
    return c;
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The key number after "BarCode" up to ":", as a search would spell it ("" is 0, "7" is 7,
// "07" none); -1 when it is none of 0 to 50.
template <typename View> int keyNumber(View digits) {
    if (digits.isEmpty())
        return 0;
    if (digits.size() > 2 || codeUnit(digits.front()) == u'0')
        return -1;
    int n = 0;
    for (const auto c : digits) {
        if (!isDigit(codeUnit(c)))
            return -1;
        n = n * 10 + (codeUnit(c) - u'0');
    }
    return n <= BarcodeIndex::MaxKeyNumber ? n : -1;
}

// A code of 0 to 9 only, as a number under its length ("012" and "12" differ); false for any other.
template <typename View> bool packDigits(View code, quint64 *packed) {
    static_assert(BarcodeIndex::MaxCodeSize <= 15, "the number must leave room for the length");
    if (code.size() > BarcodeIndex::MaxCodeSize)
        return false;
    quint64 n = 0;
    for (const auto c : code) {
        if (!isDigit(codeUnit(c)))
            return false;
        n = n * 10 + (codeUnit(c) - u'0');
    }
    *packed = (quint64(code.size()) << 56) | n;
    return true;
}

// Every occurrence of a key in the line, also one inside a longer word or inside another's value.
// A "B" is rare in the office's text and the processor finds one fast.
template <typename View, typename Key, typename Digits, typename Other, typename Decode>
void scanLine(View line, Key key, int i, Digits &digits, Other &other, Decode decode) {
    for (qsizetype at = line.indexOf(key.front()); at >= 0; at = line.indexOf(key.front(), at + 1)) {
        if (!line.sliced(at).startsWith(key))
            continue;
        const qsizetype afterKey = at + key.size();
        const qsizetype colon = line.indexOf(charOf(line, ':'), afterKey);
        if (colon < 0)
            break;
        const int n = keyNumber(line.sliced(afterKey, colon - afterKey));
        if (n < 0)
            continue;
        // A code at the very end of a line has no ";" and is no hit.
        const qsizetype end = line.indexOf(charOf(line, ';'), colon + 1);
        if (end < 0)
            continue;
        const qsizetype size = end - colon - 1;
        if (size < BarcodeIndex::MinCodeSize || size > BarcodeIndex::MaxCodeSize)
            continue;
        const View code = line.sliced(colon + 1, size);
        const BarcodeIndex::Hit hit{i, int(at), n};
        quint64 packed = 0;
        if (packDigits(code, &packed))
            digits.push_back({packed, hit});
        else
            other.push_back({decode(code), hit});
    }
}

// Key order first, then the order of the file, which the entries were gathered in.
template <typename Entry> void sortEntries(std::vector<Entry> *entries) {
    std::stable_sort(entries->begin(), entries->end(), [](const Entry &a, const Entry &b) {
        return a.code < b.code || (a.code == b.code && a.hit.key < b.hit.key);
    });
}

template <typename Entry, typename Code>
BarcodeIndex::Hit firstHit(const std::vector<Entry> &entries, const Code &code) {
    const auto at = std::lower_bound(entries.begin(), entries.end(), code,
                                     [](const Entry &e, const Code &c) { return e.code < c; });
    return at != entries.end() && at->code == code ? at->hit : BarcodeIndex::Hit{};
}
} // namespace

QString BarcodeIndex::keyText(int key) {
    return Key + (key == 0 ? QString() : QString::number(key)) + QLatin1Char(':');
}

void BarcodeIndex::clear() {
    digits_ = {};
    other_ = {};
}

void BarcodeIndex::build(const LineTable &lines) {
    clear();
    // A windows-1251 line is searched in its bytes, whose places are those of its characters; a
    // UTF-8 one is decoded first, if its bytes hold the key at all.
    const bool bytes = !lines.isUtf8();
    QString text;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArrayView raw = lines.rawLine(i);
        if (bytes) {
            scanLine(raw, KeyBytes, i, digits_, other_, [](QByteArrayView code) { return fromCp1251(code); });
        } else if (raw.contains(KeyBytes)) {
            lines.lineInto(i, &text);
            scanLine(QStringView(text), QStringView(Key), i, digits_, other_,
                     [](QStringView code) { return code.toString(); });
        }
    }
    sortEntries(&digits_);
    sortEntries(&other_);
}

BarcodeIndex::Hit BarcodeIndex::find(const QString &code) const {
    quint64 packed = 0;
    return packDigits(QStringView(code), &packed) ? firstHit(digits_, packed) : firstHit(other_, code);
}
