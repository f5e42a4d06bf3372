#pragma once
// Amounts as the office writes them: kopecks and grams in, comma decimals out.
#include <QString>
#include <QtGlobal>

// 8990 -> "89,90", 8000 -> "80".
QString priceText(qint64 kopecks);
// The same price with "." as its decimal point, as a fixed price inside a client's price entries.
QString fixedPriceText(qint64 kopecks);
// Plain amount without trailing zeros: -150050 -> "-1500,5".
QString amountText(qint64 kopecks);
// Weight in grams as kilograms: 12345 -> "12,345", 500 -> "0,5".
QString weightText(qint64 grams);
