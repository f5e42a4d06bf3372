// The order button's stages without widgets: the stock check against a stand-in download, the
// delivery date and note dialogs, and the final question they lead to.
#include "clock.h"
#include "control_names.h"
#include "dialog_names.h"
#include "job_names.h"
#include "order_fixture.h"

#include <QDir>
#include <QTimer>
#include <QtTest>

namespace {
// The one moment the clock returns in every test, so the delivery dates in expected texts follow
// from it; adding 30 days to it crosses into the next year, which the "+30" row shows.
const QDateTime Now(QDate(2021, 12, 20), QTime(14, 30, 5));
// Every final question ends with this text; each earlier stage adds its own line before it,
// starting with "\r\n".
const QString FinalQuestion = QStringLiteral("\r\nоформить заявку?");
// The single alert a failed stock check gives, whichever way the download ended.
const QString StockFailed =
    QStringLiteral("Не получается проверить наличие остатка!, возможно нет доступа в ИНТЕРНЕТ");

// How the stand-in for the reference download ends.
enum class Office { Fresh, Stale, NoServer, NoGoodsFile, Slow, Never };

// Extends OrderFixture with a scripted reference download: the LoadReferences job is routed to
// download(), which writes the goods file, the received flag and the status label as office says.
struct StagesFixture : OrderFixture {
    Office office = Office::Fresh;
    // The constructor's argument replaces this default, so the goods loaded and the goods a Fresh
    // or Slow download writes start equal; tests edit single entries to make the office differ.
    QStringList freshGoods = demoGoods(); // what the office's goods file holds
    // Counts every call of download(), including Never calls, so tests can tell how many times the
    // stock check asked for the references.
    int downloads = 0;

    explicit StagesFixture(const QStringList &goods = demoGoods()) : freshGoods(goods) {
        // Extension given to written order files; totalBeyondRangeIsNotPlaced looks for "*.001"
        // files in the fixture's folder to see that nothing was written.
        state.KodFileEx = QStringLiteral("001");
        load(goods);
        jobs.registerJob(JobNames::LoadReferences, [this](const QString &) { download(); });
    }
    // Sets the label the stock check reads to follow the download; tests also call it directly to
    // leave an old status in place.
    void status(const QString &text) { state.view.setText(DialogNames::LabelInfoProverOst, text); }
    // What LoadSpr tells the stock check, in its order.
    void download() {
        // Counted before the Never return, so a download that never begins still shows up in
        // downloads.
        ++downloads;
        if (office == Office::Never)
            return;
        // Every other mode sets the start status first and at once, so the check sees a download
        // begin before it sees any end.
        status(QStringLiteral("синхронизация началась..."));
        switch (office) {
        case Office::Fresh:
            QVERIFY(writeTextLines(goodsPath(), freshGoods));
            // The file written and the flag set together make the only fully fresh outcome.
            state.goodsFileReceived = true;
            status(QStringLiteral("синхронизация завершилась"));
            break;
        case Office::Stale:
            // The connection held but the folder or the goods file did not come.
            status(QStringLiteral("синхронизация завершилась"));
            break;
        case Office::NoServer:
            // A different final text from the plain end, which the check must treat as a failure.
            status(QStringLiteral("синхронизация завершилась, данные не обновлены"));
            break;
        case Office::NoGoodsFile:
            // The flag says the file came, yet the file is removed: the check has to fail on the
            // missing file, not trust the flag.
            state.goodsFileReceived = true;
            QVERIFY(QFile::remove(goodsPath()));
            status(QStringLiteral("синхронизация завершилась"));
            break;
        case Office::Slow:
            // Longer than the 500 rounds the check waits for a download to begin.
            QTimer::singleShot(3500, [this] {
                QVERIFY(writeTextLines(goodsPath(), freshGoods));
                state.goodsFileReceived = true;
                status(QStringLiteral("синхронизация завершилась"));
            });
            break;
        case Office::Never:
            break;
        }
    }
    void press() { stages.placing.press(); }
    UniDialogs &dialogs() { return stages.dialogs; }
    // Tests guard it with a null check, treating null as no dialog open.
    UniForm *form() { return dialogs().FUni(); }
    // Until the check has ended one way or the other.
    void waitForCheck(int ms = 5000) {
        // Polls while running the event loop, so Slow's timer and other queued work can fire;
        // fails the test after ms.
        QTRY_VERIFY_WITH_TIMEOUT(!stages.stock.isWaiting(), ms);
        // Then runs queued jobs, so the stages that follow the check have happened before any
        // assertion.
        jobs.drain();
    }
    // Texts in the order asked, across every press made on this fixture, so a test can slice out a
    // later press with mid().
    QStringList questionTexts() const {
        QStringList texts;
        for (const auto &q : feedback.questions)
            texts << q.text;
        return texts;
    }
};
} // namespace

