// The open documents as the office sends them, and corrected by today's payment files.
#include "date_stamp.h"
#include "debt_entries.h"
#include "paths.h"
#include "payment_correction.h"
#include "text_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Fixed day for the correction. The rows name today's files with the prefix K1220 and expect a
// K1219 file to be ignored, so the result never depends on the real clock.
const QDate Today(2026, 12, 20);
// The same number is written into the header of each payment file and passed to the correction. A
// file whose header carries "18" must leave the entries untouched.
const QString Client = QStringLiteral("17");

// A payment file of the client: amount, number and date.
QStringList payment(const QString &amount, const QString &nomer, const QString &data,
                    const QString &client = Client) {
    // Four lines: the header "@<client>;авто;", then the amount, the document number and the
    // document date. The correction matches the number and date against the first two fields of an
    // entry.
    return {QStringLiteral("@") + client + QStringLiteral(";авто;"), amount, nomer, data};
}

using Files = QList<QPair<QString, QStringList>>;
} // namespace

// Three table-driven groups: reading the amount of one entry, splitting a debt field into total
// and entries, and correcting entries by payment files written into a temporary archive directory.
class TestPaymentCorrection : public QObject {
    Q_OBJECT
private slots:
    void amounts_data();
    void amounts();
    void entries_data();
    void entries();
    void correction_data();
    void correction();
    void missingArchiveLeavesEntries();
};

// toPay is the third space-separated field with its sign turned in the text: a leading minus is
// dropped, otherwise one is added. It is "-" when there is no third field. payable and value also
// need a nonzero amount in range with digits and a comma decimal.
void TestPaymentCorrection::amounts_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("toPay");
    QTest::addColumn<bool>("payable");
    QTest::addColumn<qint64>("value");
    QTest::newRow("debt") << "105 01.12.2021 -1500"
                          << "1500" << true << qint64(1500 * MoneyScale);
    QTest::newRow("credit") << "107 03.12.2021 250"
                            << "-250" << true << qint64(-250 * MoneyScale);
    // A comma is the decimal separator: "-0,5" turns into "0,5" and is worth MoneyScale / 2.
    QTest::newRow("decimals") << "1 01.01.2021 -0,5"
                              << "0,5" << true << qint64(MoneyScale / 2);
    QTest::newRow("no amount") << "105 01.12.2021"
                               << "-" << false << qint64(0);
    QTest::newRow("no date") << "105"
                             << "-" << false << qint64(0);
    QTest::newRow("letters") << "105 01.12.2021 -15a0"
                             << "15a0" << false << qint64(0);
    // The sign is turned in the text only, so "+5" reads "-+5". It is still not payable.
    QTest::newRow("plus") << "105 01.12.2021 +5"
                          << "-+5" << false << qint64(0);
    // Dropping one minus from "--5" leaves "5" as text, but the entry is refused as a number.
    QTest::newRow("two minuses") << "105 01.12.2021 --5"
                                 << "5" << false << qint64(0);
    // The text survives, but the value is 0 and the entry is not payable because the amount lies
    // outside the money range.
    QTest::newRow("beyond the money range") << "105 01.12.2021 -99999999999999999"
                                            << "99999999999999999" << false << qint64(0);
    // Zero turns into "-0" and is refused: there is nothing to pay.
    QTest::newRow("zero") << "105 01.12.2021 0"
                          << "-0" << false << qint64(0);
}

void TestPaymentCorrection::amounts() {
    QFETCH(QString, entry);
    QFETCH(QString, toPay);
    QFETCH(bool, payable);
    QFETCH(qint64, value);
    // Every row that is not payable also expects the value 0, so the three results agree for each
    // entry.
    QCOMPARE(amountToPay(entry), toPay);
    QCOMPARE(payableEntry(entry), payable);
    QCOMPARE(amountToPayValue(entry), value);
}

// debtField is the total, then the entries, all separated by ";". total is the text before the
// first ";".
void TestPaymentCorrection::entries_data() {
    QTest::addColumn<QString>("debtField");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("total only") << "-1500"
                                << "-1500" << QStringList();
    // A trailing ";" adds no entry.
    QTest::newRow("total and a lone ;") << "-1500;"
                                        << "-1500" << QStringList();
    // An empty field gives an empty total and no entries.
    QTest::newRow("empty") << ""
                           << "" << QStringList();
    QTest::newRow("two entries") << "-3500;105 01.12.2021 -1500;106 02.12.2021 -2000;"
                                 << "-3500" << QStringList{"105 01.12.2021 -1500", "106 02.12.2021 -2000"};
    // Empty and blank pieces are dropped; the entries that are kept stay in their order.
    QTest::newRow("blank pieces are not offered") << "-1500;; ;105 01.12.2021 -1500;;"
                                                  << "-1500" << QStringList{"105 01.12.2021 -1500"};
}

void TestPaymentCorrection::entries() {
    QFETCH(QString, debtField);
    QFETCH(QString, total);
    QFETCH(QStringList, entries);
    const DebtField field = splitDebtField(debtField);
    QCOMPARE(field.total, total);
    QCOMPARE(debtEntries(field.entries), entries);
}

