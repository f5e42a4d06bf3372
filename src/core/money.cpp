#include "money.h"

#include "kvutil.h"

#include <limits>

namespace {

using Wide = unsigned __int128;

constexpr int MoneyDecimals = 4;
constexpr quint64 MaxMagnitude = static_cast<quint64>(MoneyMax);
// MoneyMin has one more unit than MoneyMax.
constexpr quint64 MaxNegativeMagnitude = MaxMagnitude + 1;

bool isDigitChar(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

quint64 magnitudeOf(Money value) {
    return value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
}

// magnitude is at most MaxMagnitude, or MaxNegativeMagnitude when negative.
Money withSign(quint64 magnitude, bool negative) {
    return negative ? static_cast<Money>(0 - magnitude) : static_cast<Money>(magnitude);
}

quint64 powerOfTen(int n) {
    quint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Rounds a magnitude to a multiple of unit, halves away from zero (the sign is applied later).
Wide roundToUnit(Wide magnitude, Wide unit) {
    return (magnitude + unit / 2) / unit * unit;
}

struct PatternPart {
    QString text;
    int placeholders = 0;
    int forced = 0; // digits that always show
};

// "0" forces its digit and every placeholder nearer the decimal point, as the formats always did.
PatternPart integerPart(const QString &text) {
    PatternPart part{text};
    int firstZero = -1;
    for (const QChar c : text) {
        if (c == QLatin1Char('0') && firstZero < 0)
            firstZero = part.placeholders;
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            ++part.placeholders;
    }
    part.forced = firstZero < 0 ? 0 : part.placeholders - firstZero;
    return part;
}

PatternPart fractionPart(const QString &text) {
    PatternPart part{text};
    for (const QChar c : text) {
        if (c == QLatin1Char('0'))
            part.forced = part.placeholders + 1;
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            ++part.placeholders;
    }
    return part;
}

bool isPlaceholder(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// Fills the integer placeholders from the right; digits that do not fit all go to the leftmost
// placeholder, and literal characters stay at their places whether a digit precedes them or not.
// The minus sign goes right before the first digit.
QString renderInteger(const PatternPart &part, const QString &digits, bool negative) {
    QString out;
    int next = digits.size(); // digits.left(next) are still to be placed
    int seen = 0;
    bool signPending = negative;
    for (int i = part.text.size() - 1; i >= 0; --i) {
        const QChar c = part.text.at(i);
        if (!isPlaceholder(c)) {
            out.prepend(c);
            continue;
        }
        const int take = ++seen == part.placeholders ? next : qMin(1, next);
        out.prepend(digits.mid(next - take, take));
        next -= take;
        if (signPending && next == 0) {
            out.prepend(QLatin1Char('-'));
            signPending = false;
        }
    }
    // A pattern without integer placeholders still shows the integer part, before the decimal point.
    if (signPending || next > 0)
        out += (signPending ? QStringLiteral("-") : QString()) + digits;
    return out;
}

QString renderFraction(const PatternPart &part, const QString &digits) {
    QString out;
    int next = 0;
    for (const QChar c : part.text) {
        if (!isPlaceholder(c)) {
            out += c;
        } else if (next < digits.size()) {
            out += digits.at(next++);
        }
    }
    return out;
}

} // namespace

bool TryStrToMoney(const QString &text, Money *value) {
    const QString t = kvTrim(text);
    int i = 0;
    const bool negative = i < t.size() && t.at(i) == QLatin1Char('-');
    if (negative)
        ++i;
    const quint64 limit = negative ? MaxNegativeMagnitude : MaxMagnitude;
    Wide magnitude = 0;
    bool anyDigit = false;
    bool comma = false;
    int decimals = 0;
    bool roundUp = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == DecimalSeparator && !comma) {
            comma = true;
            continue;
        }
        if (!isDigitChar(c))
            return false;
        anyDigit = true;
        const int d = c.unicode() - '0';
        if (!comma || decimals < MoneyDecimals) {
            magnitude = magnitude * 10 + d;
            if (magnitude > limit)
                return false;
            if (comma)
                ++decimals;
        } else if (decimals == MoneyDecimals) {
            roundUp = d >= 5; // the first dropped digit decides, halves away from zero
            ++decimals;
        }
    }
    if (!anyDigit)
        return false;
    for (; decimals < MoneyDecimals; ++decimals) {
        magnitude *= 10;
        if (magnitude > limit)
            return false;
    }
    if (roundUp && ++magnitude > limit)
        return false;
    if (value)
        *value = withSign(static_cast<quint64>(magnitude), negative);
    return true;
}

Money StrToMoney(const QString &text) {
    Money value = 0;
    return TryStrToMoney(text, &value) ? value : 0;
}

QString MoneyToStr(Money value) {
    const quint64 magnitude = magnitudeOf(value);
    QString result = QString::number(magnitude / MoneyScale);
    QString fraction =
        QString::number(magnitude % MoneyScale).rightJustified(MoneyDecimals, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        result += DecimalSeparator + fraction;
    if (value < 0)
        result.prepend(QLatin1Char('-'));
    return result;
}

QString FormatMoney(const QString &pattern, Money value) {
    if (pattern.isEmpty())
        return MoneyToStr(value);
    const int point = pattern.indexOf(QLatin1Char('.'));
    const PatternPart whole = integerPart(point < 0 ? pattern : pattern.left(point));
    const PatternPart fraction = fractionPart(point < 0 ? QString() : pattern.mid(point + 1));

    Wide magnitude = magnitudeOf(value);
    if (fraction.placeholders < MoneyDecimals)
        magnitude = roundToUnit(magnitude, powerOfTen(MoneyDecimals - fraction.placeholders));
    const bool negative = value < 0 && magnitude != 0;

    const quint64 units = static_cast<quint64>(magnitude / MoneyScale);
    QString intDigits = units == 0 ? QString() : QString::number(units);
    if (intDigits.size() < whole.forced)
        intDigits = intDigits.rightJustified(whole.forced, QLatin1Char('0'));

    QString fracDigits = QString::number(static_cast<quint64>(magnitude % MoneyScale))
                             .rightJustified(MoneyDecimals, QLatin1Char('0'));
    if (fraction.placeholders > MoneyDecimals)
        fracDigits += QString(fraction.placeholders - MoneyDecimals, QLatin1Char('0'));
    fracDigits.truncate(fraction.placeholders);
    while (fracDigits.size() > fraction.forced && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);

    QString result = renderInteger(whole, intDigits, negative);
    // The decimal comma shows only with digits after it; literal text of the pattern always does.
    if (!fracDigits.isEmpty())
        result += DecimalSeparator;
    return result + renderFraction(fraction, fracDigits);
}

Money MoneyMul(Money a, Money b) {
    const bool negative = (a < 0) != (b < 0);
    // Both magnitudes are at most 2^63, so the product and its rounding stay far below 2^128.
    Wide product = static_cast<Wide>(magnitudeOf(a)) * magnitudeOf(b);
    product = (product + MoneyScale / 2) / MoneyScale;
    const quint64 limit = negative ? MaxNegativeMagnitude : MaxMagnitude;
    if (product > limit)
        product = limit;
    return withSign(static_cast<quint64>(product), negative && product != 0);
}

Money MoneyAdd(Money a, Money b) {
    Money sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b < 0 ? MoneyMin : MoneyMax;
    return sum;
}

Money MoneySub(Money a, Money b) {
    Money difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? MoneyMax : MoneyMin;
    return difference;
}

Money MoneyFromInt(qint64 units) {
    Money value = 0;
    if (__builtin_mul_overflow(units, MoneyScale, &value))
        return units < 0 ? MoneyMin : MoneyMax;
    return value;
}

bool MoneyAtLimit(Money value) {
    return value == MoneyMax || value == MoneyMin;
}