class TestPlacingStages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // A fixed clock makes calendar arithmetic and the delivery-date lines the same on every
        // run.
        setClockForTests([] { return Now; });
    }
    // Passing an empty function undoes the override set in initTestCase.
    void cleanupTestCase() { setClockForTests({}); }

    void allStagesOff();
    void emptyOrderDoesNothing();
    void dateStage_data();
    void dateStage();
    void noteStage();
    void nextPressStartsAgainFromTheDate();
    void stockCheckPasses();
    void stockCheckedOncePerPress_data();
    void stockCheckedOncePerPress();
    void stockShortfallOpensTheBasket();
    void shortCodesAreNeverChecked();
    void stockCheckFails_data();
    void stockCheckFails();
    void cancelledCheck();
    void secondTapDuringACheck();
    void newCheckWaitsForItsOwnStatus();
    void slowDownloadIsWaitedFor();
    void freshGoodsFileAfterTheOrder();
    void scannedGoodsPlacedAsShown_data();
    void scannedGoodsPlacedAsShown();
    void totalBeyondRangeIsNotPlaced();
};

void TestPlacingStages::allStagesOff() {
    // No stage flag is set: the press goes straight to the final question, with no reference
    // download and no dialog.
    StagesFixture f;
    f.type(QStringLiteral("Вода"), QStringLiteral("2"));
    f.feedback.deferAnswers = true;
    f.press();
    QCOMPARE(f.questionTexts(), QStringList{FinalQuestion});
    QCOMPARE(f.downloads, 0);
    QVERIFY(!f.dialogs().exists());
}

// No stage runs for an empty order, and the button says why it does nothing.
void TestPlacingStages::emptyOrderDoesNothing() {
    StagesFixture f;
    // Every stage is switched on, yet no line has been typed.
    f.state.OstTovBeforeOforml = f.state.KeySelectDataZakaz = f.state.KeyPrimZakaz = true;
    f.press();
    // Running queued jobs here lets any stage started late show up as a download, question or
    // dialog.
    f.jobs.drain();
    QVERIFY(f.feedback.questions.isEmpty());
    QCOMPARE(f.feedback.alerts, QStringList{QStringLiteral("Ни один товар не выбран!")});
    QCOMPARE(f.downloads, 0);
    QVERIFY(!f.dialogs().exists());
}

void TestPlacingStages::dateStage_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("days"); // chosen in the calendar
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("alert");
    const QString early =
        QStringLiteral("Дата не может быть раньше чем сегодня!, выберите сегодня или позднее.");
    const QString late = QStringLiteral("Ошибка выбора даты, нельзя выбрать дату позднее 30 дней!");
    // Answering no skips the calendar and gives no date line; today up to +30 days are accepted
    // and printed; +31 and -1 raise an alert, keep the calendar open and ask no final question.
    QTest::newRow("No") << int(ResultNo) << 0 << FinalQuestion << QString();
    QTest::newRow("today") << int(ResultYes) << 0 << "\r\nдата доставки: 20.12.2021" + FinalQuestion
                           << QString();
    QTest::newRow("tomorrow") << int(ResultYes) << 1 << "\r\nдата доставки: 21.12.2021" + FinalQuestion
                              << QString();
    QTest::newRow("+30") << int(ResultYes) << 30 << "\r\nдата доставки: 19.01.2022" + FinalQuestion
                         << QString();
    QTest::newRow("+31") << int(ResultYes) << 31 << QString() << late;
    QTest::newRow("yesterday") << int(ResultYes) << -1 << QString() << early;
}

