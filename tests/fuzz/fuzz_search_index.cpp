// The search over any entries and any typed queries: it never crashes, and every query, typed after
// the ones before it in the same window, finds exactly the entries a plain character-by-character
// search finds.
#include "fuzz_support.h"
#include "search_index.h"

#include <QStringList>
#include <QVector>
#include <algorithm>

namespace {
// Upper case, Ё as Е, control characters as blanks: the rule the search must keep.
QString folded(QString text) {
    for (QChar &c : text) {
        c = c.toUpper();
        if (c == QChar(0x0401))
            c = QChar(0x0415);
        else if (c.unicode() < 32)
            c = QLatin1Char(' ');
    }
    return text;
}

QVector<int> plainSearch(const QStringList &entries, const QString &query) {
    const QStringList words = folded(query).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVector<int> found;
    for (int i = 0; i < entries.size(); ++i) {
        const QString text = folded(entries.at(i));
        if (std::all_of(words.begin(), words.end(), [&](const QString &w) { return text.contains(w); }))
            found.append(i);
    }
    return found;
}
} // namespace

// The input's lines are entries up to a line "--", then queries of the search window's length.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > 16384)
        return 0;
    const QStringList lines = QString::fromUtf8(inputBytes(data, size)).split(QLatin1Char('\n'));
    const qsizetype cut = lines.indexOf(QStringLiteral("--"));
    const QStringList entries = cut < 0 ? lines : lines.mid(0, cut);
    const QStringList queries = cut < 0 ? QStringList{QString()} : lines.mid(cut + 1, 16);
    SearchIndex index;
    index.setEntries(entries);
    check(index.count() == entries.size(), "every entry is counted");
    for (const QString &typed : queries) {
        const QString query = typed.left(50);
        check(index.find(query) == plainSearch(entries, query), "the search finds what a plain search finds",
              query);
    }
    return 0;
}
