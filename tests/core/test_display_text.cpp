/*
 * Checks displayText, which shortens a string to at most max UTF-16 units and marks a cut with a
 * trailing "…". Rows from cut_data feed cut, which compares each result with the expected text and
 * checks the length bound for every row.
 */
#include "display_text.h"

#include <QtTest>

class TestDisplayText : public QObject {
    Q_OBJECT

private slots:
    void cut_data();
    void cut();
};

void TestDisplayText::cut_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("shown");

    const QString clef = QStringLiteral("\U0001D11E"); // one character, two UTF-16 units
    QTest::newRow("empty") << "" << 5 << "";
    QTest::newRow("short") << "Вода" << 5 << "Вода";
    QTest::newRow("exactly the limit") << "Вода!" << 5 << "Вода!";
    QTest::newRow("one over") << "Вода!!" << 5 << "Вода…";
    QTest::newRow("far over") << QString(1000000, QLatin1Char('x')) << 5 << "xxxx…";
    QTest::newRow("pair kept whole before the cut") << "ab" + clef + "cdef" << 5 << "ab" + clef + "…";
    // With room left for "…" only four units can stay, and the fourth would be the first half of
    // the pair, so the whole pair goes and the result is four units long.
    QTest::newRow("pair at the cut not split") << "abc" + clef + "def" << 5 << "abc…";
    QTest::newRow("pair at the limit kept") << "abc" + clef << 5 << "abc" + clef;
    QTest::newRow("limit of one") << "Вода" << 1 << "…";
}

void TestDisplayText::cut() {
    QFETCH(QString, text);
    QFETCH(int, max);
    QFETCH(QString, shown);
    QCOMPARE(displayText(text, max), shown);
    QVERIFY(displayText(text, max).size() <= max);
}

QTEST_GUILESS_MAIN(TestDisplayText)
#include "test_display_text.moc"