void TestPlacingStages::dateStage() {
    QFETCH(int, answer);
    QFETCH(int, days);
    QFETCH(QString, question);
    QFETCH(QString, alert);
    StagesFixture f;
    f.state.KeySelectDataZakaz = true;
    f.type(QStringLiteral("Вода"), QStringLiteral("2"));
    f.feedback.answerNext(answer);
    // Answers are consumed in the order asked; in alert rows this one is never used.
    f.feedback.answerNext(ResultNo); // the final question
    f.press();
    QCOMPARE(f.feedback.questions.first().text, QStringLiteral("Выбрать дату заказа(доставки)?"));
    if (answer == ResultYes) {
        QVERIFY(f.form());
        f.dialogs().setCalendarDate(Now.date().addDays(days));
        f.dialogs().ButtonOkClick();
        // The OK hands over through disposal; waiting for it to end makes the follow-up questions
        // visible.
        QTRY_VERIFY(!f.stages.disposal.isActive());
    }
    if (alert.isEmpty()) {
        QCOMPARE(f.questionTexts().size(), 2);
        QCOMPARE(f.questionTexts().last(), question);
        // Settled for this pass only: the next press asks again.
        QVERIFY(!f.state.KeyFormDatSel);
    } else {
        QCOMPARE(f.feedback.alerts, QStringList{alert});
        // Only the date question was asked.
        QCOMPARE(f.questionTexts().size(), 1);
        QVERIFY(f.dialogs().exists());
    }
}

void TestPlacingStages::noteStage() {
    StagesFixture f;
    // The date stage is on too, so the note's question comes second.
    f.state.KeySelectDataZakaz = f.state.KeyPrimZakaz = true;
    // The note's choices are read from DopolnKL.txt in PathSaveNowZ.
    QVERIFY(writeTextLines(f.state.PathSaveNowZ + QStringLiteral("DopolnKL.txt"),
                           {QStringLiteral("после 14"), QStringLiteral("Без звонка")}));
    f.type(QStringLiteral("Вода"), QStringLiteral("2"));
    f.feedback.answerNext(ResultYes); // date
    f.feedback.answerNext(ResultYes); // note
    f.feedback.answerNext(ResultNo);  // final
    f.press();
    f.dialogs().setCalendarDate(Now.date().addDays(1));
    f.dialogs().ButtonOkClick();
    QTRY_COMPARE(f.questionTexts().size(), 2);
    QCOMPARE(f.questionTexts().at(1), QStringLiteral("Создать примечание к заказу ?"));
    // The note question defaults to no.
    QCOMPARE(f.feedback.questions.at(1).defaultResult, int(ResultNo));
    QCOMPARE(f.form()->VidForm, UniModes::Note);
    // Index 1 of the sorted choices picks "после 14", which then follows the date line in the
    // final question.
    f.dialogs().ComboBoxOnChange(1); // sorted: "Без звонка", "после 14"
    f.dialogs().ButtonOkClick();
    QTRY_COMPARE(f.questionTexts().size(), 3);
    QCOMPARE(f.questionTexts().at(2),
             QStringLiteral("\r\nдата доставки: 21.12.2021\r\nпримечание: после 14") + FinalQuestion);
    // KeyFormPrimOK records that the note was confirmed with OK.
    QVERIFY(f.state.KeyFormPrimOK);
}

