// An order's life under a real finger: the main window on an X server (Xvfb), tapped and keyed
// through xdotool. The placing's questions on every press, a quantity longer than a row holds, the
// basket's total after a deletion, a cancelled restored order, an order kept across "Обновить",
// and a program killed right after "Да": placed once, never twice, never lost.
// A picture of the window after each case is kept in $KAVRIO_REAL_INPUT_SHOTS when set.
#include "app_style.h"
#include "control_names.h"
#include "demo_installation.h"
#include "dialog_form_window.h"
#include "dialog_list_delegate.h"
#include "dialog_names.h"
#include "goods_list_model.h"
#include "goods_list_view.h"
#include "keypad_strip.h"
#include "money.h"
#include "named_widget.h"
#include "order_line.h"
#include "order_lines.h"
#include "real_finger.h"
#include "script_server.h"
#include "widget_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <csignal>

using namespace RealFinger;

namespace {
// Set in the child run of this test that places an order and is killed.
const char *const ChildMark = "KAVRIO_REAL_INPUT_CHILD";
const QString OrderCode = QStringLiteral("001"); // the demo installation's "Код"
const QString RestoredText = QStringLiteral("Восстановлена незавершенная заявка");

// Orders leave from their own files in the outbox.
const QStringList OutboxKeys{QStringLiteral("Авто отправка FTP=Да"),
                             QStringLiteral("Не отправлять заявку сразу=Да")};

// The order files waiting in the outbox of the work folder.
QStringList outbox(const QString &work) {
    return QDir(work).entryList({QStringLiteral("*.") + OrderCode}, QDir::Files);
}

// The goods lines of an order file.
QStringList orderLines(const QString &path) {
    QStringList lines;
    if (!readTextLines(path, &lines).ok() || lines.isEmpty())
        return {};
    return lines.mid(1);
}
} // namespace

class TestRealInputOrderUi : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoInstallation> demo_;
    std::unique_ptr<Tmain> w_;

    template <typename T = QWidget> T *find(const QString &name) { return namedChild<T>(w_.get(), name); }
    GoodsListView *list() { return find<GoodsListView>(ControlNames::ListTov); }
    GoodsListModel &model() { return w_->order().model; }

    void openOrderTab() { QVERIFY(RealFinger::openOrderTab(&w_)); }
    void chooseClient() {
        QTest::keyClick(find<QComboBox>(ControlNames::ComboKlients), Qt::Key_Down);
        settle(100);
    }
    void tapRow(int row) {
        list()->scrollTo(model().index(row));
        settle(100);
        const QRect rect = list()->visualRect(model().index(row));
        QCOMPARE(tapScreen(list()->viewport()->mapToGlobal(rect.center())), QString());
        QTRY_COMPARE(model().selectedRow(), row);
    }
    void tapKeys(const QString &keys) {
        for (const QChar c : keys)
            QCOMPARE(tap(find<PanelCalc>(ControlNames::PanelCalc)->key(QString(c))), QString());
        settle(200);
    }
    void tapButton(const QString &name) {
        auto *button = find<QPushButton>(name);
        QVERIFY2(button->isEnabled(), qPrintable(name));
        QCOMPARE(tap(button), QString());
    }
    // The dialog form on screen in that mode, once it is there.
    TFUni *waitForForm(const QString &mode) {
        for (int i = 0; i < 200; ++i) {
            TFUni *form = w_->dialogForm();
            if (form && form->isVisible() && form->form().VidForm == mode) {
                settle(200);
                return form;
            }
            QTest::qWait(25);
        }
        return nullptr;
    }
    // Taps the answer to the question with that text.
    void answerQuestion(const QString &text, QMessageBox::StandardButton button) {
        QMessageBox *box = waitForBox(WidgetNames::QuestionBox, text);
        QVERIFY2(box, qPrintable(QStringLiteral("no question \"%1\"; open: \"%2\"")
                                     .arg(text, openQuestion() ? openQuestion()->text() : QString())));
        const QPointer<QMessageBox> answered(box);
        QCOMPARE(answer(box, button), QString());
        QTRY_VERIFY(!answered || !answered->isVisible());
    }
    void closeAlert(const QString &text) {
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = openBox(WidgetNames::AlertBox)));
        QVERIFY2(box->text().contains(text), qPrintable(box->text()));
        const QPointer<QMessageBox> closed(box);
        QCOMPARE(answer(box, QMessageBox::Ok), QString());
        QTRY_VERIFY(!closed || !closed->isVisible());
    }
    // The goods line an order file holds for that row.
    QString fileLine(int row) {
        const GoodsRow &r = model().row(row);
        return r.shifr_r + QLatin1Char(';') + MoneyToStr(StrToMoney(r.cena)) + QLatin1Char(';') + r.zaiav +
               QLatin1Char(';');
    }
    // Places the order on screen by taps, with no date and no note asked.
    void placeByTaps() {
        tapButton(ControlNames::ButtOK);
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = openQuestion()));
        QVERIFY2(box->text().endsWith(QStringLiteral("оформить заявку?")), qPrintable(box->text()));
        const QPointer<QMessageBox> answered(box);
        QCOMPARE(answer(box, QMessageBox::Yes), QString());
        QTRY_VERIFY(!answered || !answered->isVisible());
        w_->jobs().drain();
        settle();
    }

