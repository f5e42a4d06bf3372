/*
 * Checks the fixed-point Money helpers, whose values are qint64 counts of ten-thousandths:
 * Money(25000) reads as "2,5". Parsing and plain printing use a comma as the decimal mark and
 * round a fifth decimal half away from zero. FormatMoney takes a pattern that marks decimals with
 * '.' and prints a comma in its place. Multiplication, addition, subtraction and MoneyFromInt
 * clamp at MoneyMax and MoneyMin instead of wrapping. Each _data slot lists rows, and its partner
 * slot fetches one row at a time and compares.
 */
#include "money.h"

#include <QtTest>

#include <limits>

class TestMoney : public QObject {
    Q_OBJECT

private slots:
    void strToMoney_data();
    void strToMoney();
    void moneyToStr_data();
    void moneyToStr();
    void plainFormRoundTrips();
    void formatMoney_data();
    void formatMoney();
    void moneyMul_data();
    void moneyMul();
    void sumAndDifference_data();
    void sumAndDifference();
    void fromInt_data();
    void fromInt();
};

void TestMoney::strToMoney_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("value");

    // Each row gives whether the text must parse and the expected count. Invalid rows carry
    // Money(0), which StrToMoney must return when the text doesn't parse.
    QTest::newRow("integer") << "3000" << true << Money(30000000);
    QTest::newRow("comma decimals") << "2,5" << true << Money(25000);
    QTest::newRow("negative") << "-1500,5" << true << Money(-15005000);
    QTest::newRow("four decimals") << "0,0001" << true << Money(1);
    // "0,00005" is half of the smallest step, so rounding away from zero gives 1. "0,000049999"
    // stays below the half and gives 0, so the digits after the fifth decimal are taken into
    // account too.
    QTest::newRow("fifth decimal rounds up") << "0,00005" << true << Money(1);
    QTest::newRow("fifth decimal rounds down") << "0,000049999" << true << Money(0);
    // -1,23455 is -12345.5 steps, and the half rounds away from zero to -12346 rather than up
    // toward positive values.
    QTest::newRow("negative half away from zero") << "-1,23455" << true << Money(-12346);
    // 9,99995 is 99999.5 steps and rounds to 100000, which carries into the integer part.
    QTest::newRow("round up carries") << "9,99995" << true << Money(100000);
    QTest::newRow("leading comma") << ",5" << true << Money(5000);
    QTest::newRow("trailing comma") << "5," << true << Money(50000);
    QTest::newRow("surrounding blanks") << " 12,5\r\n" << true << Money(125000);
    // 922337203685477,5807 is exactly qint64 max counted in steps, and one step more is refused.
    QTest::newRow("largest") << "922337203685477,5807" << true << std::numeric_limits<qint64>::max();
    QTest::newRow("overflow") << "922337203685477,5808" << false << Money(0);
    // This is max plus half a step. Rounding would pass the limit, so the text is refused rather
    // than clamped.
    QTest::newRow("overflow by rounding") << "922337203685477,58075" << false << Money(0);
    QTest::newRow("huge") << "99999999999999999999999" << false << Money(0);
    // The negative side reaches one step further than the positive side, matching qint64's range.
    QTest::newRow("most negative") << "-922337203685477,5808" << true << MoneyMin;
    QTest::newRow("below most negative") << "-922337203685477,5809" << false << Money(0);
    QTest::newRow("huge negative") << "-99999999999999999999999" << false << Money(0);
    QTest::newRow("empty") << "" << false << Money(0);
    QTest::newRow("blank") << "  " << false << Money(0);
    // Only a comma marks decimals. Points, grouping blanks and letters are refused, while blanks
    // and CR LF around the number (row above) are trimmed.
    QTest::newRow("point") << "1.5" << false << Money(0);
    QTest::newRow("two commas") << "1,2,3" << false << Money(0);
    QTest::newRow("lone minus") << "-" << false << Money(0);
    QTest::newRow("lone comma") << "," << false << Money(0);
    QTest::newRow("misplaced minus") << "1-2" << false << Money(0);
    QTest::newRow("grouping blank") << "1 000" << false << Money(0);
    QTest::newRow("letters") << "12р" << false << Money(0);
}

