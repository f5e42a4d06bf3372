#include "barcode_index.h"

#include <QStringMatcher>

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
} // namespace

QString BarcodeIndex::keyText(int key) {
    return Key + (key == 0 ? QString() : QString::number(key)) + QLatin1Char(':');
}

void BarcodeIndex::clear() {
    for (auto &key : keys_)
        key.clear();
}

void BarcodeIndex::build(const QStringList &lines) {
    clear();
    static const QStringMatcher matcher(Key);
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        // Every occurrence counts, also one inside a longer word or inside another's value.
        for (qsizetype at = matcher.indexIn(line, 0); at >= 0; at = matcher.indexIn(line, at + 1)) {
            const qsizetype afterKey = at + Key.size();
            const qsizetype colon = line.indexOf(QLatin1Char(':'), afterKey);
            if (colon < 0)
                break;
            const int n = keyNumber(QStringView(line).mid(afterKey, colon - afterKey));
            if (n < 0)
                continue;
            // A code at the very end of a line has no ";" and is no hit.
            const qsizetype end = line.indexOf(QLatin1Char(';'), colon + 1);
            if (end < 0)
                continue;
            const qsizetype size = end - colon - 1;
            if (size < MinCodeSize || size > MaxCodeSize)
                continue;
            QHash<QString, Hit> &codes = keys_[size_t(n)];
            const QString code = line.mid(colon + 1, size);
            if (!codes.contains(code)) // the first occurrence is the one a search finds
                codes.insert(code, Hit{i, int(at), n});
        }
    }
}

BarcodeIndex::Hit BarcodeIndex::find(const QString &code) const {
    for (const auto &key : keys_) {
        const auto hit = key.constFind(code);
        if (hit != key.constEnd())
            return *hit;
    }
    return {};
}
