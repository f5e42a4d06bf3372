#include "barcode_index.h"

#include <algorithm>

namespace {
const QString Key = QStringLiteral("BarCode");

// The key number after "BarCode" up to ":", as a search would spell it ("" is 0, "7" is 7,
// "07" none); -1 when it is none of 0 to 50.
int keyNumber(QStringView digits) {
    if (digits.isEmpty())
        return 0;
    if (digits.size() > 2 || digits.front() == QLatin1Char('0'))
        return -1;
    int n = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n <= BarcodeIndex::MaxKeyNumber ? n : -1;
}

// A code of 0 to 9 only, as a number under its length ("012" and "12" differ); false for any other.
bool packDigits(QStringView code, quint64 *packed) {
    static_assert(BarcodeIndex::MaxCodeSize <= 15, "the number must leave room for the length");
    if (code.size() > BarcodeIndex::MaxCodeSize)
        return false;
    quint64 n = 0;
    for (const QChar c : code) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        n = n * 10 + (c.unicode() - '0');
    }
    *packed = (quint64(code.size()) << 56) | n;
    return true;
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
    const QByteArrayView key = QByteArrayView("BarCode");
    QString text;
    for (int i = 0; i < lines.size(); ++i) {
        // The key is the same bytes in both encodings a file may have: most lines are not decoded.
        if (!lines.rawLine(i).contains(key))
            continue;
        lines.lineInto(i, &text);
        const QStringView line = text;
        // Every occurrence counts, also one inside a longer word or inside another's value. A "B"
        // is rare in the office's text and the processor finds one fast.
        for (qsizetype at = line.indexOf(Key.front()); at >= 0; at = line.indexOf(Key.front(), at + 1)) {
            if (!line.mid(at).startsWith(Key))
                continue;
            const qsizetype afterKey = at + Key.size();
            const qsizetype colon = line.indexOf(QLatin1Char(':'), afterKey);
            if (colon < 0)
                break;
            const int n = keyNumber(line.mid(afterKey, colon - afterKey));
            if (n < 0)
                continue;
            // A code at the very end of a line has no ";" and is no hit.
            const qsizetype end = line.indexOf(QLatin1Char(';'), colon + 1);
            if (end < 0)
                continue;
            const qsizetype size = end - colon - 1;
            if (size < MinCodeSize || size > MaxCodeSize)
                continue;
            const QStringView code = line.mid(colon + 1, size);
            const Hit hit{i, int(at), n};
            quint64 packed = 0;
            if (packDigits(code, &packed))
                digits_.push_back({packed, hit});
            else
                other_.push_back({code.toString(), hit});
        }
    }
    sortEntries(&digits_);
    sortEntries(&other_);
}

BarcodeIndex::Hit BarcodeIndex::find(const QString &code) const {
    quint64 packed = 0;
    return packDigits(code, &packed) ? firstHit(digits_, packed) : firstHit(other_, code);
}
