#include "goods_file.h"

#include "field_separators.h"
#include "packed_strings.h"
#include "record_fields.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

constexpr char GroupMark = '@';

// The up to three characters of a prefix packed with their count: most lines repeat a prefix
// already met, and this finds its column without building a string.
quint64 prefixKey(QStringView prefix) {
    quint64 key = quint64(prefix.size()) << 48;
    for (qsizetype i = 0; i < prefix.size(); ++i)
        key |= quint64(prefix[i].unicode()) << (16 * (2 - i));
    return key;
}

// The code prefixes in the order met; of spellings that differ only in case the first one met
// gets a column, the others none.
class PrefixColumns {
public:
    int columnOf(QStringView prefix) {
        const quint64 key = prefixKey(prefix);
        const auto it = byKey_.constFind(key);
        if (it != byKey_.constEnd())
            return *it;
        const QString text = prefix.toString();
        int column = -1;
        if (!folded_.contains(text.toUpper())) {
            folded_.insert(text.toUpper());
            column = int(names_.size());
            names_ << text;
        }
        byKey_.insert(key, column);
        return column;
    }
    const QStringList &names() const { return names_; }

private:
    QHash<quint64, int> byKey_;
    QSet<QString> folded_;
    QStringList names_;
};

// Line by code as met: the column is the prefix's in the order met until all prefixes are known.
struct CodedLine {
    quint64 key;
    int line;
};

// Sorts the columns, then the codes; of lines with the same code the last one wins.
GoodsCodeIndex buildCodeIndex(const PrefixColumns &columns, std::vector<CodedLine> coded) {
    const QStringList &names = columns.names();
    std::vector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&names](int a, int b) {
        return QString::compare(names.at(a), names.at(b), Qt::CaseInsensitive) < 0;
    });
    std::vector<quint64> sortedColumn(names.size());
    GoodsCodeIndex index;
    for (size_t i = 0; i < order.size(); ++i) {
        sortedColumn[order[i]] = quint64(i) << 32;
        index.prefixes << names.at(order[i]);
    }
    for (CodedLine &c : coded)
        c.key = sortedColumn[c.key >> 32] | (c.key & 0xFFFFFFFFu);
    // Lines were met in file order, so the stable sort leaves the last line of a code last.
    std::stable_sort(coded.begin(), coded.end(),
                     [](const CodedLine &a, const CodedLine &b) { return a.key < b.key; });
    index.keys.reserve(qsizetype(coded.size()));
    index.lines.reserve(qsizetype(coded.size()));
    for (size_t i = 0; i < coded.size(); ++i) {
        if (i + 1 < coded.size() && coded[i + 1].key == coded[i].key)
            continue;
        index.keys << coded[i].key;
        index.lines << coded[i].line;
    }
    index.keys.squeeze();
    index.lines.squeeze();
    return index;
}

// The texts the order lines keep of every goods line. Codes are packed side by side; the prices
// repeat (a fifth of them differ in the large set), so each spelling up to seven bytes is held once
// and shared, found by its bytes packed into a number: hashing them as text took a third of the load.
class GoodsTexts {
public:
    explicit GoodsTexts(bool utf8) : utf8_(utf8) {}
    QString code(QByteArrayView raw) { return packed_.add(raw, utf8_); }
    QString price(QByteArrayView raw) {
        if (raw.size() > 7)
            return packed_.add(raw, utf8_);
        quint64 key = quint64(raw.size()) << 56;
        for (qsizetype i = 0; i < raw.size(); ++i)
            key |= quint64(uchar(raw[i])) << (8 * i);
        auto it = prices_.constFind(key);
        if (it == prices_.constEnd())
            it = prices_.insert(key, packed_.add(raw, utf8_));
        return *it;
    }

private:
    bool utf8_;
    PackedStrings packed_;
    QHash<quint64, QString> prices_;
};

// Fields 3 and 4 of a line, as stored: ";" is one byte in both encodings the file may have, so
// only these two fields need decoding.
struct GoodsFields {
    QByteArrayView price;
    QByteArrayView code;
};

GoodsFields priceAndCode(QByteArrayView line) {
    qsizetype start = 0;
    for (int i = 0; i < 3; ++i) {
        const qsizetype next = line.indexOf(';', start);
        if (next < 0)
            return {};
        start = next + 1;
    }
    qsizetype next = line.indexOf(';', start);
    if (next < 0)
        return {line.sliced(start), {}};
    const QByteArrayView price = line.sliced(start, next - start);
    start = next + 1;
    next = line.indexOf(';', start);
    return {price, line.sliced(start, (next < 0 ? line.size() : next) - start)};
}

} // namespace

GoodsTables readGoodsFile(const QString &fileName) {
    GoodsTables t;
    t.read = readTextLines(fileName, &t.lines);
    if (!t.read.ok() || t.lines.isEmpty())
        return t;

    const int count = int(t.lines.size());
    t.rez.resize(count);
    PrefixColumns columns;
    GoodsTexts texts(t.lines.isUtf8());
    std::vector<CodedLine> coded;
    coded.reserve(size_t(count));
    QList<int> groupLines;
    // Lines after the first empty one belong to no group, but their codes are still indexed.
    bool inGroups = true;
    for (int i = 0; i < count; ++i) {
        // "@" and the breaks are the same byte in both encodings the file may have.
        const QByteArrayView raw = t.lines.rawLine(i);
        if (raw.isEmpty())
            inGroups = false;
        const GoodsFields fields = priceAndCode(raw);
        QString code = texts.code(fields.code);
        if (!code.isEmpty()) {
            const int column = columns.columnOf(QStringView(code).left(3));
            const qint32 number = codeNumber(code);
            // Only positive numbers name goods; a negative one is as good as none.
            if (column >= 0 && number > 0)
                coded.push_back({GoodsCodeIndex::key(column, number), i});
        }
        if (!inGroups)
            continue;
        if (raw.contains(GroupMark)) {
            t.groupNames << t.lines.at(i).remove(QLatin1Char(GroupMark));
            groupLines << i;
        } else {
            t.rez[i].code = std::move(code);
            t.rez[i].setPrice(texts.price(fields.price));
        }
    }
    t.codes = buildCodeIndex(columns, std::move(coded));
    t.priced = QStringList(count);

    // Names are joined with ";" on their way to the box, so a name holding ";" becomes two names.
    for (const QString &name : std::as_const(t.groupNames))
        t.groups << name.split(FieldSeparators::Record);
    t.groupIndex.resize(groupLines.size());
    for (qsizetype g = 0; g < groupLines.size(); ++g) {
        t.groupIndex[g][0] = t.groups.at(g);
        t.groupIndex[g][1] = QString::number(groupLines.at(g));
    }
    return t;
}