void TestMoney::strToMoney() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, value);
    // -777 matches no expected value, so a passing compare shows that TryStrToMoney wrote its
    // result. After a failure, parsed is not checked.
    Money parsed = -777;
    QCOMPARE(TryStrToMoney(text, &parsed), valid);
    if (valid)
        QCOMPARE(parsed, value);
    // StrToMoney is checked on every row, including the invalid ones, where it must give 0.
    QCOMPARE(StrToMoney(text), value);
}

void TestMoney::moneyToStr_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");

    // The plain form drops trailing zero decimals, and the comma too when there is no fraction, so
    // 0 prints as "0".
    QTest::newRow("two and a half") << Money(25000) << "2,5";
    QTest::newRow("integer") << MoneyFromInt(3000) << "3000";
    QTest::newRow("negative") << Money(-15005000) << "-1500,5";
    QTest::newRow("zero") << Money(0) << "0";
    QTest::newRow("smallest") << Money(1) << "0,0001";
    QTest::newRow("negative fraction") << Money(-500) << "-0,05";
    // qint64 min prints in full even though its magnitude has no positive qint64 counterpart.
    QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << "-922337203685477,5808";
}

void TestMoney::moneyToStr() {
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(MoneyToStr(value), text);
}

// Every value, both limits included, must parse back from its plain text to the same count.
void TestMoney::plainFormRoundTrips() {
    for (const Money value :
         {Money(0), Money(1), Money(-1), Money(123456789), Money(-90000), Money(10001), MoneyMax, MoneyMin})
        QCOMPARE(StrToMoney(MoneyToStr(value)), value);
}

void TestMoney::formatMoney_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");

    // In the pattern '.' marks the decimal point, and the output shows a comma there.
    const Money five = MoneyFromInt(5);
    QTest::newRow("0.00 pads decimals") << "0.00" << five << "5,00";
    // Money(12350) is 1,235 and rounds to two decimals as 1,24, while 12349 gives 1,23.
    QTest::newRow("0.00 rounds half up") << "0.00" << Money(12350) << "1,24";
    QTest::newRow("0.00 rounds below half down") << "0.00" << Money(12349) << "1,23";
    QTest::newRow("0.00 negative half away") << "0.00" << Money(-12350) << "-1,24";
    QTest::newRow("0.00 zero") << "0.00" << Money(0) << "0,00";
    // -49 is -0,0049, which rounds to zero and prints with no minus sign.
    QTest::newRow("0.00 rounds to zero, no sign") << "0.00" << Money(-49) << "0,00";
    QTest::newRow("0.00 fraction only") << "0.00" << Money(5000) << "0,50";
    QTest::newRow("0 rounds") << "0" << Money(25000) << "3";
    QTest::newRow("0 negative rounds away") << "0" << Money(-25000) << "-3";
    QTest::newRow("0 all digits") << "0" << MoneyFromInt(12345) << "12345";
    // '#' decimals print only when they are non-zero, so 2,5 keeps one decimal. Zero under "#.##"
    // prints as an empty string, and "0.0#" keeps its one forced decimal.
    QTest::newRow("#.## drops zeros") << "#.##" << Money(25000) << "2,5";
    QTest::newRow("#.## integer") << "#.##" << MoneyFromInt(3000) << "3000";
    QTest::newRow("#.## zero is empty") << "#.##" << Money(0) << "";
    QTest::newRow("#.## fraction only") << "#.##" << Money(5000) << ",5";
    QTest::newRow("#.## negative fraction") << "#.##" << Money(-5000) << "-,5";
    QTest::newRow("0.### quantity") << "0.###" << Money(12500) << "1,25";
    QTest::newRow("0.### rounds") << "0.###" << Money(12345) << "1,235";
    QTest::newRow("0.### integer") << "0.###" << MoneyFromInt(2) << "2";
    QTest::newRow("0. without decimals") << "0." << Money(12345) << "1";
    QTest::newRow("0.0# keeps one") << "0.0#" << MoneyFromInt(2) << "2,0";
    // Leading blanks fill pattern positions the digits don't reach: 5 gives "  5,00" and 1234,5
    // gives " 1 234,50". Digits beyond the pattern still print, in groups of three.
    QTest::newRow("# ### ##0.00 small") << "# ### ##0.00" << five << "  5,00";
    QTest::newRow("# ### ##0.00 thousands") << "# ### ##0.00" << Money(12345000) << " 1 234,50";
    QTest::newRow("# ### ##0.00 millions") << "# ### ##0.00" << MoneyFromInt(1234567) << "1 234 567,00";
    QTest::newRow("# ### ##0.00 beyond pattern")
        << "# ### ##0.00" << MoneyFromInt(123456789) << "123 456 789,00";
    // The minus sign goes right before the first digit, after the padding blanks.
    QTest::newRow("# ### ##0.00 negative") << "# ### ##0.00" << Money(-12345000) << " -1 234,50";
    QTest::newRow("# ### ##0.00 negative small") << "# ### ##0.00" << -five << "  -5,00";
    QTest::newRow("### ##0.00 small") << "### ##0.00" << Money(5000) << " 0,50";
    QTest::newRow("### ##0.00 full") << "### ##0.00" << MoneyFromInt(123456) << "123 456,00";
    QTest::newRow("### ### ##0.00") << "### ### ##0.00" << MoneyFromInt(1000000) << "1 000 000,00";
    QTest::newRow("### ### ##0.00 thousands") << "### ### ##0.00" << MoneyFromInt(12345) << " 12 345,00";
    // 999950 is 99,995, which rounds to 100,00. The carry adds a digit, so one padding blank fewer
    // is printed.
    QTest::newRow("### ### ##0.00 small") << "### ### ##0.00" << Money(999950) << "  100,00";
    QTest::newRow("forced integer digits") << "000" << MoneyFromInt(7) << "007";
    // Literal text after the decimals is kept, even when '#' decimals print nothing and the comma
    // is dropped.
    QTest::newRow("literal after hidden decimals") << "#.## шт" << five << "5 шт";
    QTest::newRow("literal text kept") << "0.00 р" << five << "5,00 р";
    QTest::newRow("more decimals than kept") << "0.000000" << Money(12345) << "1,234500";
    // An empty pattern gives the same text as MoneyToStr.
    QTest::newRow("empty pattern is plain") << "" << Money(25000) << "2,5";
    QTest::newRow("largest") << "0.##" << std::numeric_limits<qint64>::max() << "922337203685477,58";
    // qint64 min is -922337203685477,5808, which rounds away from zero to ...478. That whole
    // number is one more than MoneyMin / MoneyScale can reach.
    QTest::newRow("most negative") << "0" << std::numeric_limits<qint64>::min() << "-922337203685478";
}

