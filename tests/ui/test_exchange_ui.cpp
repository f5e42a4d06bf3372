// The real main window exchanging with the demo office (tools/demo/office.py) on 127.0.0.1.
#include "control_names.h"
#include "debt_entries.h"
#include "demo_installation.h"
#include "dialog_form.h"
#include "dialog_form_flow.h"
#include "goods_list_model.h"
#include "goods_list_view.h"
#include "keypad_strip.h"
#include "kvutil.h"
#include "main_window.h"
#include "message_boxes.h"
#include "script_server.h"
#include "time_zone.h"
#include "widget_names.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

namespace {
// A hand-made order file: the synchronisation tests drop it in the work folder as an unsent order
// and check that the office receives it under exactly this name.
const QString order = QStringLiteral("1220090000.001");

// The text of an open message box, empty when none is open.
QString boxText(const QString &name) {
    // An empty string means openBox found no box, so a test can compare with QString() to assert
    // that no alert was left open.
    QMessageBox *box = openBox(name);
    return box ? box->text() : QString();
}

// Only plain files, sorted by name, so a comparison with a list does not depend on the order the
// folder lists them.
QStringList filesIn(const QString &folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}
} // namespace

// init builds a fresh installation, office and window for each test, and cleanup tears them down.
// device_ is a member, so the device's time zone holds for the whole test object and is restored
// only when it is destroyed, after every test.
class TestExchangeUi : public QObject {
    Q_OBJECT
    // A device two hours east of the office.
    const TimeZoneScope device_{"Asia/Yekaterinburg"};
    // cleanup resets these three explicitly: window first, then office, then installation files,
    // so nothing outlives what it uses.
    std::unique_ptr<DemoInstallation> demo_;
    std::unique_ptr<ScriptServer> office_;
    std::unique_ptr<Tmain> w_;

    // The office's published tree lives under the installation's docs folder at office/; an empty
    // path gives that tree's root, which the FTP server serves.
    QString officePath(const QString &path) const {
        return demo_->docs.filePath(QStringLiteral("office/") + path);
    }
    // findChild searches recursively by object name and returns null when nothing matches.
    template <typename T> T *find(const QString &name) { return w_->findChild<T *>(name); }
    GoodsListModel &model() { return w_->order().model; }

private slots:
    // The order of steps matters: the office's port is known only after startFtp, so the settings
    // that name it are written after the server starts, and the window opens last so it reads
    // those settings.
    void init() {
        demo_ = std::make_unique<DemoInstallation>();
        QVERIFY(demo_->generate());
        // The environment variable overrides the source folder compiled into the test, so a built
        // test can run against sources elsewhere.
        const QString sources =
            qEnvironmentVariable("KAVRIO_SOURCE_DIR", QStringLiteral(KAVRIO_TEST_SOURCE_DIR));
        QProcess layout;
        layout.start(QStringLiteral("/usr/bin/python3"),
                     {QDir(sources).filePath(QStringLiteral("tools/demo/office.py")),
                      QStringLiteral("layout"), QStringLiteral("--root"), officePath(QString()),
                      QStringLiteral("--references"), demo_->work});
        // The layout script gets 30 s, and a nonzero exit fails the test before any server starts.
        QVERIFY(layout.waitForFinished(30000) && layout.exitCode() == 0);
        // The office published its references at 07:36:52 UTC.
        for (const QString &name : {QStringLiteral("spr_tov.txt"), QStringLiteral("spr_kl.txt")}) {
            QFile file(officePath(QStringLiteral("download/") + name));
            QVERIFY(file.open(QIODevice::ReadWrite));
            // A fixed modification time gives the synchronisation label a known value: 07:36:52
            // UTC is shown as 12:36:52 in the device's zone (UTC+5), which
            // synchroniseFetchesTheReferences checks.
            QVERIFY(file.setFileTime(QDateTime(QDate(2021, 12, 20), QTime(7, 36, 52), Qt::UTC),
                                     QFileDevice::FileModificationTime));
        }

        office_ = std::make_unique<ScriptServer>();
        // On failure the server's own error text becomes the failure message.
        QVERIFY2(office_->startFtp(officePath(QString()), QStringLiteral("demo"), QStringLiteral("demo")),
                 qPrintable(office_->error()));
        // The office's port stands in for the standard FTP port; the setting names it for the probe.
        qputenv("KAVRIO_FTP_PORT", QByteArray::number(office_->port()));
        QVERIFY(demo_->writeSettings(
            demo_->work,
            {QStringLiteral("Авто отправка FTP=Да"),
             QStringLiteral("Адрес FTP=127.0.0.1:%1").arg(office_->port()), QStringLiteral("Login FTP=demo"),
             QStringLiteral("Passw FTP=demo"), QStringLiteral("Upload FTP=upload"),
             QStringLiteral("DownLoad FTP=download"), QStringLiteral("Принимать ZIP файлы=Да")},
            {QStringLiteral("[KVBrowse]"), QStringLiteral("CheckKlavaVisible=Да")}));
        // The double parentheses let the assignment stand as the condition; a null window fails
        // init.
        QVERIFY((w_ = DemoInstallation::open()));
    }
    // Unsetting the port keeps a later init from inheriting this test's server port.
    void cleanup() {
        w_.reset();
        office_.reset();
        demo_.reset();
        qunsetenv("KAVRIO_FTP_PORT");
    }