// A pass left on the way (the date question answered no, the note dialog left without its OK): the
// next press asks the questions again from the date, in their order.
void TestPlacingStages::nextPressStartsAgainFromTheDate() {
    StagesFixture f;
    f.state.KeySelectDataZakaz = f.state.KeyPrimZakaz = true;
    f.type(QStringLiteral("Вода"), QStringLiteral("2"));
    f.feedback.answerNext(ResultNo);  // date, as Escape answers it
    f.feedback.answerNext(ResultYes); // note
    f.press();
    QCOMPARE(f.form()->VidForm, UniModes::Note);
    // Leaving without OK ends the pass with no final question.
    f.dialogs().leave();
    QTRY_VERIFY(!f.dialogs().exists());
    // Kept so only the second press's questions are compared below.
    const QStringList first = f.questionTexts();
    f.feedback.answerNext(ResultNo); // date
    f.feedback.answerNext(ResultNo); // note
    f.feedback.answerNext(ResultNo); // final
    f.press();
    QCOMPARE(f.questionTexts().mid(first.size()),
             (QStringList{QStringLiteral("Выбрать дату заказа(доставки)?"),
                          QStringLiteral("Создать примечание к заказу ?"), FinalQuestion}));
}

void TestPlacingStages::stockCheckPasses() {
    StagesFixture f;
    // Only the stock check is on.
    f.state.OstTovBeforeOforml = true;
    f.type(QStringLiteral("Вода"), QStringLiteral("5"));
    f.feedback.deferAnswers = true;
    f.press();
    QVERIFY(f.form());
    QCOMPARE(f.form()->VidForm, UniModes::StockCheck);
    // While the check waits, the OK button reads "Отменить" and cancels it, as cancelledCheck
    // uses.
    QCOMPARE(f.form()->ButtonOk.text, QStringLiteral("Отменить"));
    QVERIFY(f.form()
                ->control(DialogNames::LabelInfoTop)
                ->text.startsWith(QStringLiteral("Идет проверка наличия товара на складе, подождите")));
    f.waitForCheck();
    QCOMPARE(f.downloads, 1);
    QVERIFY(f.feedback.alerts.isEmpty());
    QCOMPARE(f.questionTexts(), QStringList{FinalQuestion});
    // An empty ButtOKTagString means no shortfall was found.
    QVERIFY(f.state.ButtOKTagString.isEmpty());
    QVERIFY(!f.dialogs().exists());
}

// With the stock check, the date and the note on, the handler runs three times for one press;
// the references are downloaded once, unless the lines change on the way or the agent presses
// again.
void TestPlacingStages::stockCheckedOncePerPress_data() {
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("downloads");
    // "line" changes the quantity from 2 to 1 while the calendar is open; "press" presses again
    // after the final question.
    QTest::newRow("nothing changes") << QString() << 1;
    QTest::newRow("a quantity changes at the date") << QStringLiteral("line") << 2;
    QTest::newRow("a second press") << QStringLiteral("press") << 2;
}

