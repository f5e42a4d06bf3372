/*
 * Turns kopecks and grams into text by scaling them to MoneyScale units for the money formatters;
 * prices in whole roubles drop their decimals.
 */
#include "number_text.h"

#include "money.h"

QString priceText(qint64 kopecks) {
    if (kopecks % 100 == 0)
        return QString::number(kopecks / 100);
    return FormatMoney(QStringLiteral("0.00"), kopecks * (MoneyScale / 100));
}

QString fixedPriceText(qint64 kopecks) {
    return priceText(kopecks).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString amountText(qint64 kopecks) {
    return MoneyToStr(kopecks * (MoneyScale / 100));
}

QString weightText(qint64 grams) {
    return MoneyToStr(grams * (MoneyScale / 1000));
}
