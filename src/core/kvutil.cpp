/*
 * Splits delimited records into fields, checks comma-decimal numbers, trims, repeats and blanks
 * out text, and splits text into lines. kvSplit and StrokCombo treat the end of the text as one
 * more delimiter, so the last field is found like the others. StringReplaceListAll reuses
 * StrokCombo to read its list of patterns separated by "%".
 */
#include "kvutil.h"

QString kvSplit(const QString &inStroka, QChar Delim, quint16 isplit) {
    // The old 16-bit counter wrapped at the last index, so that index never finds a field.
    if (isplit == 65535)
        return QString();
    // The appended delimiter closes the last field. Example: for "a;b;c" with isplit 2, the loop
    // stops at the third delimiter, and the text after the last delimiter in the prefix "a;b;c"
    // gives "c".
    const QString line = inStroka + Delim;
    const int wanted = isplit + 1;
    int seen = 0;
    for (int i = 0; i < line.size(); ++i) {
        if (line.at(i) != Delim)
            continue;
        if (++seen < wanted)
            continue;
        const QString prefix = line.left(i);
        const int start = prefix.lastIndexOf(Delim);
        return start < 0 ? prefix : prefix.mid(start + 1);
    }
    return QString();
}

QStringList StrokCombo(const QString &istok, QChar Delim) {
    QStringList fields;
    QString current;
    const int last = istok.size() - 1;
    for (int i = 0; i <= last; ++i) {
        const QChar c = istok.at(i);
        // The last character closes a field even without a delimiter. So "a;b" gives a and b, "a;"
        // gives only a, and an empty string gives no field.
        if (c == Delim || i == last) {
            if (c != Delim)
                current += c;
            fields << current;
            current.clear();
        } else {
            current += c;
        }
    }
    return fields;
}

QStringList rSplit(const QString &SplitText, QChar Delim) {
    if (SplitText.isEmpty())
        return QStringList();
    return StrokCombo(SplitText, Delim);
}

namespace {

// A number with the comma as decimal mark: an optional leading minus, digits with at most one
// comma, and at least one digit ("5," and ",5" are numbers, "-," is not).
bool isCommaNumber(const QString &text) {
    int i = 0;
    if (i < text.size() && text.at(i) == QLatin1Char('-'))
        ++i;
    bool digit = false;
    bool comma = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digit = true;
        } else if (c == DecimalSeparator && !comma) {
            comma = true;
        } else {
            return false;
        }
    }
    return digit;
}

} // namespace

bool IsDigit(const QString &text) {
    int commas = 0;
    int minuses = 0;
    for (const QChar c : text) {
        if (c == DecimalSeparator)
            ++commas;
        else if (c == QLatin1Char('-'))
            ++minuses;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // The counts reject early. isCommaNumber then checks the order of the characters, so "5-" and
    // "-" fail.
    if (commas > 1 || minuses > 1)
        return false;
    if (text.isEmpty())
        return false;
    return isCommaNumber(text);
}

QString Replicate(const QString &InString, int len) {
    return len > 0 ? InString.repeated(len) : QString();
}

QString StringReplaceListAll(const QString &InString, const QString &SRSpis) {
    QString result = InString;
    // A trailing "%" ends the last pattern like the others, and the empty patterns that doubled
    // "%" leave are skipped. Each match becomes one space before the ends are trimmed.
    const QStringList patterns = StrokCombo(SRSpis + QLatin1Char('%'), QLatin1Char('%'));
    for (const QString &pattern : patterns) {
        if (!pattern.isEmpty())
            result.replace(pattern, QStringLiteral(" "), Qt::CaseSensitive);
    }
    return kvTrim(result);
}

QString kvTrim(const QString &text) {
    int begin = 0;
    int end = text.size();
    // Codes up to 32 cover the space, tab, CR, LF and the other control characters, NUL among
    // them.
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

bool kvIsYes(const QString &value) {
    return kvTrim(value).toUpper() == QStringLiteral("ДА");
}

QString kvYesNo(bool value) {
    return value ? QStringLiteral("Да") : QStringLiteral("Нет");
}

QStringList kvSplitLines(const QString &text) {
    QStringList lines;
    int end = text.indexOf(QChar(0));
    if (end < 0)
        end = text.size();
    int start = 0;
    for (int i = 0; i < end; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        // A CR followed by an LF is one break, so CR LF adds one line, while LF CR counts as two
        // breaks and leaves an empty line.
        if (c == QLatin1Char('\r') && i + 1 < end && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < end)
        lines << text.mid(start, end - start);
    return lines;
}
