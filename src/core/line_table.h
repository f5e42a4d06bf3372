#pragma once
// The lines of a text file held as the file's own bytes plus where each line starts: a reference
// of 100,000 lines costs its file size and four bytes a line, not a string per line in UTF-16.
// A line is decoded (windows-1251, or UTF-8 for a file that began with a byte-order mark) each time
// it is asked for. Copies share the bytes and are safe to hand to another thread.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVector>
#include <iterator>
#include <map>
#include <memory>
#include <utility>

// How the system's text files decode: windows-1251, or UTF-8 for a file that began with a
// byte-order mark. Only the file's own mark was taken off before the text: a mark further on (two
// exports put one after the other) stays a character, whether the file is read whole or by lines.
QString decodeText(QByteArrayView bytes, bool utf8);

// Walks a table that hands out its rows by value, by index.
template <typename Table> class IndexIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = decltype(std::declval<const Table &>().at(0));
    using difference_type = qsizetype;
    using pointer = void;
    using reference = value_type;
    IndexIterator(const Table *table, qsizetype i) : table_(table), i_(i) {}
    value_type operator*() const { return table_->at(i_); }
    IndexIterator &operator++() {
        ++i_;
        return *this;
    }
    bool operator==(const IndexIterator &o) const { return i_ == o.i_; }
    bool operator!=(const IndexIterator &o) const { return i_ != o.i_; }

private:
    const Table *table_;
    qsizetype i_;
};

class LineTable {
public:
    LineTable() = default;
    // Lines given as text: kept in windows-1251 when it holds every character, else in UTF-8.
    LineTable(const QStringList &lines);
    // The text is split at CR, LF or CR LF; a final break adds no line. bytes is kept as it is
    // (it may hold more than the text, such as a byte-order mark in front).
    static LineTable split(const QByteArray &bytes, QByteArrayView text, bool utf8);

    qsizetype size() const { return d_ ? d_->starts.size() - 1 : 0; }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    QString at(qsizetype i) const;
    QString value(qsizetype i, const QString &fallback = QString()) const {
        return i >= 0 && i < size() ? at(i) : fallback;
    }
    QString first() const { return at(0); }
    // Line i decoded into text, whose memory is reused: a loop over every line allocates once.
    void lineInto(qsizetype i, QString *text) const;
    // Line i as stored, without its break; its encoding is that of the table.
    QByteArrayView rawLine(qsizetype i) const;
    // Bytes of a line (a part of one cut at an ASCII character) decoded as the table's lines are.
    QString decoded(QByteArrayView raw) const;
    bool isUtf8() const { return d_ && d_->utf8; }
    // The bytes the lines are held in, breaks included.
    qsizetype byteSize() const { return d_ ? d_->bytes.size() : 0; }
    QStringList toStringList() const;

    void clear() { d_.reset(); }
    void append(const QString &line);
    LineTable &operator<<(const QString &line) {
        append(line);
        return *this;
    }
    // A copy with some lines replaced, by line number; numbers outside the table are ignored.
    LineTable replaced(const std::map<qsizetype, QString> &lines) const;

    bool operator==(const LineTable &other) const;
    bool operator!=(const LineTable &other) const { return !(*this == other); }

    using const_iterator = IndexIterator<LineTable>;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    struct Data {
        QByteArray bytes;
        QVector<quint32> starts; // of every line, then the end of the text
        bool utf8 = false;
    };
    explicit LineTable(std::shared_ptr<const Data> d) : d_(std::move(d)) {}
    std::shared_ptr<const Data> d_;
};