void TestMoney::formatMoney() {
    QFETCH(QString, pattern);
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(FormatMoney(pattern, value), text);
}

void TestMoney::moneyMul_data() {
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<qint64>("product");

    // The product is a times b scaled back by one step factor and rounded half away from zero. For
    // example, 12,34 × 3 = 37,02, and 99,99 × 0,125 = 12,49875, which rounds to 12,4988.
    QTest::newRow("price times quantity") << StrToMoney("12,34") << StrToMoney("3") << StrToMoney("37,02");
    QTest::newRow("fractional quantity")
        << StrToMoney("99,99") << StrToMoney("0,125") << StrToMoney("12,4988");
    QTest::newRow("half rounds up") << Money(5) << Money(1000) << Money(1); // 0.0005 * 0.1
    QTest::newRow("below half rounds down") << Money(4) << Money(1000) << Money(0);
    QTest::newRow("negative half away") << Money(-5) << Money(1000) << Money(-1);
    QTest::newRow("both negative") << Money(-20000) << Money(-30000) << Money(60000);
    QTest::newRow("zero") << Money(0) << Money(-30000) << Money(0);
    // -1 × 1 is -0,00000001, far below half a step, so the result is 0 with no sign.
    QTest::newRow("tiny negative rounds to zero") << Money(-1) << Money(1) << Money(0);
    // The result fits, but the raw product of the step counts, 5·10^14 × 10^6, exceeds qint64. A
    // plain 64-bit multiplication of the counts would therefore overflow.
    QTest::newRow("large sum") << MoneyFromInt(50000000000) << MoneyFromInt(100)
                               << MoneyFromInt(5000000000000);
    QTest::newRow("saturates") << std::numeric_limits<qint64>::max() << MoneyFromInt(2)
                               << std::numeric_limits<qint64>::max();
    const Money one = MoneyFromInt(1);
    QTest::newRow("max times one") << MoneyMax << one << MoneyMax;
    QTest::newRow("min times one") << MoneyMin << one << MoneyMin;
    QTest::newRow("max times minus one") << MoneyMax << -one << -MoneyMax;
    // -1 × MoneyMin would land one step above MoneyMax, so it is clamped to MoneyMax. MoneyMin ×
    // MoneyMin is clamped the same way.
    QTest::newRow("minus one times min") << -one << MoneyMin << MoneyMax;
    QTest::newRow("min times min") << MoneyMin << MoneyMin << MoneyMax;
    QTest::newRow("negative saturates at min") << MoneyMin << MoneyFromInt(2) << MoneyMin;
    QTest::newRow("max times max") << MoneyMax << MoneyMax << MoneyMax;
    // MoneyMax × 0,9999 = MoneyMax - 922337203685477,5807 steps, which is MoneyMax -
    // 922337203685478 + 0,4193. The fraction rounds down.
    QTest::newRow("rounding near max") << MoneyMax << Money(9999) << MoneyMax - 922337203685478;
    // The exact product is MoneyMax and 0,8249 of a unit: rounding up must not go past the limit.
    QTest::newRow("rounding past max") << Money(9222449791875588249) << Money(10001) << MoneyMax;
    // 900 000 000 000 000 is already close to the limit, so multiplying it by 999 saturates.
    QTest::newRow("price of a fortune times 999")
        << StrToMoney("900000000000000") << MoneyFromInt(999) << MoneyMax;
}