void TestPlacingStages::stockCheckedOncePerPress() {
    QFETCH(QString, meanwhile);
    QFETCH(int, downloads);
    StagesFixture f;
    f.state.OstTovBeforeOforml = f.state.KeySelectDataZakaz = f.state.KeyPrimZakaz = true;
    f.type(QStringLiteral("Вода"), QStringLiteral("2"));
    f.feedback.answerNext(ResultYes); // date
    f.feedback.answerNext(ResultYes); // note
    f.feedback.answerNext(ResultNo);  // final
    f.press();
    // A waitForCheck follows each of the three handler runs; with nothing changed only the first
    // one downloads.
    f.waitForCheck();
    QTRY_VERIFY(f.form() && f.form()->VidForm == UniModes::SelectDate);
    if (meanwhile == QLatin1String("line")) {
        // Retyping Вода's quantity through the keypad strip changes the lines, so the next handler
        // run checks the stock again.
        f.select(QStringLiteral("Вода"));
        f.order.keypad.bxDelete(KeypadSource::Strip);
        f.order.keypad.bCalc_Click(QStringLiteral("1"), KeypadSource::Strip);
    }
    f.dialogs().setCalendarDate(Now.date().addDays(1));
    f.dialogs().ButtonOkClick();
    f.waitForCheck();
    QTRY_VERIFY(f.form() && f.form()->VidForm == UniModes::Note);
    f.dialogs().ButtonOkClick();
    f.waitForCheck();
    QTRY_COMPARE(f.questionTexts().size(), 3);
    QVERIFY(f.questionTexts().last().endsWith(FinalQuestion));
    if (meanwhile == QLatin1String("press")) {
        f.feedback.answerNext(ResultYes);
        f.feedback.answerNext(ResultNo);
        // The second press runs the check again before reaching the date dialog.
        f.press();
        f.waitForCheck();
        QTRY_VERIFY(f.form() && f.form()->VidForm == UniModes::SelectDate);
    }
    QCOMPARE(f.downloads, downloads);
    QVERIFY(f.feedback.alerts.isEmpty());
}

void TestPlacingStages::stockShortfallOpensTheBasket() {
    StagesFixture f;
    f.state.OstTovBeforeOforml = true;
    f.state.KeySelectDataZakaz = true;
    // Вода has 3 in stock against 5 ordered; Сок has "abc" against 1.
    f.freshGoods[1] = QStringLiteral("Вода;шт;3;25,5;ABC0000001;Цены\\Реализация:25,5");
    f.freshGoods[2] = QStringLiteral("Сок;шт;abc;12,5;ABC0000002;Цены\\Реализация:12,5");
    f.type(QStringLiteral("Вода"), QStringLiteral("5"));
    f.type(QStringLiteral("Сок"), QStringLiteral("1"));
    f.type(QStringLiteral("Квас"), QStringLiteral("20"));
    // Traced: 5 > 3 gives "ABC0000001|5|3"; "abc" counts 0 < 1 gives "ABC0000002|1|abc", keeping
    // the file's text; Квас at 20 is not listed.
    f.press();
    f.waitForCheck();
    // A stock that is no number counts 0; a stock equal to the order is enough.
    QCOMPARE(f.state.ButtOKTagString, QStringLiteral("ABC0000001|5|3\r\nABC0000002|1|abc\r\n"));
    // A shortfall opens the basket instead of the date question.
    QVERIFY(f.feedback.questions.isEmpty());
    QVERIFY(f.feedback.alerts.isEmpty());
    QVERIFY(f.form());
    QCOMPARE(f.form()->VidForm, UniModes::Basket);
    const UniListModel &basket = f.form()->ListViewAll;
    QCOMPARE(basket.count(), 3);
    // Exactly the lines in the shortfall are marked; Квас alone is not.
    for (int i = 0; i < basket.count(); ++i)
        QCOMPARE(basket.item(i).marked, basket.value(i, QStringLiteral("name")) != QStringLiteral("Квас"));
}

void TestPlacingStages::shortCodesAreNeverChecked() {
    // "ABC" has three characters, "ABCD" four; each has 1 in stock against 9 ordered.
    StagesFixture f({QStringLiteral("@Разное"), QStringLiteral("Гвоздь;шт;1;2;ABC;Цены\\Реализация:2"),
                     QStringLiteral("Шуруп;шт;1;3;ABCD;Цены\\Реализация:3")});
    f.state.OstTovBeforeOforml = true;
    f.type(QStringLiteral("Гвоздь"), QStringLiteral("9"));
    f.type(QStringLiteral("Шуруп"), QStringLiteral("9"));
    f.feedback.deferAnswers = true;
    f.press();
    f.waitForCheck();
    // Only the four-character code is listed; the three-character one is skipped although it is
    // short too.
    QCOMPARE(f.state.ButtOKTagString, QStringLiteral("ABCD|9|1\r\n"));
}