private slots:
    void initTestCase() {
        if (isChildRun())
            return;
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server: ctest runs this test under xvfb-run");
        applyTouchStyle(*qApp);
    }
    void init() {
        if (isChildRun())
            return;
        demo_ = std::make_unique<DemoInstallation>();
        QVERIFY(demo_->generate());
    }
    void cleanup() {
        const QString shots = qEnvironmentVariable("KAVRIO_REAL_INPUT_SHOTS");
        if (w_ && !shots.isEmpty() && QDir().mkpath(shots))
            w_->grab().save(QDir(shots).filePath(
                (QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('_') +
                 QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))) +
                QStringLiteral(".png")));
        w_.reset();
        demo_.reset();
    }

    // Each press of "Оформить" asks in the same order, the date first, whatever the last press
    // left: the date question escaped with the keyboard, the note's dialog closed, the date's
    // dialog escaped.
    void placingAsksItsQuestionsOnEveryPress() {
        QVERIFY(
            demo_->writeSettings(demo_->work,
                                 OutboxKeys + QStringList{QStringLiteral("Выбирать дату заказа=Да"),
                                                          QStringLiteral("Добавить примечание к заказу=Да")},
                                 {QStringLiteral("[KVBrowse]"), QStringLiteral("CheckKlavaVisible=Да")}));
        openOrderTab();
        chooseClient();
        tapRow(0);
        tapKeys(QStringLiteral("3"));
        const QString selectDate = QStringLiteral("Выбрать дату заказа(доставки)?");
        const QString createNote = QStringLiteral("Создать примечание к заказу ?");

        tapButton(ControlNames::ButtOK);
        QMessageBox *question = waitForBox(WidgetNames::QuestionBox, selectDate);
        QVERIFY(question && QTest::qWaitForWindowExposed(question));
        QCOMPARE(pressKey(question, QStringLiteral("Escape")), QString());
        answerQuestion(createNote, QMessageBox::Yes);
        TFUni *note = waitForForm(UniModes::Note);
        QVERIFY(note);
        QCOMPARE(tap(namedChild<QPushButton>(note, WidgetNames::ButtonCloseFUni)), QString());
        QTRY_COMPARE(w_->dialogForm(), nullptr);

        tapButton(ControlNames::ButtOK);
        answerQuestion(selectDate, QMessageBox::Yes);
        TFUni *date = waitForForm(UniModes::SelectDate);
        QVERIFY(date);
        QCOMPARE(pressKey(date, QStringLiteral("Escape")), QString());

        QTRY_COMPARE(w_->dialogForm(), nullptr);

        tapButton(ControlNames::ButtOK);
        answerQuestion(selectDate, QMessageBox::No);
        answerQuestion(createNote, QMessageBox::No);
        answerQuestion(QStringLiteral("\r\nоформить заявку?"), QMessageBox::Yes);
        w_->jobs().drain();
        QTRY_COMPARE(outbox(demo_->work).size(), 1);
        QCOMPARE(orderLines(joinPath(demo_->work, outbox(demo_->work).first())).size(), 1);
    }

    // A quantity longer than a row holds stops at the row's last digit, and the row, the total and
    // the order file say the same; a basket line deleted leaves the basket's total right at once.
    void numbersAgreeOnTheRowTheBasketAndTheFile() {
        QVERIFY(demo_->writeSettings(demo_->work, OutboxKeys,
                                     {QStringLiteral("[KVBrowse]"), QStringLiteral("CheckKlavaVisible=Да")}));
        openOrderTab();
        chooseClient();
        tapRow(0);
        tapKeys(QString(MaxQuantityDigits + 6, QLatin1Char('1')));
        QCOMPARE(model().row(0).zaiav, QString(MaxQuantityDigits, QLatin1Char('1')));
        const QString kept = fileLine(0);
        tapRow(1);
        tapKeys(QStringLiteral("2"));
        tapRow(2);
        tapKeys(QStringLiteral("5"));

        tapButton(ControlNames::ButtonViewDoc);
        TFUni *basket = waitForForm(UniModes::Basket);
        QVERIFY(basket);
        auto *lines = namedChild<QListView>(basket, DialogNames::ListViewAll);
        auto *total = namedChild<QLabel>(basket, DialogNames::LabelSummaKorzin);
        const QString before = total->text();
        // Deletes the basket's lines other than the long one, each by its own delete button.
        for (int row = lines->model()->rowCount() - 1; row >= 0; --row) {
            const QModelIndex index = lines->model()->index(row, 0);
            if (index.data(UniListModel::ValuesRole).toMap().value(QStringLiteral("shifr_r")) ==
                model().row(0).shifr_r)
                continue;
            const QRect button = UniListDelegate::deleteButtonRect(lines->visualRect(index));
            QCOMPARE(tapScreen(lines->viewport()->mapToGlobal(button.center())), QString());
            settle();
        }
        QCOMPARE(lines->model()->rowCount(), 1);
        const Money longLine = MoneyMul(StrToMoney(model().row(0).zaiav), StrToMoney(model().row(0).cena));
        QVERIFY2(total->text().startsWith(FormatMoney(QStringLiteral("0.00"), longLine)),
                 qPrintable(total->text() + QStringLiteral(" was ") + before));
        QCOMPARE(tap(namedChild<QPushButton>(basket, DialogNames::ButtonOk)), QString());
        QTRY_COMPARE(w_->dialogForm(), nullptr);
        QCOMPARE(w_->state().SummaZaiavka, longLine);
        QVERIFY2(find<QLabel>(ControlNames::labelFullName)->text().endsWith(orderTotalText(longLine)),
                 qPrintable(find<QLabel>(ControlNames::labelFullName)->text()));

        placeByTaps();
        const QStringList sent = outbox(demo_->work);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(orderLines(joinPath(demo_->work, sent.first())), QStringList{kept});
        // Nothing left to place, and "Оформить" shows it.
        QVERIFY(!find<QPushButton>(ControlNames::ButtOK)->isEnabled());
    }

    // A restored order, cancelled, leaves the tab as a new order finds it: the group list, the
    // group box to choose, nothing to place or cancel.
    void cancelledRestoredOrderLeavesANewOrder() {
        QVERIFY(demo_->writeSettings(demo_->work, OutboxKeys,
                                     {QStringLiteral("[KVBrowse]"), QStringLiteral("CheckKlavaVisible=Да")}));
        openOrderTab();
        chooseClient();
        tapRow(0);
        tapKeys(QStringLiteral("4"));
        // Seen in the basket when the program ends: the restored order comes back in it.
        auto *basketSwitch = find<QCheckBox>(ControlNames::SwitchAllSklad);
        QCOMPARE(tap(basketSwitch), QString());
        QTRY_VERIFY(basketSwitch->isChecked());
        w_.reset();

        openOrderTab();
        closeAlert(RestoredText);
        QTRY_COMPARE(w_->state().SummaZaiavka > 0, true);
        tapButton(ControlNames::ButtonCancelZaia);
        answerQuestion(QStringLiteral("Вы действительно хотите отменить заявку?"), QMessageBox::Yes);
        settle();
        QVERIFY(!find<QCheckBox>(ControlNames::SwitchAllSklad)->isChecked());
        QVERIFY(find<QComboBox>(ControlNames::ComboGrTov)->isEnabled());
        for (const QString &name : {ControlNames::ButtonCancelZaia, ControlNames::ButtonViewDoc,
                                    ControlNames::ButtonSummaInfo, ControlNames::ButtOK})
            QVERIFY2(!find<QPushButton>(name)->isEnabled(), qPrintable(name));
        for (int row = 0; row < model().count(); ++row)
            QVERIFY(model().row(row).zaiav.isEmpty());
    }

    // "Обновить" with an order open: the references come again from the office, and the order
    // is on screen after it, to be placed once.
    void orderKeptAcrossObnovit() {
        const QString office = demo_->docs.filePath(QStringLiteral("office"));
        QProcess layout;
        layout.start(
            QStringLiteral("/usr/bin/python3"),
            {QDir(QStringLiteral(KAVRIO_TEST_SOURCE_DIR)).filePath(QStringLiteral("tools/demo/office.py")),
             QStringLiteral("layout"), QStringLiteral("--root"), office, QStringLiteral("--references"),
             demo_->work});
        QVERIFY(layout.waitForFinished(30000) && layout.exitCode() == 0);
        ScriptServer server;
        QVERIFY2(server.startFtp(office, QStringLiteral("demo"), QStringLiteral("demo")),
                 qPrintable(server.error()));
        qputenv("KAVRIO_FTP_PORT", QByteArray::number(server.port()));
        QVERIFY(demo_->writeSettings(
            demo_->work,
            {QStringLiteral("Авто отправка FTP=Да"),
             QStringLiteral("Адрес FTP=127.0.0.1:%1").arg(server.port()), QStringLiteral("Login FTP=demo"),
             QStringLiteral("Passw FTP=demo"), QStringLiteral("Upload FTP=upload"),
             QStringLiteral("DownLoad FTP=download"), QStringLiteral("Принимать ZIP файлы=Нет")},
            {QStringLiteral("[KVBrowse]"), QStringLiteral("CheckKlavaVisible=Да"),
             QStringLiteral("CheckZagolVisible=Да")}));
        openOrderTab();
        chooseClient();
        tapRow(1);
        tapKeys(QStringLiteral("7"));
        const QString typed = fileLine(1);

        QTabBar *tabs = w_->tabs()->tabBar();
        QVERIFY(tabs->isVisible());
        int mainTab = 0;
        while (mainTab < tabs->count() && tabs->tabText(mainTab) != QStringLiteral("Основное"))
            ++mainTab;
        QCOMPARE(tapScreen(tabs->mapToGlobal(tabs->tabRect(mainTab).center())), QString());
        settle();
        QTRY_VERIFY(find(ControlNames::ButtonSinchr)->isVisible());
        settle();
        tapButton(ControlNames::ButtonSinchr);
        QTRY_VERIFY_WITH_TIMEOUT(openBox(WidgetNames::AlertBox), 20000);
        closeAlert(RestoredText);
        w_->selectTab(ControlNames::TabZaiav);
        w_->jobs().drain();
        settle();
        // Brought back, the order shows in the basket: its one line with what was typed.
        QCOMPARE(model().count(), 1);
        QCOMPARE(fileLine(0), typed);

        placeByTaps();
        const QString upload = joinPath(office, QStringLiteral("upload"));
        QStringList sent;
        QTRY_COMPARE((sent = QDir(upload).entryList(QDir::Files)).size(), 1);
        QCOMPARE(orderLines(joinPath(upload, sent.first())), QStringList{typed});
        qunsetenv("KAVRIO_FTP_PORT");
    }

    // Killed (kill -9) a moment after the finger taps "Да": started again, the order is either
    // placed once or brought back to be placed, never both and never neither. The moments range
    // from before the tap is taken in to after the order's file is written.
    void killRightAfterYesPlacesOnce_data() {
        QTest::addColumn<int>("delayMs");
        for (int delay : {0, 15, 40, 80, 150, 400})
            QTest::addRow("%d ms", delay) << delay;
    }
    void killRightAfterYesPlacesOnce() {
        QFETCH(int, delayMs);
        QVERIFY(demo_->writeSettings(demo_->work, OutboxKeys,
                                     {QStringLiteral("[KVBrowse]"), QStringLiteral("CheckKlavaVisible=Да")}));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildMark), QString::number(delayMs));
        env.insert(QStringLiteral("KAVRIO_DOCUMENTS"), demo_->docs.path());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("placeAndBeKilled")});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForFinished(60000));
        const QByteArray said = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::CrashExit || said.contains("placed, not killed"),
                 said.right(800).constData());
        const qsizetype at = said.indexOf("typed ");
        QVERIFY2(at >= 0, said.right(800).constData());
        const QString typed = QString::fromUtf8(said.mid(at + 6, said.indexOf('\n', at) - at - 6)).trimmed();

        openOrderTab();
        const bool restored =
            openBox(WidgetNames::AlertBox) && openBox(WidgetNames::AlertBox)->text().contains(RestoredText);
        QStringList sent = outbox(demo_->work);
        qInfo() << (restored ? "brought back to be placed" : "placed before the kill");
        QVERIFY2(sent.size() + (restored ? 1 : 0) == 1,
                 qPrintable(QStringLiteral("%1 order files, restored: %2").arg(sent.size()).arg(restored)));
        if (restored) {
            closeAlert(RestoredText);
            placeByTaps();
            sent = outbox(demo_->work);
            QCOMPARE(sent.size(), 1);
        }
        QCOMPARE(orderLines(joinPath(demo_->work, sent.first())), QStringList{typed});
    }

    // In the child only: types an order by taps, taps "Оформить" and "Да", and is killed by
    // itself the given moment after the tap.
    void placeAndBeKilled() {
        if (!isChildRun())
            QSKIP("runs only in the program that is killed");
        applyTouchStyle(*qApp);
        const int delayMs = qEnvironmentVariableIntValue(ChildMark);
        openOrderTab();
        chooseClient();
        tapRow(0);
        tapKeys(QStringLiteral("6"));
        std::printf("typed %s\n", qPrintable(fileLine(0)));
        std::fflush(stdout);
        tapButton(ControlNames::ButtOK);
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = openQuestion()));
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QCOMPARE(tap(box->button(QMessageBox::Yes)), QString());
        QTimer::singleShot(delayMs, [] { std::raise(SIGKILL); });
        QTest::qWait(delayMs + 2000);
        std::printf("placed, not killed\n");
        std::fflush(stdout);
    }

private:
    static bool isChildRun() { return qEnvironmentVariableIsSet(ChildMark); }
};

QTEST_MAIN(TestRealInputOrderUi)
#include "test_real_input_order_ui.moc"
