// Money from any text, in any pattern, and its arithmetic: an amount formatted and parsed again is
// the same amount (rounded as the pattern says), and sums and products saturate, never wrap.
#include "fuzz_support.h"
#include "money.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

using Wide = __int128;

QString amountText(Money value) {
    return QString::number(value) + QStringLiteral(" ten-thousandths");
}

Money clamped(Wide value) {
    return value > MoneyMax ? MoneyMax : value < MoneyMin ? MoneyMin : Money(value);
}

// value rounded to the given number of decimals, halves away from zero; outside Money when the
// rounding passes a limit.
Wide rounded(Money value, int decimals) {
    Wide unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    const Wide magnitude = value < 0 ? -Wide(value) : Wide(value);
    const Wide result = (magnitude + unit / 2) / unit * unit;
    return value < 0 ? -result : result;
}

// The patterns the program formats with, and the decimals each keeps.
struct Pattern {
    const char *text;
    int decimals;
};
constexpr Pattern patterns[] = {{"0.00", 2},           {"#.##", 2},         {"0", 0},
                                {"0.###", 3},          {"0.0000", 4},       {"### ##0.00", 2},
                                {"### ### ##0.00", 2}, {"# ### ##0.00", 2}, {"# ### ### ##0.00", 2}};

void checkPatterns(Money value) {
    for (const Pattern &p : patterns) {
        const QString shown = FormatMoney(QString::fromLatin1(p.text), value);
        // The blanks of a pattern only group the digits; "#.##" shows nothing for zero.
        const QString plain = QString(shown).remove(QLatin1Char(' '));
        const Wide expected = rounded(value, p.decimals);
        Money parsed = 0;
        const bool read = plain.isEmpty() || TryStrToMoney(plain, &parsed);
        const QString detail =
            amountText(value) + QStringLiteral(" as ") + QLatin1String(p.text) + QStringLiteral(": ") + shown;
        if (expected > MoneyMax || expected < MoneyMin) {
            check(!read, "an amount rounded beyond the range does not read back", detail);
            continue;
        }
        check(read && parsed == Money(expected), "a formatted amount reads back, rounded", detail);
    }
}

void checkArithmetic(Money a, Money b) {
    const QString detail = amountText(a) + QStringLiteral(", ") + amountText(b);
    check(MoneyAdd(a, b) == clamped(Wide(a) + b), "sums saturate", detail);
    check(MoneySub(a, b) == clamped(Wide(a) - b), "differences saturate", detail);
    // |a * b| < 2^126, so the exact product fits.
    const Wide product = Wide(a) * b;
    const Wide magnitude = product < 0 ? -product : product;
    const Wide roundedProduct = (magnitude + MoneyScale / 2) / MoneyScale;
    check(MoneyMul(a, b) == clamped(product < 0 ? -roundedProduct : roundedProduct),
          "products round to four decimals and saturate", detail);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider input(data, size);
    const auto a = input.ConsumeIntegral<Money>();
    const auto b = input.ConsumeIntegral<Money>();
    const QString pattern = QString::fromStdString(input.ConsumeRandomLengthString(64));
    const QString text = QString::fromStdString(input.ConsumeRemainingBytesAsString());

    Money parsed = 0;
    if (TryStrToMoney(text, &parsed)) {
        check(StrToMoney(text) == parsed, "StrToMoney reads what TryStrToMoney reads", text);
        check(StrToMoney(MoneyToStr(parsed)) == parsed, "a parsed amount written plainly reads back", text);
        checkPatterns(parsed);
    } else {
        check(StrToMoney(text) == 0, "a text that is no amount reads as 0", text);
    }
    check(TryStrToMoney(MoneyToStr(a), &parsed) && parsed == a, "an amount written plainly reads back",
          amountText(a));
    checkPatterns(a);
    checkArithmetic(a, b);
    check(MoneyFromInt(a) == clamped(Wide(a) * MoneyScale), "whole units saturate", amountText(a));

    // Any pattern shows something bounded: a digit per placeholder, the integer part and a sign.
    const QString shown = FormatMoney(pattern, a);
    check(shown.size() <= pattern.size() + 24, "a pattern's output stays bounded",
          pattern + QLatin1Char('|') + shown);
    return 0;
}