void TestPlacingStages::stockCheckFails_data() {
    QTest::addColumn<int>("office");
    QTest::newRow("no server") << int(Office::NoServer);
    // "синхронизация завершилась" also comes when the goods file did not: old stock is no check.
    QTest::newRow("goods file not fetched") << int(Office::Stale);
    QTest::newRow("goods file gone") << int(Office::NoGoodsFile);
}

void TestPlacingStages::stockCheckFails() {
    QFETCH(int, office);
    StagesFixture f;
    // The row stores the mode as int and turns it back into Office here.
    f.office = Office(office);
    f.state.OstTovBeforeOforml = true;
    f.type(QStringLiteral("Вода"), QStringLiteral("5"));
    f.press();
    f.waitForCheck();
    // Each failure mode ends with the same alert and leaves no dialog, no question and no
    // shortfall.
    QCOMPARE(f.feedback.alerts, QStringList{StockFailed});
    QVERIFY(!f.dialogs().exists());
    QVERIFY(f.feedback.questions.isEmpty());
    QVERIFY(f.state.ButtOKTagString.isEmpty());
}

void TestPlacingStages::cancelledCheck() {
    StagesFixture f;
    f.office = Office::Slow;
    f.state.OstTovBeforeOforml = true;
    f.type(QStringLiteral("Вода"), QStringLiteral("5"));
    f.press();
    // Waits until the download has begun, so the cancel hits a running check.
    QTRY_COMPARE(f.downloads, 1);
    QVERIFY(f.form());
    f.dialogs().ButtonOkClick(); // "Отменить"
    // The dialog closes at once on cancel.
    QVERIFY(!f.dialogs().exists());
    QTRY_VERIFY(!f.stages.stock.isWaiting());
    // The download ends later: nothing more happens.
    QTest::qWait(4000);
    // 4000 ms outlasts the 3500 ms timer, so the late end has already come and been ignored.
    QVERIFY(f.feedback.alerts.isEmpty());
    QVERIFY(f.feedback.questions.isEmpty());
    QVERIFY(!f.dialogs().exists());
}

void TestPlacingStages::secondTapDuringACheck() {
    StagesFixture f;
    f.office = Office::Slow;
    f.state.OstTovBeforeOforml = true;
    f.type(QStringLiteral("Вода"), QStringLiteral("5"));
    f.feedback.deferAnswers = true;
    f.press();
    QTRY_COMPARE(f.downloads, 1);
    // Kept to show that the second press reuses the open form.
    UniForm *first = f.form();
    f.press();
    f.jobs.drain();
    QCOMPARE(f.form(), first);
    // 20000 ms covers the end that comes 3500 ms later.
    f.waitForCheck(20000);
    // The second press started no second download.
    QCOMPARE(f.downloads, 1);
    QCOMPARE(f.questionTexts(), QStringList{FinalQuestion});
}

void TestPlacingStages::newCheckWaitsForItsOwnStatus() {
    StagesFixture f;
    f.state.OstTovBeforeOforml = true;
    // The last download's final word still stands when the check starts, and this one never begins.
    f.status(QStringLiteral("синхронизация завершилась"));
    // The received flag is also left over from the earlier download.
    f.state.goodsFileReceived = true;
    f.office = Office::Never;
    f.type(QStringLiteral("Вода"), QStringLiteral("5"));
    f.press();
    // Right after the press the check is still waiting rather than taking the old status as its
    // result.
    QVERIFY(f.stages.stock.isWaiting());
    // 500 rounds of 5 ms, on a loaded machine much longer.
    f.waitForCheck(60000);
    // When its wait ends with no new status, the check fails like a failed download.
    QCOMPARE(f.feedback.alerts, QStringList{StockFailed});
    QVERIFY(f.feedback.questions.isEmpty());
}

