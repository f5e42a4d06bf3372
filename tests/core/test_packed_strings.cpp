#include "codepage.h"
#include "packed_strings.h"

#include <QtTest>
#include <memory>

class TestPackedStrings : public QObject {
    Q_OBJECT

private slots:
    void givesBackTheText_data();
    void givesBackTheText();
    void stringsOutliveThePackAndEachOther();
    void changingOneLeavesTheOthers();
};

// Each string reads as its text and ends in a null, as any QString's characters do, whether it
// fits the block in use, starts a new one or is longer than a block.
void TestPackedStrings::givesBackTheText_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("codes") << QStringList{"ABC0000001", "ABC0000002", "X"};
    QTest::newRow("cyrillic") << QStringList{"Вода «Лесада» 0,5 л", "37,90", "ёЁ№"};
    QTest::newRow("empty between") << QStringList{"ABC1", "", "ABC2"};
    QTest::newRow("over many blocks") << QStringList(3000, QStringLiteral("ABC0000001;"));
    QTest::newRow("longer than a block") << QStringList{"a", QString(5000, QLatin1Char('z')), "b"};
}

void TestPackedStrings::givesBackTheText() {
    QFETCH(QStringList, texts);
    enum From { Text, Cp1251, Utf8 };
    for (const From from : {Text, Cp1251, Utf8}) {
        PackedStrings pack;
        QStringList packed;
        for (const QString &text : std::as_const(texts))
            packed << (from == Text     ? pack.add(text)
                       : from == Cp1251 ? pack.add(toCp1251(text), false)
                                        : pack.add(text.toUtf8(), true));
        QCOMPARE(packed, texts);
        for (const QString &s : std::as_const(packed)) {
            QCOMPARE(s.isNull(), false);
            QCOMPARE(s.utf16()[s.size()], u'\0');
        }
    }
}

// A code copied into an order outlives the goods tables that were loaded with it.
void TestPackedStrings::stringsOutliveThePackAndEachOther() {
    auto pack = std::make_unique<PackedStrings>();
    QStringList all;
    for (int i = 0; i < 1000; ++i)
        all << pack->add(QStringLiteral("ABC%1").arg(i, 7, 10, QLatin1Char('0')));
    const QString kept = all.at(500);
    pack.reset();
    all.clear();
    QCOMPARE(kept, QStringLiteral("ABC0000500"));
    QString grown = kept;
    grown += QStringLiteral("-1"); // the only holder of its block may write past it
    QCOMPARE(grown, QStringLiteral("ABC0000500-1"));
}

void TestPackedStrings::changingOneLeavesTheOthers() {
    PackedStrings pack;
    QString first = pack.add(u"ABC1");
    const QString second = pack.add(u"ABC2");
    const QString copy = first;
    first += QStringLiteral("0");
    first[0] = QLatin1Char('X');
    QString third = pack.add(u"ABC3");
    third.replace(QStringLiteral("3"), QStringLiteral("33"));
    QCOMPARE(first, QStringLiteral("XBC10"));
    QCOMPARE(copy, QStringLiteral("ABC1"));
    QCOMPARE(second, QStringLiteral("ABC2"));
    QCOMPARE(third, QStringLiteral("ABC33"));
    QCOMPARE(pack.add(u"ABC4"), QStringLiteral("ABC4"));
}

QTEST_GUILESS_MAIN(TestPackedStrings)
#include "test_packed_strings.moc"
