/*
 * Folds every entry once into one text and answers each query from that text. setEntries lays the
 * folded entries end to end in folded_, each closed by a line feed, and records in starts_ where
 * each begins. find folds the query and cuts it into words. When the new words contain all the old
 * ones, it filters the last matches; otherwise it scans the whole text for the longest word and
 * checks the other words only in each entry hit. found_, lastWords_ and searched_ carry one search
 * over to the next, and setEntries clears them.
 */
#include "search_index.h"

#include <QStringMatcher>
#include <algorithm>
#include <numeric>

namespace {
// Folding turns every control character, a line feed included, into a blank, so no query word
// holds this separator and no match can run from one entry into the next.
constexpr QChar EntryEnd = QLatin1Char('\n');

QStringList queryWords(const QString &query) {
    QStringList words = foldForSearch(query).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The longest word is the rarest as a rule: it is the one the whole text is scanned for.
    std::stable_sort(words.begin(), words.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return words;
}
} // namespace

QString foldForSearch(const QString &text) {
    QString folded = text.toUpper();
    for (QChar &c : folded) {
        // Upper-casing comes first, so "ё" has already become Ё here: "зелёный" and "ЗЕЛЕНЫЙ" both
        // fold to "ЗЕЛЕНЫЙ".
        if (c == QChar(0x0401)) // Ё
            c = QChar(0x0415);  // Е
        else if (c.unicode() < 32)
            c = QLatin1Char(' ');
    }
    return folded;
}

void SearchIndex::setEntries(const QStringList &entries) {
    folded_.clear();
    starts_.clear();
    starts_.reserve(entries.size() + 1);
    qsizetype length = 0;
    for (const QString &e : entries)
        length += e.size() + 1;
    folded_.reserve(length);
    for (const QString &e : entries) {
        starts_.append(int(folded_.size()));
        folded_ += foldForSearch(e);
        folded_ += EntryEnd;
    }
    // The closing start lets entry i span starts_[i] to starts_[i + 1] - 1 with no special case
    // for the last one, and makes count() the size less one.
    starts_.append(int(folded_.size()));
    // The old matches are indices into the previous entries, so they must not be filtered again.
    lastWords_.clear();
    found_.clear();
    searched_ = false;
}

bool SearchIndex::matchesAll(int entry, const QStringList &words) const {
    const QStringView text =
        QStringView(folded_).mid(starts_.at(entry), starts_.at(entry + 1) - starts_.at(entry) - 1);
    for (const QString &w : words)
        if (!text.contains(w))
            return false;
    return true;
}

// Whatever holds every new word also holds every old one when each old word lies inside a new one.
bool SearchIndex::narrows(const QStringList &words) const {
    // Example: after "КОФ", every entry holding "КОФЕ" is among the last matches, so only those
    // are checked.
    if (!searched_ || lastWords_.isEmpty())
        return false;
    for (const QString &old : lastWords_) {
        const bool covered =
            std::any_of(words.begin(), words.end(), [&](const QString &w) { return w.contains(old); });
        if (!covered)
            return false;
    }
    return true;
}

const QVector<int> &SearchIndex::find(const QString &query) {
    const QStringList words = queryWords(query);
    QVector<int> found;
    if (words.isEmpty()) {
        found.resize(count());
        std::iota(found.begin(), found.end(), 0);
    } else if (narrows(words)) {
        for (const int entry : std::as_const(found_))
            if (matchesAll(entry, words))
                found.append(entry);
    } else {
        const QStringMatcher matcher(words.first());
        const QStringList rest = words.mid(1);
        qsizetype pos = 0;
        // After each hit, pos jumps to the next entry's start, so each entry is added at most once
        // and in entry order.
        while ((pos = matcher.indexIn(folded_, pos)) >= 0) {
            const int entry =
                int(std::upper_bound(starts_.begin(), starts_.end(), int(pos)) - starts_.begin()) - 1;
            if (matchesAll(entry, rest))
                found.append(entry);
            pos = starts_.at(entry + 1);
        }
    }
    found_ = std::move(found);
    lastWords_ = words;
    searched_ = true;
    return found_;
}