// entries is the field text after the total. files are pairs of a file name and its lines, written
// into the archive directory. corrected is the text the correction must return.
void TestPaymentCorrection::correction_data() {
    QTest::addColumn<QString>("entries");
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("corrected");
    const QString doc = QStringLiteral("105 01.12.2021 -1500;");
    const QString other = QStringLiteral("106 02.12.2021 -2000;");
    // Today's prefix: K, then the month and day of Today. The names below append hhmmss and the
    // ".07" code.
    const QString today = QStringLiteral("K1220");
    QTest::newRow("no payment today") << doc << Files{} << doc;
    // A full payment removes its entry. The other entry keeps its place and its trailing ";".
    QTest::newRow("1500 removes") << doc + other
                                  << Files{{today + "100000.07", payment("1500", "105", "01.12.2021")}}
                                  << other;
    // A partial payment keeps the number and date and writes the remainder: -1500 + 500 = -1000.
    QTest::newRow("500 leaves -1000")
        << doc << Files{{today + "100000.07", payment("500", "105", "01.12.2021")}}
        << "105 01.12.2021 -1000;";
    // "1500,00" counts as 1500. With nothing left, the result is the empty string.
    QTest::newRow("1500,00 removes") << doc
                                     << Files{{today + "100000.07", payment("1500,00", "105", "01.12.2021")}}
                                     << QString();
    // Files of the same document add up: -1500 + 500 + 700,5 = -299,5, written back with a comma.
    QTest::newRow("payments accumulate")
        << doc
        << Files{{today + "100000.07", payment("500", "105", "01.12.2021")},
                 {today + "110000.07", payment("700,5", "105", "01.12.2021")}}
        << "105 01.12.2021 -299,5;";
    QTest::newRow("all paid") << doc + other
                              << Files{{today + "100000.07", payment("1500", "105", "01.12.2021")},
                                       {today + "100001.07", payment("2000", "106", "02.12.2021")}}
                              << QString();
    // A file of 19 December is not today's and is ignored.
    QTest::newRow("earlier day") << doc << Files{{"K1219100000.07", payment("1500", "105", "01.12.2021")}}
                                 << doc;
    // Without the leading K the name is not a payment file.
    QTest::newRow("other name") << doc << Files{{"1220100000.07", payment("1500", "105", "01.12.2021")}}
                                << doc;
    // The ".08" extension differs from the "07" code passed to the correction, so the file is
    // skipped.
    QTest::newRow("other legal entity")
        << doc << Files{{today + "100000.08", payment("1500", "105", "01.12.2021")}} << doc;
    // The header carries client 18, not 17.
    QTest::newRow("other client") << doc
                                  << Files{{today + "100000.07", payment("1500", "105", "01.12.2021", "18")}}
                                  << doc;
    // The document number matches but the date does not, so nothing is corrected.
    QTest::newRow("other date") << doc << Files{{today + "100000.07", payment("1500", "105", "02.12.2021")}}
                                << doc;
    // The date of a credit must survive its remainder: only the amount field changes.
    QTest::newRow("credit 15 on 15.03.2022")
        << "7 15.03.2022 15;" << Files{{today + "100000.07", payment("-5", "7", "15.03.2022")}}
        << "7 15.03.2022 10;";
    // Of two equal entries, one payment corrects only the first. The second is returned unchanged.
    QTest::newRow("one payment corrects the first of two equal entries")
        << doc + doc << Files{{today + "100000.07", payment("1500", "105", "01.12.2021")}} << doc;
    QTest::newRow("two payments settle both")
        << doc + doc
        << Files{{today + "100000.07", payment("1500", "105", "01.12.2021")},
                 {today + "100001.07", payment("1500", "105", "01.12.2021")}}
        << QString();
    // An entry whose amount is not a number is left as it is, even when a matching payment exists.
    QTest::newRow("an entry that is no number stays")
        << "105 01.12.2021 -15a0;" << Files{{today + "100000.07", payment("5", "105", "01.12.2021")}}
        << "105 01.12.2021 -15a0;";
    // -1500,004 + 1500 leaves -0,004. That is below a kopeck, so the entry counts as settled and
    // is dropped.
    QTest::newRow("a remainder below a kopeck settles")
        << "105 01.12.2021 -1500,004;" << Files{{today + "100000.07", payment("1500", "105", "01.12.2021")}}
        << QString();
    // Blank pieces before and after the entry vanish even with no payment at all.
    QTest::newRow("blank pieces dropped") << ";" + doc + " ;" << Files{} << doc;
    // The malformed files: one with no date line, one with a header without "@", one with a letter
    // in the amount, one with an empty number and date, and one empty file.
    QTest::newRow("malformed files of today are ignored")
        << doc
        << Files{{today + "100000.07", QStringList{"@17;авто;", "1500", "105"}},
                 {today + "100001.07", QStringList{"17;авто;", "1500", "105", "01.12.2021"}},
                 {today + "100002.07", payment("15o0", "105", "01.12.2021")},
                 {today + "100003.07", payment("1500", "", "")},
                 {today + "100004.07", QStringList{}}}
        << doc;
}

void TestPaymentCorrection::correction() {
    QFETCH(QString, entries);
    QFETCH(Files, files);
    QFETCH(QString, corrected);
    // Each row gets a fresh directory, removed at the end of the scope, so files never carry over
    // between rows.
    QTemporaryDir dir;
    for (const auto &file : files)
        QVERIFY(writeTextLines(joinPath(dir.path(), file.first), file.second));
    // Arguments: the archive directory, the file code, the client and the day. Only files that
    // satisfy all four count.
    QCOMPARE(RefreshKassaPriviaz(entries, {dir.path(), QStringLiteral("07"), Client, Today}), corrected);
}

void TestPaymentCorrection::missingArchiveLeavesEntries() {
    const QString doc = QStringLiteral("105 01.12.2021 -1500;");
    // When the archive directory does not exist, the entries come back unchanged rather than as an
    // error.
    QCOMPARE(RefreshKassaPriviaz(
                 doc, {QStringLiteral("/nonexistent/archive"), QStringLiteral("07"), Client, Today}),
             doc);
}

QTEST_GUILESS_MAIN(TestPaymentCorrection)
#include "test_payment_correction.moc"