void TestPlacingStages::slowDownloadIsWaitedFor() {
    StagesFixture f;
    f.office = Office::Slow;
    f.state.OstTovBeforeOforml = true;
    f.type(QStringLiteral("Вода"), QStringLiteral("5"));
    f.feedback.deferAnswers = true;
    f.press();
    // The start status comes at once and the end only after 3500 ms, past the 2500 ms of 500
    // rounds of 5 ms; the check still waits for it.
    f.waitForCheck(20000);
    QVERIFY(f.feedback.alerts.isEmpty());
    QCOMPARE(f.questionTexts(), QStringList{FinalQuestion});
}

void TestPlacingStages::freshGoodsFileAfterTheOrder() {
    StagesFixture f;
    f.state.OstTovBeforeOforml = true;
    f.state.OstControl = true;
    // These flags govern what happens after the order is written.
    f.state.otpravkaFTP = true;
    f.state.allZagruz = true;
    f.state.pReservMail = QStringLiteral("reservMail");
    QStringList loads;
    // Records each FillOrderTab job that runs.
    f.jobs.registerJob(JobNames::FillOrderTab, [&loads](const QString &job) { loads << job; });
    // The test places the order itself, and sending it is no part of it.
    f.jobs.registerJob(JobNames::PlaceOrder, [](const QString &) {});
    f.jobs.registerPrefixJob(JobNames::UploadPrefix, [](const QString &) {});
    // The office has received more water since the references were loaded.
    f.freshGoods[1] = QStringLiteral("Вода;шт;100;25,5;ABC0000001;Цены\\Реализация:25,5");
    f.type(QStringLiteral("Вода"), QStringLiteral("5"));
    f.press();
    f.waitForCheck();
    QCOMPARE(f.questionTexts(), QStringList{FinalQuestion});
    // Writes the order directly, since PlaceOrder above does nothing.
    f.writer.RecOK();
    f.jobs.drain();
    QStringList written;
    QVERIFY(readTextLines(f.goodsPath(), &written).ok());
    // 100 - 5 = 95: the ordered quantity is taken off the Вода line of the file downloaded before
    // the order.
    QCOMPARE(written.at(1), QStringLiteral("Вода;шт;95;25,5;ABC0000001;Цены\\Реализация:25,5"));
    // The other lines stay as downloaded.
    QCOMPARE(written.mid(2), f.freshGoods.mid(2));
    // The references in memory are older than the file: they are loaded again.
    QCOMPARE(loads.size(), 1);
    // allZagruz ends false.
    QVERIFY(!f.state.allZagruz);
}

void TestPlacingStages::scannedGoodsPlacedAsShown_data() {
    QTest::addColumn<bool>("sumFirst"); // 3, "Сумма", then 10
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("shortfall");
    QTest::newRow("typed 5") << false << "5"
                             << "OK";
    // After 3, the sum button and delete, the row shows 10, which is 5 more than the stock.
    QTest::newRow("3, the sum, then 10") << true << "10"
                                         << "ABC0000005|10|5\r\n";
}

