#pragma once
// The text search of the search window. Every entry is folded once when the window opens (upper
// case, Ё as Е) into one text, so a keystroke scans that text instead of upper-casing every entry
// again; a query that only extends the last one scans the last matches alone.
#include <QString>
#include <QStringList>
#include <QVector>

// Upper case with Ё read as Е, control characters as blanks: "зелёный" and "зеленый" meet.
QString foldForSearch(const QString &text);

class SearchIndex {
public:
    void setEntries(const QStringList &entries);
    int count() const { return qMax(0, int(starts_.size()) - 1); }

    // The entries (indices, in entry order) holding every word of the query, in any order and
    // case; words are cut at blanks, and empty ones (two blanks in a row) are skipped. A query of
    // no words finds every entry.
    const QVector<int> &find(const QString &query);

private:
    bool matchesAll(int entry, const QStringList &words) const;
    bool narrows(const QStringList &words) const;

    QString folded_;      // the folded entries, each followed by a line feed
    QVector<int> starts_; // where each entry starts in folded_, and one past the end
    QStringList lastWords_;
    QVector<int> found_;
    bool searched_ = false;
};
