// The order in progress kept as a draft: written as the screen shows it, unsaved rows included,
// brought back after a restart and placed as it was typed, gone once the order is placed or
// cancelled, and a damaged draft read for what is valid in it.
#include "clock.h"
#include "job_names.h"
#include "order_fixture.h"

#include <QFile>

namespace {
// The fixed time every test sees through the clock set in initTestCase; the restored order's start
// time in restartBringsTheOrderBack is this instant as "20.12.2021 14:30:05".
const QDateTime Now(QDate(2021, 12, 20), QTime(14, 30, 5));

// A file that cannot be read gives the single line "<missing>", so a comparison against expected
// lines fails and shows why, instead of matching an empty list.
QStringList fileLines(const QString &path) {
    QStringList lines;
    return readTextLines(path, &lines).ok() ? lines : QStringList{QStringLiteral("<missing>")};
}
} // namespace

class TestOrderDraft : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        setClockForTests([] { return Now; });
    }
    void cleanupTestCase() { setClockForTests({}); }

    // Every field is set away from its default so the equality check proves that each one survives
    // the text form, decimal commas such as "25,5" included.
    void textRoundTrip() {
        OrderDraft d;
        d.connection = QStringLiteral("Демо");
        d.client = QStringLiteral("17");
        d.timeStart = QStringLiteral("20.12.2021 14:30:05");
        d.date = QDate(2021, 12, 21);
        d.note = QStringLiteral("после 14");
        d.noteSettled = true;
        d.lines = {{"ABC0000001", "25,5", "3"}, {"ABC0000005", "60", "1,5"}};
        const DraftRead read = parseOrderDraft(orderDraftText(d));
        QVERIFY(read.valid);
        QCOMPARE(read.droppedLines, 0);
        QVERIFY(read.draft == d);
    }

    void damagedDraft_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("goods");
        QTest::addColumn<int>("dropped");
        // The marker line a draft must open with: "not a draft" begins with an order header
        // instead, and "empty" has no marker, so both read as invalid with nothing kept.
        const QString head = QStringLiteral("@chernovik;1");
        QTest::newRow("not a draft") << QStringList{"@17;авто|", "ABC0000001;25,5;3;"} << false << 0 << 0;
        QTest::newRow("empty") << QStringList{} << false << 0 << 0;
        // Of six goods lines, only the first and last are whole; the others have a price "abc", a
        // quantity "много", an empty code and a negative price, so 2 are kept and 4 counted as
        // dropped.
        QTest::newRow("bad lines dropped")
            << QStringList{head,     "ABC0000001;25,5;3;", "ABC0000002;abc;1;", "ABC0000003;10;много;",
                           ";10;1;", "ABC0000004;-5;1;",   "ABC0000005;60;1,5;"}
            << true << 2 << 4;
        // A key this reader does not know is counted among the dropped lines, not treated as
        // damage, so the draft stays valid: 1 good, 1 dropped.
        QTest::newRow("a newer version's keys ignored")
            << QStringList{head, "Новый ключ=1", "ABC0000001;25,5;3;"} << true << 1 << 1;
    }
    void damagedDraft() {
        QFETCH(QStringList, lines);
        QFETCH(bool, valid);
        QFETCH(int, goods);
        QFETCH(int, dropped);
        const DraftRead read = parseOrderDraft(lines);
        QCOMPARE(read.valid, valid);
        QCOMPARE(int(read.draft.lines.size()), goods);
        QCOMPARE(read.droppedLines, dropped);
    }

    // Typed, the program gone without a word, started again: the order comes back as it was and is
    // placed with exactly the lines typed.
    void restartBringsTheOrderBack() {
        // The folder outlives the first fixture's scope, so the second fixture finds the draft the
        // first one left.
        QTemporaryDir work;
        QStringList typed;
        {
            // Destroyed at the closing brace without placing or cancelling, this fixture stands
            // for the program killed mid-order.
            OrderFixture f;
            f.state.PathSaveNowZ = withTrailingSeparator(work.path());
            f.state.CurrSelUrConfigName = QStringLiteral("Демо");
            f.load();
            f.type(QStringLiteral("Вода"), QStringLiteral("3"));
            f.chooseGroup(1);
            f.type(QStringLiteral("Сахар"), QStringLiteral("1,5")); // not saved into the lines yet
            f.state.Dat1Sel = QDate(2021, 12, 21);
            // The tick writes the draft; it must already hold the sugar that the screen shows but
            // the lines do not.
            f.order.draft.tick();
            typed = fileLines(orderDraftPath(work.path()));
            // Skips the draft's seven leading lines so that only the goods lines,
            // code;price;quantity, are compared.
            QCOMPARE(typed.mid(7), (QStringList{"ABC0000001;25,5;3;", "ABC0000005;60;1,5;"}));
        }
        OrderFixture f;
        f.state.PathSaveNowZ = withTrailingSeparator(work.path());
        f.state.CurrSelUrConfigName = QStringLiteral("Демо");
        f.state.KodFileEx = QStringLiteral("001");
        f.state.pReservMail = QStringLiteral("reservMail");
        f.state.otpravkaFTP = true;
        f.load();
        // Marked as if the references had finished loading; the tick that follows is where the
        // draft comes back.
        f.state.allZagruz = true;
        f.order.draft.tick();
        QVERIFY(f.state.comboKlient_Enabled);
        QCOMPARE(f.state.zTimeStart, QStringLiteral("20.12.2021 14:30:05"));
        QCOMPARE(f.state.Dat1Sel, QDate(2021, 12, 21));
        QCOMPARE(f.list().count(), 2);
        QCOMPARE(f.feedback.alerts.size(), 1);
        QVERIFY(f.feedback.alerts.first().contains(
            QStringLiteral("Восстановлена незавершенная заявка: строк 2.")));
        f.jobs.registerPrefixJob(JobNames::UploadPrefix, [](const QString &) {});
        // Dat1Sel, restored from the draft, must reach the order header as DatDost.
        f.state.KeySelectDataZakaz = true; // the delivery date goes into the header
        f.writer.RecOK();
        // The placed order file: a header line first, then the same goods lines the draft held.
        const QStringList placed = fileLines(joinPath(work.path(), QStringLiteral("oneZ.txt")));
        QCOMPARE(placed.mid(1), (QStringList{"ABC0000001;25,5;3;", "ABC0000005;60;1,5;"}));
        QVERIFY2(placed.first().contains(QStringLiteral("DatDost=21.12.2021")), qPrintable(placed.first()));
        // Placed, the order's draft is gone: it would come back at the next start.
        QVERIFY(!QFile::exists(orderDraftPath(work.path())));
    }

    void cancelledOrderLeavesNoDraft() {
        OrderFixture f;
        f.load();
        f.type(QStringLiteral("Вода"), QStringLiteral("3"));
        // Writes the draft now rather than waiting for a tick, so the cancel below has a file to
        // remove.
        f.order.draft.keep();
        QVERIFY(QFile::exists(orderDraftPath(f.dir.path())));
        f.order.session.ButtonCancelZaiaClick(); // the default answer is yes
        QVERIFY(!f.state.comboKlient_Enabled);
        QVERIFY(!QFile::exists(orderDraftPath(f.dir.path())));
        // A tick after the cancel must not write a draft for the order that is gone.
        f.order.draft.tick();
        QVERIFY(!QFile::exists(orderDraftPath(f.dir.path())));
    }

    void draftOfAnUnknownClientIsDropped() {
        OrderFixture f;
        // A draft naming client 999, which the fixture's references lack, with one goods line.
        QStringList text = orderDraftText({QString(),
                                           QStringLiteral("999"),
                                           QString(),
                                           {},
                                           QString(),
                                           false,
                                           {{"ABC0000001", "25,5", "3"}}});
        QVERIFY(writeTextLines(orderDraftPath(f.dir.path()), text));
        f.load();
        f.state.allZagruz = true;
        f.order.draft.tick();
        // The unknown client leaves the order closed, and the draft is deleted so it is not
        // offered again at the next start.
        QVERIFY(!f.state.comboKlient_Enabled);
        QCOMPARE(f.feedback.alerts.size(), 1);
        QVERIFY(f.feedback.alerts.first().contains(QStringLiteral("покупателя 999 нет в справочнике")));
        QVERIFY(!QFile::exists(orderDraftPath(f.dir.path())));
    }
};

QTEST_GUILESS_MAIN(TestOrderDraft)
#include "test_order_draft.moc"
