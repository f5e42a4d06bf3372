#pragma once
// The clients of spr_kl.txt, one a line: the name, then "|" and the details (the debt, the client
// number and the rest, still separated by "|"). Held as the file's lines; a row is cut when asked for.
#include "line_table.h"

#include <QString>
#include <array>
#include <initializer_list>

using Row2 = std::array<QString, 2>;

class ClientTable {
public:
    ClientTable() = default;
    explicit ClientTable(LineTable lines) : lines_(std::move(lines)) {}
    ClientTable(std::initializer_list<Row2> rows) {
        QStringList lines;
        for (const Row2 &row : rows)
            lines << joined(row);
        lines_ = LineTable(lines);
    }

    qsizetype size() const { return lines_.size(); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return lines_.isEmpty(); }
    // Name and details; a line without "|" is a name without details.
    Row2 at(qsizetype row) const {
        const QString line = lines_.at(row);
        const qsizetype bar = line.indexOf(Bar);
        if (bar < 0)
            return {line, QString()};
        return {line.left(bar), line.mid(bar + 1)};
    }
    Row2 value(qsizetype row) const { return row >= 0 && row < size() ? at(row) : Row2{}; }
    // One part of a row, the other not decoded: "|" is one byte in both encodings of the file.
    QString name(qsizetype row) const {
        const QByteArrayView line = lines_.rawLine(row);
        const qsizetype bar = line.indexOf(char(Bar.unicode()));
        return lines_.decoded(bar < 0 ? line : line.first(bar));
    }
    QString details(qsizetype row) const {
        const QByteArrayView line = lines_.rawLine(row);
        const qsizetype bar = line.indexOf(char(Bar.unicode()));
        return bar < 0 ? QString() : lines_.decoded(line.sliced(bar + 1));
    }
    const LineTable &lines() const { return lines_; }
    void clear() { lines_.clear(); }
    void setRow(qsizetype row, const Row2 &value) { lines_ = lines_.replaced({{row, joined(value)}}); }

    using const_iterator = IndexIterator<ClientTable>;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    static constexpr QChar Bar = QLatin1Char('|');
    static QString joined(const Row2 &row) { return row[0] + Bar + row[1]; }
    LineTable lines_;
};
