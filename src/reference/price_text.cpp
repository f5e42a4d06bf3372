#include "price_text.h"

#include "kvutil.h"
#include "money.h"

#include <cmath>

namespace {

constexpr qint64 MaxHundredths = 100'000'000'000'000; // far beyond any price, and safe in Money

// Rounds a plain decimal text ("-28.045", "19,99") to hundredths, halves away from zero.
bool hundredthsOf(QStringView text, Money *value) {
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == QLatin1Char('-');
    if (negative)
        ++i;
    qint64 magnitude = 0;
    int decimals = -1; // -1 before the decimal mark
    bool digit = false;
    bool roundUp = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if ((c == QLatin1Char('.') || c == DecimalSeparator) && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        digit = true;
        const int d = c.unicode() - '0';
        if (decimals < 2) {
            if (magnitude > MaxHundredths)
                return false;
            magnitude = magnitude * 10 + d;
            if (decimals >= 0)
                ++decimals;
        } else if (decimals == 2) {
            roundUp = d >= 5;
            ++decimals;
        }
    }
    if (!digit)
        return false;
    for (int d = qMax(decimals, 0); d < 2; ++d)
        magnitude *= 10;
    if (roundUp)
        ++magnitude;
    // A price from the office beyond any real one is refused before it could overflow.
    if (magnitude > MaxHundredths)
        return false;
    *value = (negative ? -magnitude : magnitude) * (MoneyScale / 100);
    return true;
}

} // namespace

QString formatPrice(double value) {
    // 'g' writes plain digits from 1e-4 up to 1e15; smaller values are 0 at two decimals and larger
    // ones are beyond any price.
    if (std::fabs(value) < 1e-4)
        return FormatMoney(QStringLiteral("#.##"), 0);
    Money money = 0;
    if (!hundredthsOf(QString::number(value, 'g', 15), &money))
        return QString::number(value, 'f', 2).replace(QLatin1Char('.'), DecimalSeparator);
    return FormatMoney(QStringLiteral("#.##"), money);
}

bool fixedPrice(const QString &text, QString *price) {
    QString number = kvTrim(text);
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    if (point >= 0)
        number[point] = DecimalSeparator;
    if (!IsDigit(number))
        return false;
    Money money = 0;
    if (!hundredthsOf(number, &money))
        return false;
    *price = FormatMoney(QStringLiteral("#.##"), money);
    return true;
}
