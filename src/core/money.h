#pragma once
// Money and quantities: a signed count of ten-thousandths, converted with the comma as decimal mark.
//
// Figures come from the office's files and can be anything. Sums, differences and products never
// wrap: beyond the range they stop at MoneyMax or MoneyMin, which no real amount comes near, so an
// amount at a limit (MoneyAtLimit) means "too large to tell" and must not be shown as a figure.
// A text whose amount does not fit is invalid, like any other malformed number: TryStrToMoney
// refuses it and StrToMoney reads it as 0.
#include <QString>
#include <QtGlobal>

#include <limits>

using Money = qint64; // ten-thousandths

constexpr Money MoneyScale = 10000;
constexpr Money MoneyMax = std::numeric_limits<Money>::max();
constexpr Money MoneyMin = std::numeric_limits<Money>::min();

// Comma decimals, rounded to four, halves away from zero.
Money StrToMoney(const QString &text); // invalid, empty or out of range -> 0
QString MoneyToStr(Money value);       // plain form: 2,5  3000  -1500,5
// False for an invalid, empty or out-of-range text.
[[nodiscard]] bool TryStrToMoney(const QString &text, Money *value);
// "0.00" "#.##" "# ### ##0.00" ...; halves away from zero.
QString FormatMoney(const QString &pattern, Money value);

// Saturating arithmetic. The product is rounded to four decimals, halves away from zero.
Money MoneyMul(Money a, Money b);
Money MoneyAdd(Money a, Money b);
Money MoneySub(Money a, Money b);
Money MoneyFromInt(qint64 units);
bool MoneyAtLimit(Money value); // MoneyMax or MoneyMin: a saturated amount
