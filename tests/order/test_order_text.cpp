// The order file's header and goods lines, which the office parses.
#include "order_text.h"

#include <QtTest>

class TestOrderText : public QObject {
    Q_OBJECT
private slots:
    // Any "авто" wins, even beside "min", and an empty item also gives "авто". "min" alone gives
    // "min". A "word|number" item gives the word before the bar. The match is case-sensitive, so
    // "Авто" comes back as given.
    void kind_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty") << QString() << QStringLiteral("авто");
        QTest::newRow("contains авто") << QStringLiteral("нумерация авто") << QStringLiteral("авто");
        QTest::newRow("авто and min") << QStringLiteral("авто min") << QStringLiteral("авто");
        QTest::newRow("min only") << QStringLiteral("min нумерация") << QStringLiteral("min");
        QTest::newRow("word|number") << QStringLiteral("Накладная|12") << QStringLiteral("Накладная");
        QTest::newRow("capital Авто") << QStringLiteral("Авто") << QStringLiteral("Авто");
    }
    void kind() {
        QFETCH(QString, item);
        QFETCH(QString, kind);
        QCOMPARE(orderKind(item), kind);
    }

    void suffix_data() {
        QTest::addColumn<bool>("persona");
        QTest::addColumn<int>("passed");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("suffix");
        // The suffix is "-" plus the login, and only when persona is on, passed is 1 and the login
        // is all digits. Each other row breaks one of these conditions and gets an empty suffix.
        QTest::newRow("digits") << true << 1 << QStringLiteral("79001234567")
                                << QStringLiteral("-79001234567");
        QTest::newRow("letter in login") << true << 1 << QStringLiteral("7900a") << QString();
        QTest::newRow("login not passed") << true << 2 << QStringLiteral("79001234567") << QString();
        QTest::newRow("no personal login") << false << 1 << QStringLiteral("79001234567") << QString();
    }
    void suffix() {
        QFETCH(bool, persona);
        QFETCH(int, passed);
        QFETCH(QString, login);
        QFETCH(QString, suffix);
        // The login comes from the kvlogin key of the [kvlogin] section in the ini text.
        const QString ini = QStringLiteral("[kvlogin]\r\nkvlogin=") + login + QStringLiteral("\r\n");
        QCOMPARE(personSuffix(persona, passed, ini), suffix);
    }

    void stamp() {
        const QDateTime at(QDate(2021, 12, 20), QTime(14, 30, 5));
        // The stamp is month, day, hour, minute, second: 12-20 14:30:05 gives "1220143005". With
        // true, the client "4711" and then 37 follow: "1220143005471137".
        QCOMPARE(orderStamp(at, false, QStringLiteral("4711"), 37), QStringLiteral("1220143005"));
        QCOMPARE(orderStamp(at, true, QStringLiteral("4711"), 37), QStringLiteral("1220143005471137"));
    }

    void params_data() {
        QTest::addColumn<bool>("selectDate");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("noteAsked");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("expected");
        // TimeStart is always written. DatDost is written only when a date is chosen and it is
        // after today, so today itself is left out. DopolnKL is written only when the note was
        // asked for and is not empty.
        const QString start = QStringLiteral("|TimeStart=20.12.2021 14:28:51|");
        const QDate today(2021, 12, 20);
        QTest::newRow("plain") << false << QDate(2021, 12, 22) << false << QStringLiteral("позвонить")
                               << start;
        QTest::newRow("date today") << true << today << false << QString() << start;
        QTest::newRow("date tomorrow") << true << QDate(2021, 12, 21) << false << QString()
                                       << start + QStringLiteral("DatDost=21.12.2021|");
        QTest::newRow("note") << true << QDate(2021, 12, 22) << true << QStringLiteral("позвонить заранее")
                              << start + QStringLiteral("DatDost=22.12.2021|DopolnKL=позвонить заранее|");
        QTest::newRow("empty note") << false << QDate() << true << QString() << start;
    }
    void params() {
        QFETCH(bool, selectDate);
        QFETCH(QDate, date);
        QFETCH(bool, noteAsked);
        QFETCH(QString, note);
        QFETCH(QString, expected);
        OrderParams p;
        p.zTimeStart = QStringLiteral("20.12.2021 14:28:51");
        p.KeySelectDataZakaz = selectDate;
        p.Dat1Sel = date;
        p.today = QDate(2021, 12, 20);
        p.KeyFormPrimOK = noteAsked;
        p.TextPrimZakaz = note;
        QCOMPARE(dopParam(p), expected);
        // With an empty second argument, the client 4711 is followed straight by ";авто" and then
        // the same parameters.
        QCOMPARE(orderHeader(QStringLiteral("4711"), QString(), QStringLiteral("авто"), dopParam(p)),
                 QStringLiteral("@4711;авто") + expected);
    }

    void goodsLinesSkipZeroOutsideTsd() {
        // The first, default line and Чай's empty quantity never produce a line. Сок's "0" is
        // written only when the second argument is true. The price text goes out as given, "25,50"
        // and "150,5" alike.
        const QVector<OrderLine> rez{
            OrderLine(),
            OrderLine(QStringLiteral("АБВ0001234"), QStringLiteral("150,5"), QStringLiteral("3"),
                      QStringLiteral("Вода")),
            OrderLine(QStringLiteral("АБВ0001235"), QStringLiteral("80"), QStringLiteral("0"),
                      QStringLiteral("Сок")),
            OrderLine(QStringLiteral("АБВ0001236"), QStringLiteral("12"), QString(), QStringLiteral("Чай")),
            // The price as the list or the client's prices spell it, trailing zero and all.
            OrderLine(QStringLiteral("АБВ0001237"), QStringLiteral("25,50"), QStringLiteral("1,5"),
                      QStringLiteral("Морс"))};
        QCOMPARE(orderGoodsLines(rez, false), (QStringList{QStringLiteral("АБВ0001234;150,5;3;"),
                                                           QStringLiteral("АБВ0001237;25,50;1,5;")}));
        QCOMPARE(orderGoodsLines(rez, true),
                 (QStringList{QStringLiteral("АБВ0001234;150,5;3;"), QStringLiteral("АБВ0001235;80;0;"),
                              QStringLiteral("АБВ0001237;25,50;1,5;")}));
    }
};

QTEST_GUILESS_MAIN(TestOrderText)
#include "test_order_text.moc"