    // A full placing: first client by the down key, the first goods row tapped, quantity 3 on the
    // keypad, OK, then Yes to the question, after which the order must already be on the office's
    // side.
    void placedOrderIsSentAtOnce() {
        w_->selectTab(ControlNames::TabZaiav);
        w_->jobs().drain();
        // The references must be loaded before placing, or the lists below would be empty.
        QVERIFY(w_->state().allZagruz);
        QTest::keyClick(find<QComboBox>(ControlNames::ComboKlients), Qt::Key_Down);
        auto *list = find<GoodsListView>(ControlNames::ListTov);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model().index(0)).center());
        // Polled because the selection may land only after queued events are processed.
        QTRY_COMPARE(model().selectedRow(), 0);
        QTest::mouseClick(find<PanelCalc>(ControlNames::PanelCalc)->key(QStringLiteral("3")), Qt::LeftButton);
        QTest::mouseClick(find<QPushButton>(ControlNames::ButtOK), Qt::LeftButton);
        QMessageBox *box = nullptr;
        // QTRY_VERIFY polls until the question box opens or its timeout passes.
        QTRY_VERIFY((box = openBox(WidgetNames::QuestionBox)));
        box->button(QMessageBox::Yes)->click();
        w_->jobs().drain();

        QCOMPARE(boxText(WidgetNames::AlertBox), QString());
        const QStringList sent = filesIn(officePath(QStringLiteral("upload")));
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().endsWith(QStringLiteral(".001")));
        // Nothing with .001 may stay in the work folder once sent; the copy lives only in the
        // reserve folder checked next.
        QVERIFY(filesIn(demo_->work).filter(QStringLiteral(".001")).isEmpty());
        QVERIFY(QFile::exists(joinPath(joinPath(demo_->work, w_->state().pReservMail), sent.first())));
        w_->selectTab(ControlNames::TabMain);
        QVERIFY(find<QLabel>(ControlNames::LabelInfoSinhr)
                    ->text()
                    .startsWith(QStringLiteral("Заявки сегодня: 1 (неотправ.): 0")));
    }

    // "Обновить" with an order open: the references are loaded again under it, and the order is on
    // the screen afterwards, told, whole and ready to be placed once.
    void orderOpenAcrossSynchronisation() {
        w_->selectTab(ControlNames::TabZaiav);
        w_->jobs().drain();
        QTest::keyClick(find<QComboBox>(ControlNames::ComboKlients), Qt::Key_Down);
        auto *list = find<GoodsListView>(ControlNames::ListTov);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model().index(0)).center());
        QTRY_COMPARE(model().selectedRow(), 0);
        // The goods code is taken before synchronising, since the references are loaded again
        // under the open order.
        const QString code = model().row(0).shifr_r;
        QTest::mouseClick(find<PanelCalc>(ControlNames::PanelCalc)->key(QStringLiteral("7")), Qt::LeftButton);
        const QString client = w_->state().N_KLAll;
        w_->selectTab(ControlNames::TabMain);
        QTest::mouseClick(find<QPushButton>(ControlNames::ButtonSinchr), Qt::LeftButton);
        w_->jobs().drain();
        QTRY_VERIFY(boxText(WidgetNames::AlertBox)
                        .contains(QStringLiteral("Восстановлена незавершенная заявка: строк 1.")));
        // The restored-order notice must be dismissed before the tab's state is read and the order
        // placed.
        openBox(WidgetNames::AlertBox)->button(QMessageBox::Ok)->click();
        const AppState &s = w_->state();
        // The state still reports the client box as enabled while the widget itself is off, so the
        // restored order keeps its client.
        QVERIFY(s.comboKlient_Enabled);
        QCOMPARE(s.N_KLAll, client);
        QVERIFY(!find<QComboBox>(ControlNames::ComboKlients)->isEnabled());
        for (const QString &name : {ControlNames::ButtOK, ControlNames::ButtonCancelZaia})
            QVERIFY2(find<QPushButton>(name)->isEnabled(), qPrintable(name));

        w_->selectTab(ControlNames::TabZaiav);
        QTest::mouseClick(find<QPushButton>(ControlNames::ButtOK), Qt::LeftButton);
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = openBox(WidgetNames::QuestionBox)));
        box->button(QMessageBox::Yes)->click();
        w_->jobs().drain();
        const QStringList sent = filesIn(officePath(QStringLiteral("upload")));
        QCOMPARE(sent.size(), 1);
        QStringList lines;
        QVERIFY(readTextLines(officePath(QStringLiteral("upload/") + sent.first()), &lines).ok());
        // Two lines: a header and the single goods line, which must start with the remembered code
        // and end with the keypad's quantity as ";7;".
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.last().startsWith(code + QLatin1Char(';')) &&
                     lines.last().endsWith(QStringLiteral(";7;")),
                 qPrintable(lines.last()));
    }

    // The stock check, the delivery date and the note on: one press downloads the references
    // once, however many times the stages run the order button again.
    void threeStagePlacingDownloadsOnce() {
        const int port = office_->port();
        const QString log = demo_->docs.filePath(QStringLiteral("commands.log"));
        // The assignment destroys the old server before startFtp runs, so the new one can take the
        // same port the settings name, this time writing a command log.
        office_ = std::make_unique<ScriptServer>();
        QVERIFY2(office_->startFtp(
                     officePath(QString()), QStringLiteral("demo"), QStringLiteral("demo"),
                     {QStringLiteral("--port"), QString::number(port), QStringLiteral("--log"), log}),
                 qPrintable(office_->error()));
        w_->selectTab(ControlNames::TabZaiav);
        w_->jobs().drain();
        AppState &s = w_->state();
        // All three stages on: stock check, delivery date and note, each running the order button
        // again.
        s.OstTovBeforeOforml = s.KeySelectDataZakaz = s.KeyPrimZakaz = true;
        QTest::keyClick(find<QComboBox>(ControlNames::ComboKlients), Qt::Key_Down);
        auto *list = find<GoodsListView>(ControlNames::ListTov);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model().index(0)).center());
        QTRY_COMPARE(model().selectedRow(), 0);
        QTest::mouseClick(find<PanelCalc>(ControlNames::PanelCalc)->key(QStringLiteral("1")), Qt::LeftButton);
        QTest::mouseClick(find<QPushButton>(ControlNames::ButtOK), Qt::LeftButton);
        const auto answerYes = [] {
            QMessageBox *box = nullptr;
            // Up to 20 s, as the stock check may download from the office before the question
            // appears.
            QTRY_VERIFY_WITH_TIMEOUT((box = openBox(WidgetNames::QuestionBox)), 20000);
            box->button(QMessageBox::Yes)->click();
        };
        answerYes(); // the date
        QTRY_VERIFY(w_->dialogForm() && w_->stages().dialogs.FUni()->VidForm == UniModes::SelectDate);
        w_->stages().dialogs.ButtonOkClick();
        answerYes(); // the note
        QTRY_VERIFY(w_->dialogForm() && w_->stages().dialogs.FUni()->VidForm == UniModes::Note);
        w_->stages().dialogs.ButtonOkClick();
        answerYes(); // "оформить заявку?"
        w_->jobs().drain();

        QCOMPARE(boxText(WidgetNames::AlertBox), QString());
        QCOMPARE(filesIn(officePath(QStringLiteral("upload"))).size(), 1);
        QFile commands(log);
        QVERIFY(commands.open(QIODevice::ReadOnly));
        // Only retrieval commands count; exactly one RETR of spr.zip proves that the repeated
        // stages did not download again.
        const QStringList retrieved = QString::fromUtf8(commands.readAll())
                                          .split(QLatin1Char('\n'))
                                          .filter(QRegularExpression(QStringLiteral("^RETR ")));
        QCOMPARE(retrieved, QStringList{QStringLiteral("RETR spr.zip")});
    }

    void synchroniseFetchesTheReferences() {
        QVERIFY(writeTextLines(joinPath(demo_->work, order),
                               {QStringLiteral("@1;авто|"), QStringLiteral("A;1;1;")}));
        QVERIFY(QFile::remove(joinPath(demo_->work, QStringLiteral("spr_kl.txt"))));
        auto *button = find<QPushButton>(ControlNames::ButtonSinchr);
        QTest::mouseClick(button, Qt::LeftButton);
        // Off at once, so a second tap cannot start another synchronisation.
        QVERIFY(!button->isEnabled());
        w_->jobs().drain();

        QCOMPARE(boxText(WidgetNames::AlertBox), QString());
        QVERIFY(button->isEnabled());
        // The office must hold exactly the hand-made order, under the same name.
        QCOMPARE(filesIn(officePath(QStringLiteral("upload"))), QStringList{order});
        // The references' time of 07:36:52 UTC read in the device's zone (UTC+5).
        const QString shown = QStringLiteral("12:36:52 20.12.2021");
        QCOMPARE(find<QLabel>(ControlNames::LabelSinchr)->text(), shown);
        QCOMPARE(find<QLabel>(ControlNames::LabelGlavnInfo)->text(),
                 QStringLiteral("данные загружены успешно"));
        // The clients came back with spr.zip.
        QVERIFY(QFile::exists(joinPath(demo_->work, QStringLiteral("spr_kl.txt"))));
        QVERIFY(w_->state().allZagruz);

        // Started again, the button shows the time of the references on the device.
        w_.reset();
        // A reopened window reads the references' time from the device, with no synchronisation
        // run, and must show the same text.
        QVERIFY((w_ = DemoInstallation::open()));
        QCOMPARE(find<QLabel>(ControlNames::LabelSinchr)->text(), shown);
    }

    // An office that answers slowly: the busy indicator stands above every tab and turns for as
    // long as the synchronisation runs, and goes when it ends.
    void busyIndicatorTurnsWhileSynchronising() {
        const int port = office_->port();
        office_ = std::make_unique<ScriptServer>();
        // Same port, but the server is started with a 50 ms delay option so the exchange stays
        // busy long enough to sample.
        QVERIFY2(office_->startFtp(officePath(QString()), QStringLiteral("demo"), QStringLiteral("demo"),
                                   {QStringLiteral("--port"), QString::number(port),
                                    QStringLiteral("--delay-ms"), QStringLiteral("50")}),
                 qPrintable(office_->error()));
        auto *indicator = find<QWidget>(ControlNames::AniIndicMain);
        QVERIFY(indicator);
        QVERIFY(!indicator->isVisible());
        // The indicator is at least a finger's height, as touch_audit uses 48 px.
        QVERIFY(indicator->height() >= 48);

        int samples = 0;
        int shown = 0;
        bool turned = false;
        QImage firstFrame;
        QTimer sampler;
        sampler.setInterval(20);
        // Samples count only while the exchange reports busy, so the tallies cover the
        // synchronisation alone.
        connect(&sampler, &QTimer::timeout, this, [&] {
            if (!w_->exchange().isBusy())
                return;
            // The agent looks at another tab meanwhile.
            if (++samples == 3)
                w_->selectTab(ControlNames::TabRep);
            if (indicator->isVisible())
                ++shown;
            // Any frame differing from the first counts as turning; a frozen indicator would match
            // every time.
            const QImage frame = indicator->grab().toImage();
            if (firstFrame.isNull())
                firstFrame = frame;
            else if (frame != firstFrame)
                turned = true;
        });
        sampler.start();
        QTest::mouseClick(find<QPushButton>(ControlNames::ButtonSinchr), Qt::LeftButton);
        w_->jobs().drain();
        sampler.stop();

        QCOMPARE(boxText(WidgetNames::AlertBox), QString());
        QCOMPARE(find<QLabel>(ControlNames::LabelGlavnInfo)->text(),
                 QStringLiteral("данные загружены успешно"));
        QVERIFY2(samples >= 3, qPrintable(QString::number(samples)));
        // Visible at every busy sample, including those taken after the switch to the reports tab.
        QCOMPARE(shown, samples);
        QVERIFY(turned);
        QVERIFY(!indicator->isVisible());
    }

    // A step that throws half-way (here loading the fetched references) leaves the screen as a
    // finished synchronisation does: indicator gone, "Обновить" back, the reason on the status line.
    void synchronisationThatThrowsRestoresTheScreen() {
        // The loading step is replaced by one that throws, to check that the screen is restored on
        // the exception path.
        w_->operations().ZapolnProgZaiav = [] { throw std::runtime_error("диск недоступен"); };
        auto *button = find<QPushButton>(ControlNames::ButtonSinchr);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!button->isEnabled());
        w_->jobs().drain();

        QMessageBox *alert = nullptr;
        QTRY_VERIFY((alert = openBox(WidgetNames::AlertBox)));
        QVERIFY2(alert->text().contains(QStringLiteral("диск недоступен")), qPrintable(alert->text()));
        QVERIFY(button->isEnabled());
        // Checked twice: hidden in the window's view state and as a real widget.
        QVERIFY(!w_->state().view.isVisible(ControlNames::AniIndicMain));
        QVERIFY(!find<QWidget>(ControlNames::AniIndicMain)->isVisible());
        QVERIFY(
            find<QLabel>(ControlNames::LabelGlavnInfo)->text().contains(QStringLiteral("диск недоступен")));
        QVERIFY(!w_->exchange().isBusy());
    }

    void synchroniseWithTheOfficeDown() {
        QVERIFY(writeTextLines(joinPath(demo_->work, order),
                               {QStringLiteral("@1;авто|"), QStringLiteral("A;1;1;")}));
        // The port is kept before stopping, since the alert must name it.
        const int port = office_->port();
        office_->stop();
        auto *button = find<QPushButton>(ControlNames::ButtonSinchr);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!button->isEnabled());
        w_->jobs().drain();

        QMessageBox *alert = nullptr;
        QTRY_VERIFY((alert = openBox(WidgetNames::AlertBox)));
        QCOMPARE(alert->text(), QStringLiteral("Ошибка соединения с сервером! 127.0.0.1:%1").arg(port));
        // A failed connection leaves the order in the work folder, counted as unsent on the main
        // tab.
        QVERIFY(QFile::exists(joinPath(demo_->work, order)));
        QVERIFY(button->isEnabled());
        QVERIFY(!w_->state().view.isVisible(ControlNames::AniIndicMain));
        QVERIFY(
            find<QLabel>(ControlNames::LabelInfoSinhr)->text().contains(QStringLiteral("(неотправ.): 1")));
    }

    // A payment of part of a document goes to the office at once; the archive copy stays and the
    // document is offered with what is left.
    void paymentIsSentAtOnce() {
        w_->selectTab(ControlNames::TabOpl);
        w_->jobs().drain();
        AppState &state = w_->state();
        int client = -1;
        // The first client whose amount, parsed from field 1 of the first '|' part of field 1 of
        // its reference entry, exceeds 100 in money units (100 * MoneyScale), so paying 100 leaves
        // something over.
        for (int i = 0; i < state.ar_sprKl.size() && client < 0; ++i)
            if (amountToPayValue(kvSplit(kvSplit(state.ar_sprKl.at(i)[1], QLatin1Char('|'), 0),
                                         QLatin1Char(';'), 1)) > 100 * MoneyScale)
                client = i;
        QVERIFY(client >= 0);
        state.ComboMoney_klient.setCurrentIndex(client);
        // The document's entry is taken before paying, to compare against what is offered
        // afterwards.
        const QString document = w_->payment().entryOf(1);
        state.ComboPrivMoney.setCurrentIndex(1);
        // Calls the popup's close handler directly, as choosing an item in the list would.
        w_->payment().ComboPrivMoneyClosePopup();
        state.view.setText(ControlNames::EditMoney_summa, QStringLiteral("100"));
        QTest::mouseClick(find<QPushButton>(DialogNames::button_money_ok), Qt::LeftButton);
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = openQuestion()));
        box->button(QMessageBox::Yes)->click();
        // The payment is written in the background; waiting for it to finish before draining lets
        // the send job see the file.
        QTRY_VERIFY(!w_->paymentWriter().running());
        w_->jobs().drain();

        const QStringList sent = filesIn(officePath(QStringLiteral("upload")));
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().startsWith(QLatin1Char('K')) && sent.first().endsWith(QStringLiteral(".001")));
        QVERIFY(!QFile::exists(joinPath(demo_->work, sent.first())));
        QVERIFY(QFile::exists(joinPath(joinPath(demo_->work, state.pReservMail), sent.first())));
        const DebtEntry doc = parseDebtEntry(document);
        // The expected entry is the old one with its amount moved by 100 * MoneyScale through
        // MoneyAdd and formatted with "#.##".
        QCOMPARE(w_->payment().entryOf(1),
                 withAmount(document, FormatMoney(QStringLiteral("#.##"),
                                                  MoneyAdd(StrToMoney(doc.amount), 100 * MoneyScale))));
    }
};

// QTEST_MAIN creates the application and runs every private slot in order, with init before and
// cleanup after each one.
QTEST_MAIN(TestExchangeUi)
#include "test_exchange_ui.moc"
