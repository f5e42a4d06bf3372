/*
 * Finds a field by skipping delimiters from the start of the line and returns a view into it.
 * Integers are parsed strictly: any text that is not a whole number in range gives 0. The
 * templates serve text and bytes alike, through codeUnit.
 */
#include "record_fields.h"

#include <limits>

namespace {
// Skips index delimiters, and a missing one gives an empty view: "a;b;c" with index 1 starts at 2,
// ends at 3, and gives "b".
template <typename Text, typename Delim> Text fieldOf(Text line, Delim delim, int index) {
    qsizetype start = 0;
    for (int i = 0; i < index; ++i) {
        const qsizetype next = line.indexOf(delim, start);
        if (next < 0)
            return {};
        start = next + 1;
    }
    const qsizetype end = line.indexOf(delim, start);
    return line.sliced(start, (end < 0 ? line.size() : end) - start);
}
} // namespace

QStringView fieldAt(QStringView line, QChar delim, int index) {
    return fieldOf(line, delim, index);
}

QByteArrayView fieldAt(QByteArrayView line, char delim, int index) {
    return fieldOf(line, delim, index);
}

// Skips index + 1 delimiters, so index 0 of "a;b;c" gives "b;c".
QStringView afterField(QStringView line, QChar delim, int index) {
    qsizetype start = 0;
    for (int i = 0; i <= index; ++i) {
        const qsizetype next = line.indexOf(delim, start);
        if (next < 0)
            return {};
        start = next + 1;
    }
    return line.mid(start);
}

namespace {
template <typename Text> qint32 int32Or0(Text text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (codeUnit(text[i]) == u'-' || codeUnit(text[i]) == u'+')) {
        negative = codeUnit(text[i]) == u'-';
        ++i;
    }
    // An empty text or a lone sign is 0.
    if (i == text.size())
        return 0;
    // The magnitude of the smallest int32 is one more than the largest.
    const qint64 limit = qint64(std::numeric_limits<qint32>::max()) + (negative ? 1 : 0);
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = codeUnit(text[i]);
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + (c - u'0');
        // Checked after each digit, so the value never passes limit * 10 + 9 and cannot overflow
        // qint64.
        if (value > limit)
            return 0;
    }
    return qint32(negative ? -value : value);
}
} // namespace

qint32 toInt32Or0(QStringView text) {
    return int32Or0(text);
}

qint32 toInt32Or0(QByteArrayView text) {
    return int32Or0(text);
}

// "ABC123" gives 123; "ABC" gives 0; at most ten digits follow the prefix.
qint32 codeNumber(QStringView code) {
    return code.size() > 3 ? toInt32Or0(code.mid(3, 10)) : 0;
}