void TestMoney::moneyMul() {
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(qint64, product);
    QCOMPARE(MoneyMul(a, b), product);
}

void TestMoney::sumAndDifference_data() {
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<qint64>("sum");
    QTest::addColumn<qint64>("difference");

    // Addition and subtraction clamp at the limits: MoneyMax + 1 stays MoneyMax.
    QTest::newRow("ordinary") << Money(25000) << Money(-5000) << Money(20000) << Money(30000);
    QTest::newRow("max plus one") << MoneyMax << Money(1) << MoneyMax << MoneyMax - 1;
    QTest::newRow("max minus minus one") << MoneyMax << Money(-1) << MoneyMax - 1 << MoneyMax;
    QTest::newRow("min minus one") << MoneyMin << Money(1) << MoneyMin + 1 << MoneyMin;
    QTest::newRow("min plus minus one") << MoneyMin << Money(-1) << MoneyMin << MoneyMin + 1;
    QTest::newRow("max and max") << MoneyMax << MoneyMax << MoneyMax << Money(0);
    QTest::newRow("min and min") << MoneyMin << MoneyMin << MoneyMin << Money(0);
    // max + min is exactly -1 with no overflow, while max - min overflows and is clamped to
    // MoneyMax.
    QTest::newRow("max and min") << MoneyMax << MoneyMin << Money(-1) << MoneyMax;
    // 0 - MoneyMin has no qint64 value, so it is clamped to MoneyMax.
    QTest::newRow("zero and min") << Money(0) << MoneyMin << MoneyMin << MoneyMax;
    QTest::newRow("minus one and max") << Money(-1) << MoneyMax << MoneyMax - 1 << MoneyMin;
}

void TestMoney::sumAndDifference() {
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(qint64, sum);
    QFETCH(qint64, difference);
    QCOMPARE(MoneyAdd(a, b), sum);
    // The arguments are swapped to check that the sum doesn't depend on order, even when it
    // saturates.
    QCOMPARE(MoneyAdd(b, a), sum);
    QCOMPARE(MoneySub(a, b), difference);
}

void TestMoney::fromInt_data() {
    QTest::addColumn<qint64>("units");
    QTest::addColumn<qint64>("value");

    QTest::newRow("ordinary") << qint64(-15) << Money(-150000);
    // MoneyFromInt multiplies by MoneyScale and clamps whenever the product leaves the range.
    QTest::newRow("largest that fits") << MoneyMax / MoneyScale << MoneyMax / MoneyScale * MoneyScale;
    QTest::newRow("too large") << MoneyMax / MoneyScale + 1 << MoneyMax;
    // Integer division truncates toward zero, so MoneyMin / MoneyScale still fits once multiplied
    // back. One unit less multiplies to -9223372036854780000, which is past qint64 min, so the
    // result is clamped to MoneyMin.
    QTest::newRow("too small") << MoneyMin / MoneyScale - 1 << MoneyMin;
}

void TestMoney::fromInt() {
    QFETCH(qint64, units);
    QFETCH(qint64, value);
    QCOMPARE(MoneyFromInt(units), value);
}

QTEST_GUILESS_MAIN(TestMoney)
#include "test_money.moc"
