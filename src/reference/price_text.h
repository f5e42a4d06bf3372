#pragma once
// Prices computed for a client are written with the pattern "#.##": at most two decimals, halves
// rounded away from zero, no trailing zeros.
#include <QString>

// A computed price, rounded as the office's programs round a floating-point value: its decimal
// expansion to 15 significant digits, then to two decimals.
QString formatPrice(double value);
// A fixed price written in a price entry with "." as its decimal point (the comma separates the
// entries); false when the text is not a number.
[[nodiscard]] bool fixedPrice(const QString &text, QString *price);
