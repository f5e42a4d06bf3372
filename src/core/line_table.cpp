/*
 * Builds and reads line tables: one byte buffer plus the start of each line and the end of the
 * text, shared and never changed in place. split indexes a file's bytes without copying them, and
 * the list constructor encodes text itself. append and replaced build a new Data, so copies handed
 * out earlier stay as they were.
 */
#include "line_table.h"

#include "codepage.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

bool isBreak(char c) {
    return c == '\r' || c == '\n';
}

void encodeLine(QByteArray &out, QStringView line, bool utf8) {
    if (utf8)
        out.append(line.toUtf8());
    else
        appendCp1251(out, line);
}

} // namespace

QString decodeText(QByteArrayView bytes, bool utf8) {
    if (!utf8)
        return fromCp1251(bytes);
    // ConvertInitialBom keeps a mark at the start of these bytes as a character, since the file's
    // own mark is never among them; Stateless decodes each call on its own.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

LineTable::LineTable(const QStringList &lines) {
    if (lines.isEmpty())
        return;
    auto d = std::make_shared<Data>();
    // A single line that windows-1251 cannot hold puts the whole table in UTF-8, because a table
    // has one encoding.
    d->utf8 = !std::all_of(lines.cbegin(), lines.cend(), [](const QString &l) { return holdsInCp1251(l); });
    d->starts.reserve(lines.size() + 1);
    for (const QString &line : lines) {
        d->starts.append(quint32(d->bytes.size()));
        encodeLine(d->bytes, line, d->utf8);
        d->bytes.append('\n');
    }
    d->starts.append(quint32(d->bytes.size()));
    d_ = std::move(d);
}

LineTable LineTable::split(const QByteArray &bytes, QByteArrayView text, bool utf8) {
    if (text.isEmpty())
        return LineTable();
    auto d = std::make_shared<Data>();
    d->bytes = bytes;
    d->utf8 = utf8;
    const char *data = text.data();
    // Starts are offsets into bytes, not into text, so base shifts them past anything in front of
    // the text, such as a byte-order mark.
    const qsizetype base = data - bytes.constData();
    const qsizetype end = text.size();
    // Lines of the office's files run to some hundred bytes: an estimate spares the regrowth.
    d->starts.reserve(end / 64 + 2);
    qsizetype start = 0;
    while (start < end) {
        d->starts.append(quint32(base + start));
        qsizetype at = start;
        // Example: "a\r\nb" starts lines at 0 and 3, and the end entry 4 closes b, which needs no
        // break.
        while (at < end && !isBreak(data[at]))
            ++at;
        if (at < end && data[at] == '\r' && at + 1 < end && data[at + 1] == '\n')
            ++at;
        start = at + 1;
    }
    d->starts.append(quint32(base + end));
    d->starts.squeeze();
    return LineTable(std::move(d));
}

QByteArrayView LineTable::rawLine(qsizetype i) const {
    Q_ASSERT(i >= 0 && i < size());
    const char *data = d_->bytes.constData();
    qsizetype from = d_->starts.at(i);
    qsizetype to = d_->starts.at(i + 1);
    // The stored span of a line includes its break, CR LF too, so trailing breaks are stripped;
    // the last line may have none.
    while (to > from && isBreak(data[to - 1]))
        --to;
    return QByteArrayView(data + from, to - from);
}

QString LineTable::decoded(QByteArrayView raw) const {
    return decodeText(raw, isUtf8());
}

QString LineTable::at(qsizetype i) const {
    return decoded(rawLine(i));
}

void LineTable::lineInto(qsizetype i, QString *text) const {
    const QByteArrayView raw = rawLine(i);
    if (d_->utf8) {
        *text = decodeText(raw, true);
        return;
    }
    // In windows-1251 each byte is one character, so resizing and then filling reuses the buffer
    // of text with no decoder.
    text->resize(raw.size());
    decodeCp1251Into(raw, text->data());
}

QStringList LineTable::toStringList() const {
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out << at(i);
    return out;
}

void LineTable::append(const QString &line) {
    // An empty table, or a line that windows-1251 cannot hold added to a windows-1251 table, makes
    // every line go through the list constructor again.
    if (isEmpty() || (!d_->utf8 && !holdsInCp1251(line))) {
        QStringList lines = toStringList();
        lines << line;
        *this = LineTable(lines);
        return;
    }
    auto d = std::make_shared<Data>(*d_);
    // Whatever the bytes hold past the text (after a NUL that cut it) is no line; the last line
    // may end without a break.
    d->bytes.truncate(d->starts.back());
    if (!isBreak(d->bytes.back()))
        d->bytes.append('\n');
    // The old end entry, now just past the added break, becomes the start of the new line.
    d->starts.back() = quint32(d->bytes.size());
    encodeLine(d->bytes, line, d->utf8);
    d->bytes.append('\n');
    d->starts.append(quint32(d->bytes.size()));
    d_ = std::move(d);
}

LineTable LineTable::replaced(const std::map<qsizetype, QString> &lines) const {
    // On a table without data or with a replacement windows-1251 cannot hold, all lines go through
    // the list constructor, which picks the encoding again; an empty table stays empty.
    const bool encodable = d_ && (d_->utf8 || std::all_of(lines.cbegin(), lines.cend(), [](const auto &l) {
                                      return holdsInCp1251(l.second);
                                  }));
    if (!encodable) {
        QStringList all = toStringList();
        for (const auto &[i, line] : lines)
            if (i >= 0 && i < all.size())
                all[i] = line;
        return LineTable(all);
    }
    auto d = std::make_shared<Data>();
    d->utf8 = d_->utf8;
    d->bytes.reserve(d_->bytes.size());
    d->starts.reserve(d_->starts.size());
    // lower_bound(0) skips negative numbers, and the loop never reaches numbers at or past size.
    auto next = lines.lower_bound(0);
    for (qsizetype i = 0; i < size(); ++i) {
        d->starts.append(quint32(d->bytes.size()));
        if (next != lines.cend() && next->first == i) {
            encodeLine(d->bytes, next->second, d->utf8);
            ++next;
        } else {
            d->bytes.append(rawLine(i));
        }
        // Every line is written back with a single LF, so CR LF breaks and bytes past the text do
        // not carry over.
        d->bytes.append('\n');
    }
    d->starts.append(quint32(d->bytes.size()));
    return LineTable(std::move(d));
}

bool LineTable::operator==(const LineTable &other) const {
    if (size() != other.size())
        return false;
    // Tables sharing one Data are equal without reading a line.
    if (d_ == other.d_)
        return true;
    // Every byte of windows-1251 is a character of its own, so equal bytes are equal text; UTF-8
    // may spell one character (the replacement of a damaged sequence) in several ways.
    const bool bytesCompare = !d_->utf8 && !other.d_->utf8;
    for (qsizetype i = 0; i < size(); ++i)
        if (bytesCompare ? rawLine(i) != other.rawLine(i) : at(i) != other.at(i))
            return false;
    return true;
}
