#include "search_index.h"

#include "codepage.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>

namespace {
constexpr char EntryEnd = '\n';
// Every character the code page cannot hold folds to this one byte; a query holding one is then
// checked character by character on the entries the bytes found.
constexpr char Other = 0x01;

// Upper case, Ё read as Е, control characters as blanks: "зелёный" and "зеленый" meet.
QChar foldedChar(QChar c) {
    const QChar upper = c.toUpper();
    if (upper == QChar(0x0401)) // Ё
        return QChar(0x0415);   // Е
    return upper.unicode() < 32 ? QLatin1Char(' ') : upper;
}

// The code page's byte of every character folded; 0 marks one the code page cannot hold.
const std::array<uchar, 65536> &foldTable() {
    static const std::array<uchar, 65536> table = [] {
        std::array<uchar, 65536> byteOf{};
        const Cp1251Table &decode = cp1251Table();
        for (int b = 1; b < 256; ++b)
            if (decode[b] != 0xFFFD)
                byteOf[decode[b]] = uchar(b);
        std::array<uchar, 65536> t{};
        for (int c = 0; c < 65536; ++c)
            t[c] = byteOf[foldedChar(QChar(char16_t(c))).unicode()];
        return t;
    }();
    return table;
}

// Folds text into out, which has room for it; false when a character fell to Other.
bool fold(QStringView text, char *out) {
    const std::array<uchar, 65536> &table = foldTable();
    bool held = true;
    for (const QChar c : text) {
        const uchar b = table[c.unicode()];
        held = held && b;
        *out++ = b ? char(b) : Other;
    }
    return held;
}

// The folding kept in characters, for the rare query the bytes cannot tell apart.
QString foldedText(QString text) {
    for (QChar &c : text)
        c = foldedChar(c);
    return text;
}

QList<QByteArray> queryWords(const QString &query, bool *held) {
    QByteArray folded(query.size(), Qt::Uninitialized);
    *held = fold(query, folded.data());
    QList<QByteArray> words = folded.split(' ');
    words.removeAll(QByteArray());
    // The longest word is the rarest as a rule: it is the one the whole text is scanned for.
    std::stable_sort(words.begin(), words.end(),
                     [](const QByteArray &a, const QByteArray &b) { return a.size() > b.size(); });
    return words;
}

std::string_view view(const QByteArray &bytes) {
    return std::string_view(bytes.constData(), size_t(bytes.size()));
}
} // namespace

void SearchIndex::setEntries(const QStringList &entries) {
    starts_.clear();
    starts_.reserve(entries.size() + 1);
    qsizetype length = 0;
    for (const QString &e : entries)
        length += e.size() + 1;
    entries_ = entries;
    folded_ = QByteArray(length, Qt::Uninitialized);
    char *out = folded_.data();
    for (const QString &e : entries) {
        starts_.append(int(out - folded_.constData()));
        fold(e, out); // an entry's characters outside the code page are checked by the query
        out += e.size();
        *out++ = EntryEnd;
    }
    starts_.append(int(folded_.size()));
    frequency_.fill(0);
    for (const char c : std::as_const(folded_))
        ++frequency_[uchar(c)];
    lastWords_.clear();
    found_.clear();
    searched_ = false;
}

void SearchIndex::append(const QString &entry) {
    if (starts_.isEmpty())
        starts_.append(0);
    const qsizetype at = folded_.size();
    const qsizetype needed = at + entry.size() + 1;
    if (folded_.capacity() < needed)
        folded_.reserve(qMax(needed, 2 * folded_.capacity()));
    folded_.resize(needed);
    char *out = folded_.data() + at;
    fold(entry, out);
    out[entry.size()] = EntryEnd;
    for (qsizetype i = 0; i <= entry.size(); ++i)
        ++frequency_[uchar(out[i])];
    starts_.append(int(folded_.size()));
    entries_ << entry;
    // The last matches know nothing of the new entry: the next search scans again.
    lastWords_.clear();
    found_.clear();
    searched_ = false;
}

bool SearchIndex::matchesAll(int entry, const QList<QByteArray> &words) const {
    const std::string_view text(folded_.constData() + starts_.at(entry),
                                size_t(starts_.at(entry + 1) - starts_.at(entry) - 1));
    for (const QByteArray &w : words)
        if (text.find(view(w)) == std::string_view::npos)
            return false;
    return true;
}

// Whatever holds every new word also holds every old one when each old word lies inside a new one.
bool SearchIndex::narrows(const QList<QByteArray> &words) const {
    if (!searched_ || !lastHeld_ || lastWords_.isEmpty())
        return false;
    for (const QByteArray &old : lastWords_) {
        const bool covered =
            std::any_of(words.begin(), words.end(), [&](const QByteArray &w) { return w.contains(old); });
        if (!covered)
            return false;
    }
    return true;
}

// The whole text is run through for the first word's rarest byte, found by the processor's fast
// byte search, and only there compared whole.
void SearchIndex::scan(const QList<QByteArray> &words, QVector<int> *found) const {
    const QByteArray &word = words.first();
    const QList<QByteArray> rest = words.mid(1);
    qsizetype anchor = 0;
    for (qsizetype i = 1; i < word.size(); ++i)
        if (frequency_[uchar(word.at(i))] < frequency_[uchar(word.at(anchor))])
            anchor = i;
    const char *text = folded_.constData();
    const char *end = text + folded_.size();
    const char *from = text;
    const char key = word.at(anchor);
    const size_t size = size_t(word.size());
    while (end - from >= qsizetype(size)) {
        const void *hit = std::memchr(from + anchor, key, size_t(end - from) - size + 1);
        if (!hit)
            break;
        const char *start = static_cast<const char *>(hit) - anchor;
        if (std::memcmp(start, word.constData(), size) != 0) {
            from = start + 1;
            continue;
        }
        const int at = int(start - text);
        const int entry = int(std::upper_bound(starts_.begin(), starts_.end(), at) - starts_.begin()) - 1;
        if (matchesAll(entry, rest))
            found->append(entry);
        from = text + starts_.at(entry + 1);
    }
}

// Only the entries the bytes found can hold the query's characters the code page lacks.
void SearchIndex::keepExactMatches(const QString &query, QVector<int> *found) const {
    const QStringList words = foldedText(query).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVector<int> exact;
    for (const int entry : std::as_const(*found)) {
        const QString text = foldedText(entries_.at(entry));
        if (std::all_of(words.begin(), words.end(), [&](const QString &w) { return text.contains(w); }))
            exact.append(entry);
    }
    *found = std::move(exact);
}

const QVector<int> &SearchIndex::find(const QString &query) {
    bool held = true;
    const QList<QByteArray> words = queryWords(query, &held);
    QVector<int> found;
    if (words.isEmpty()) {
        found.resize(count());
        std::iota(found.begin(), found.end(), 0);
    } else if (held && narrows(words)) {
        for (const int entry : std::as_const(found_))
            if (matchesAll(entry, words))
                found.append(entry);
    } else {
        scan(words, &found);
        if (!held)
            keepExactMatches(query, &found);
    }
    found_ = std::move(found);
    lastWords_ = words;
    lastHeld_ = held;
    searched_ = true;
    return found_;
}