// Goods of a group other than the shown one, brought up by a scan: the row's quantity and price
// are what the stock check counts and the office gets.
void TestPlacingStages::scannedGoodsPlacedAsShown() {
    QFETCH(bool, sumFirst);
    QFETCH(QString, shown);
    QFETCH(QString, shortfall);
    QStringList goods = demoGoods();
    // The file's own price (433) is not what the client pays (420).
    goods[6] = QStringLiteral("Сахар;кг;5;433;ABC0000005;Цены\\Реализация:420;BarCode:4600000000055;");
    StagesFixture f(goods);
    f.state.OstTovBeforeOforml = true;
    f.state.pReservMail = QStringLiteral("reservMail");
    // Writes the order as soon as the job runs, so oneZ.txt exists once the jobs are drained.
    f.jobs.registerJob(JobNames::PlaceOrder, [&f](const QString &) { f.writer.RecOK(); });
    f.jobs.registerPrefixJob(JobNames::UploadPrefix, [](const QString &) {});
    // The scan finds Сахар while the shown group stays "Напитки".
    QVERIFY(f.order.barcode.FindBarCode(QStringLiteral("4600000000055")));
    QCOMPARE(f.state.CurrLoadGroup, QStringLiteral("Напитки"));
    // Presses each character on the keypad strip in turn.
    auto key = [&f](const QString &keys) {
        for (const QChar c : keys)
            f.order.keypad.bCalc_Click(QString(c), KeypadSource::Strip);
    };
    if (sumFirst) {
        key(QStringLiteral("3"));
        f.order.lines.ButtonSummaInfoClick();
        // Delete after the sum button leaves none of the 3, so the row shows only what is typed
        // next.
        f.order.keypad.bxDelete(KeypadSource::Strip);
    }
    key(shown);
    const GoodsRow &row = f.list().row(f.rowOf(QStringLiteral("Сахар")));
    QCOMPARE(row.zaiav, shown);
    // The row carries the Реализация price, 420, with two decimals, not the file's 433.
    QCOMPARE(row.cena, QStringLiteral("420,00"));
    f.press();
    f.waitForCheck();
    f.jobs.drain();
    QCOMPARE(f.state.ButtOKTagString.isEmpty() ? QStringLiteral("OK") : f.state.ButtOKTagString, shortfall);
    if (shortfall != QStringLiteral("OK")) {
        // With a shortfall, the stored line at the goods line's index holds the quantity shown.
        QCOMPARE(f.state.ar_rez.at(6).quantity, shown);
        return;
    }
    QStringList placed;
    QVERIFY(readTextLines(joinPath(f.dir.path(), QStringLiteral("oneZ.txt")), &placed).ok());
    // The placed line holds the code, the client's price 420 and the quantity 5.
    QCOMPARE(placed.mid(1), QStringList{QStringLiteral("ABC0000005;420;5;")});
}

void TestPlacingStages::totalBeyondRangeIsNotPlaced() {
    // Each line costs 999 × 900000000000000, about 8.99e17, so the two together come to about
    // 1.8e18.
    StagesFixture f({QStringLiteral("@Флот"),
                     QStringLiteral("Яхта;шт;5;900000000000000;ABC0000001;Цены\\Реализация:900000000000000"),
                     QStringLiteral("Бот;шт;5;900000000000000;ABC0000002;Цены\\Реализация:900000000000000")});
    f.type(QStringLiteral("Яхта"), QStringLiteral("999"));
    f.type(QStringLiteral("Бот"), QStringLiteral("999"));
    f.press();
    // The press stops before any question.
    QVERIFY(f.feedback.questions.isEmpty());
    QCOMPARE(f.state.view.text(ControlNames::labelFullName), QStringLiteral("Сумма заявки слишком велика!"));
    QCOMPARE(f.feedback.alerts,
             QStringList{QStringLiteral("Сумма заявки слишком велика! Исправьте количество.")});
    // Should the job be started by another way, the writer refuses it too, and the order stays.
    f.writer.RecOK();
    // No file with the fixture's "001" extension is written.
    QVERIFY(QDir(f.dir.path()).entryList({QStringLiteral("*.001")}, QDir::Files).isEmpty());
    QCOMPARE(f.feedback.alerts.size(), 2);
    QVERIFY(f.feedback.alerts.last().endsWith(QStringLiteral("Сумма заявки слишком велика!")));
    // The quantity is kept as typed and the client choice stays enabled.
    QCOMPARE(f.zaiav(QStringLiteral("Яхта")), QStringLiteral("999"));
    QVERIFY(f.state.comboKlient_Enabled);
}

QTEST_GUILESS_MAIN(TestPlacingStages)
#include "test_placing_stages.moc"
