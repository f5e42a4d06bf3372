#pragma once
// The text search of the search window. Every entry is folded once when the window opens (upper
// case, Ё as Е, one byte a character) into one text, so a keystroke scans that text instead of
// upper-casing every entry again; a query that only extends the last one scans the last matches
// alone.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

class SearchIndex {
public:
    void setEntries(const QStringList &entries);
    // One more entry after those set: an index is built up a share at a time.
    void append(const QString &entry);
    int count() const { return qMax(0, int(starts_.size()) - 1); }

    // The entries (indices, in entry order) holding every word of the query, in any order and
    // case; words are cut at blanks, and empty ones (two blanks in a row) are skipped. A query of
    // no words finds every entry.
    const QVector<int> &find(const QString &query);

private:
    bool matchesAll(int entry, const QList<QByteArray> &words) const;
    bool narrows(const QList<QByteArray> &words) const;
    void scan(const QList<QByteArray> &words, QVector<int> *found) const;
    void keepExactMatches(const QString &query, QVector<int> *found) const;

    QStringList entries_;
    QByteArray folded_;                      // the folded entries, each followed by a line feed
    QVector<int> starts_;                    // where each entry starts in folded_, and one past the end
    std::array<qsizetype, 256> frequency_{}; // of every byte in folded_
    QList<QByteArray> lastWords_;
    QVector<int> found_;
    bool lastHeld_ = true; // the last query held only characters of the code page
    bool searched_ = false;
};
