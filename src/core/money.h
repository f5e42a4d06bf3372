#pragma once
// Money and quantities: a signed count of ten-thousandths, converted with the comma as decimal mark.
#include <QString>
#include <QtGlobal>

using Money = qint64; // ten-thousandths

constexpr Money MoneyScale = 10000;

Money StrToMoney(const QString &text);                  // comma decimals; invalid or empty -> 0
bool TryStrToMoney(const QString &text, Money *value);  // false for an invalid or empty text
QString MoneyToStr(Money value);                        // plain form: 2,5  3000  -1500,5
QString FormatMoney(const QString &pattern, Money value); // "0.00" "#.##" "# ### ##0.00" ...; halves away from zero
Money MoneyMul(Money a, Money b);                       // product rounded to four decimals, halves away from zero
Money MoneyFromInt(qint64 units);
