// The order button's stages on the real main window, offscreen, against the demo office on
// 127.0.0.1: the stock check, the delivery date and note dialogs in the dialog form, the final
// question, and the basket.
#include "control_names.h"
#include "demo_installation.h"
#include "dialog_form_window.h"
#include "dialog_list_delegate.h"
#include "dialog_names.h"
#include "goods_list_model.h"
#include "goods_list_view.h"
#include "keypad_strip.h"
#include "message_boxes.h"
#include "script_server.h"
#include "widget_names.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// Each test gets a fresh set from init: generated demo data, an office tree laid out by the demo
// script and served over FTP on a local port, and the main window opened on the order tab with the
// next client chosen; cleanup tears all of it down.
class TestPlacingUi : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoInstallation> demo_;
    // The FTP server that plays the office; its port reaches the application through the
    // environment variable set in init.
    std::unique_ptr<ScriptServer> office_;
    std::unique_ptr<Tmain> w_;

    // Maps a path under the office root inside the demo documents folder; an empty path gives the
    // root itself, which is where the layout script writes and the FTP server serves.
    QString officePath(const QString &path) const {
        return demo_->docs.filePath(QStringLiteral("office/") + path);
    }
    template <typename T> T *find(const QString &name) { return w_->findChild<T *>(name); }
    GoodsListModel &model() { return w_->order().model; }
    // The row is scrolled into view first, because the tap lands on its visual rectangle's center.
    // The test waits until the model reports the row as selected before typing, so the keys go to
    // that row. Each character must be the caption of a keypad key.
    void tapRowAndType(int row, const QString &keys) {
        auto *list = find<GoodsListView>(ControlNames::ListTov);
        list->scrollTo(model().index(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(model().index(row)).center());
        QTRY_COMPARE(model().selectedRow(), row);
        for (const QChar c : keys)
            QTest::mouseClick(find<PanelCalc>(ControlNames::PanelCalc)->key(QString(c)), Qt::LeftButton);
    }
    // The dialog form on screen in that mode, once it is there.
    TFUni *waitForForm(const QString &mode) {
        for (int i = 0; i < 600; ++i) {
            TFUni *form = w_->dialogForm();
            if (form && form->isVisible() && form->form().VidForm == mode)
                return form;
            QTest::qWait(50);
        }
        return nullptr;
    }
    // Answers the question with that text once it shows.
    bool answer(const QString &text, QMessageBox::StandardButton button) {
        for (int i = 0; i < 600; ++i) {
            QMessageBox *box = openQuestion();
            if (box && box->text() == text) {
                box->button(button)->click();
                return true;
            }
            QTest::qWait(50);
        }
        return false;
    }
    // The button must be on screen and at least 48 pixels high, a finger's size; its name is
    // printed if it is not.
    void press(TFUni *form, const QString &name) {
        auto *button = form->findChild<QPushButton *>(name);
        QVERIFY2(button && button->isVisible() && button->height() >= 48, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }

private slots:
    // The layout script builds the office folders from the demo work folder's references, and must
    // end within 30 seconds with exit code 0 before the server starts on that tree.
    void init() {
        demo_ = std::make_unique<DemoInstallation>();
        QVERIFY(demo_->generate());
        QProcess layout;
        layout.start(
            QStringLiteral("/usr/bin/python3"),
            {QDir(QStringLiteral(KAVRIO_TEST_SOURCE_DIR)).filePath(QStringLiteral("tools/demo/office.py")),
             QStringLiteral("layout"), QStringLiteral("--root"), officePath(QString()),
             QStringLiteral("--references"), demo_->work});
        QVERIFY(layout.waitForFinished(30000) && layout.exitCode() == 0);
        office_ = std::make_unique<ScriptServer>();
        // The demo/demo login here is the one the settings below give the application.
        QVERIFY2(office_->startFtp(officePath(QString()), QStringLiteral("demo"), QStringLiteral("demo")),
                 qPrintable(office_->error()));
        qputenv("KAVRIO_FTP_PORT", QByteArray::number(office_->port()));
        // Besides the FTP address and folders, these settings turn on the stages the tests walk:
        // checking stock on the server before placing, choosing the order date, and adding a note.
        QVERIFY(demo_->writeSettings(
            demo_->work,
            {QStringLiteral("Авто отправка FTP=Да"),
             QStringLiteral("Адрес FTP=127.0.0.1:%1").arg(office_->port()), QStringLiteral("Login FTP=demo"),
             QStringLiteral("Passw FTP=demo"), QStringLiteral("Upload FTP=upload"),
             QStringLiteral("DownLoad FTP=download"), QStringLiteral("Принимать ZIP файлы=Нет"),
             QStringLiteral("Перед оформлением проверять остатки товара на сервере=Да"),
             QStringLiteral("Выбирать дату заказа=Да"), QStringLiteral("Добавить примечание к заказу=Да")},
            {QStringLiteral("[KVBrowse]"), QStringLiteral("CheckKlavaVisible=Да")}));
        QVERIFY((w_ = DemoInstallation::open()));
        w_->selectTab(ControlNames::TabZaiav);
        w_->jobs().drain();
        QVERIFY(w_->state().allZagruz);
        // The Down key moves the client combo to its next entry, so an order can be made.
        QTest::keyClick(find<QComboBox>(ControlNames::ComboKlients), Qt::Key_Down);
    }
    // The window goes first, then the server and the demo folders it used; the port variable is
    // cleared so nothing points at a closed server.
    void cleanup() {
        w_.reset();
        office_.reset();
        demo_.reset();
        qunsetenv("KAVRIO_FTP_PORT");
    }

    void everyStageToThePlacedOrder() {
        // The note presets come from DopolnKL.txt in the work folder; its two lines make the two
        // presets checked below.
        QVERIFY(writeTextLines(joinPath(demo_->work, QStringLiteral("DopolnKL.txt")),
                               {QStringLiteral("после 14"), QStringLiteral("Без звонка")}));
        tapRowAndType(0, QStringLiteral("1"));
        QTest::mouseClick(find<QPushButton>(ControlNames::ButtOK), Qt::LeftButton);
        // The stock check form shows first, with its waiting text on top.
        TFUni *check = waitForForm(UniModes::StockCheck);
        QVERIFY(check);
        QVERIFY(check->findChild<QLabel *>(DialogNames::LabelInfoTop)
                    ->text()
                    .startsWith(QStringLiteral("Идет проверка наличия товара на складе, подождите")));

        QVERIFY(answer(QStringLiteral("Выбрать дату заказа(доставки)?"), QMessageBox::Yes));
        TFUni *date = waitForForm(UniModes::SelectDate);
        QVERIFY(date);
        // A date in the future, so the calendar accepts it; the same date is expected, as
        // dd.MM.yyyy, in the question and in the sent file.
        const QDate tomorrow = QDate::currentDate().addDays(1);
        date->findChild<QCalendarWidget *>(DialogNames::Dat1Sel)->setSelectedDate(tomorrow);
        press(date, DialogNames::ButtonOk);

        // The flow goes on through another stock check to the note.
        QVERIFY(answer(QStringLiteral("Создать примечание к заказу ?"), QMessageBox::Yes));
        TFUni *note = waitForForm(UniModes::Note);
        QVERIFY(note);
        // setCurrentIndex does not emit activated, so the signal is sent by hand for the form to
        // fill the memo as it does for a user's pick.
        auto *presets = note->findChild<QComboBox *>(DialogNames::ComboBoxPrimZakaz);
        QCOMPARE(presets->count(), 2);
        presets->setCurrentIndex(1);
        emit presets->activated(1);
        QCOMPARE(note->findChild<QPlainTextEdit *>(DialogNames::MemoPrimZakaz)->toPlainText(),
                 QStringLiteral("после 14"));
        press(note, DialogNames::ButtonOk);

        // The final question repeats the chosen date and note, separated by "\r\n".
        const QString question = QStringLiteral("\r\nдата доставки: ") +
                                 tomorrow.toString(QStringLiteral("dd.MM.yyyy")) +
                                 QStringLiteral("\r\nпримечание: после 14\r\nоформить заявку?");
        QVERIFY(answer(question, QMessageBox::Yes));
        // Draining the jobs lets the sending finish; no alert box afterwards means it raised no
        // error.
        w_->jobs().drain();
        QCOMPARE(openBox(WidgetNames::AlertBox), nullptr);
        QStringList sent;
        // The order arrives on the server asynchronously, so the test waits for exactly one file
        // in the office upload folder.
        QTRY_COMPARE((sent = QDir(officePath(QStringLiteral("upload"))).entryList(QDir::Files)).size(), 1);
        QStringList lines;
        QVERIFY(readTextLines(officePath(QStringLiteral("upload/") + sent.first()), &lines).ok());
        // The first line of the order carries the delivery date and the note as "|"-separated
        // fields.
        QVERIFY2(lines.first().contains(QStringLiteral("|DatDost=") +
                                        tomorrow.toString(QStringLiteral("dd.MM.yyyy")) +
                                        QStringLiteral("|")),
                 qPrintable(lines.first()));
        QVERIFY2(lines.first().contains(QStringLiteral("DopolnKL=после 14|")), qPrintable(lines.first()));
        QCOMPARE(w_->dialogForm(), nullptr);
    }

    // The date dialog left by Escape and the note dialog by its close button: the placing stops,
    // nothing is sent, and the order stays on screen to be placed later.
    void dialogsLeftStopThePlacing() {
        // Quantity 1 on the first row, so the order button has something to place.
        tapRowAndType(0, QStringLiteral("1"));
        QTest::mouseClick(find<QPushButton>(ControlNames::ButtOK), Qt::LeftButton);
        QVERIFY(answer(QStringLiteral("Выбрать дату заказа(доставки)?"), QMessageBox::Yes));
        TFUni *date = waitForForm(UniModes::SelectDate);
        QVERIFY(date);
        // Escape on the calendar leaves the date dialog, which closes the form.
        QTest::keyClick(date->findChild<QCalendarWidget *>(DialogNames::Dat1Sel), Qt::Key_Escape);
        QTRY_COMPARE(w_->dialogForm(), nullptr);

        // Pressing again starts over from the date question; answering No skips straight to the
        // note question.
        QTest::mouseClick(find<QPushButton>(ControlNames::ButtOK), Qt::LeftButton);
        QVERIFY(answer(QStringLiteral("Выбрать дату заказа(доставки)?"), QMessageBox::No));
        QVERIFY(answer(QStringLiteral("Создать примечание к заказу ?"), QMessageBox::Yes));
        TFUni *note = waitForForm(UniModes::Note);
        QVERIFY(note);
        press(note, WidgetNames::ButtonCloseFUni);
        QTRY_COMPARE(w_->dialogForm(), nullptr);

        // Gives any follow-up question 300 ms to appear before checking that none did.
        QTest::qWait(300);
        QCOMPARE(openQuestion(), nullptr);
        QVERIFY(QDir(officePath(QStringLiteral("upload"))).entryList(QDir::Files).isEmpty());
        // The first row still holds its quantity and the client can still be changed, so the order
        // can be placed later.
        QCOMPARE(model().row(0).zaiav, QStringLiteral("1"));
        QVERIFY(w_->state().comboKlient_Enabled);
    }

    void orderAboveTheOfficesStockOpensTheBasket() {
        // The office has sold out the first goods since the references came.
        const QString officeGoods = officePath(QStringLiteral("download/spr_tov.txt"));
        // In the office goods file, field 4 is the goods code and field 2 the stock; the line of
        // the first row's goods gets stock 0.
        QStringList goods;
        QVERIFY(readTextLines(officeGoods, &goods).ok());
        const QString code = model().row(0).shifr_r;
        for (QString &line : goods)
            if (line.section(QLatin1Char(';'), 4, 4) == code) {
                QStringList fields = line.split(QLatin1Char(';'));
                fields[2] = QStringLiteral("0");
                line = fields.join(QLatin1Char(';'));
            }
        QVERIFY(writeTextLines(officeGoods, goods));
        tapRowAndType(0, QStringLiteral("1"));
        tapRowAndType(1, QStringLiteral("1"));
        QTest::mouseClick(find<QPushButton>(ControlNames::ButtOK), Qt::LeftButton);
        // With one line above the office stock, the basket opens in place of the final question.
        TFUni *basket = waitForForm(UniModes::Basket);
        QVERIFY(basket);
        QCOMPARE(openQuestion(), nullptr);
        auto *list = basket->findChild<QListView *>(DialogNames::ListViewAll);
        QCOMPARE(list->model()->rowCount(), 2);
        // Of the two ordered lines, only the sold-out one is marked and drawn in red.
        for (int row = 0; row < 2; ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const bool isShort =
                index.data(UniListModel::ValuesRole).toMap().value(QStringLiteral("shifr_r")) == code;
            QCOMPARE(index.data(UniListModel::MarkedRole).toBool(), isShort);
            QCOMPARE(index.data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red), isShort);
        }
        QVERIFY(basket->findChild<QLabel *>(DialogNames::LabelSummaKorzin)->font().pointSize() == 30);
    }

    void documentButtonOpensTheBasket() {
        tapRowAndType(0, QStringLiteral("2"));
        tapRowAndType(1, QStringLiteral("3"));
        QTest::mouseClick(find<QPushButton>(ControlNames::ButtonViewDoc), Qt::LeftButton);
        TFUni *basket = waitForForm(UniModes::Basket);
        QVERIFY(basket);
        // The window darkens behind the form: a picture of it under a black layer fading in.
        auto *picture = find<QLabel>(ControlNames::ImageFotoScreen);
        QWidget *shadow = find<QWidget>(ControlNames::RectangleFon);
        QVERIFY(picture->isVisible() && shadow->isVisible());
        QVERIFY(!picture->pixmap().isNull());
        QCOMPARE(shadow->geometry(), w_->rect());
        // The layer fades in, so the test waits until its style sheet reaches a value containing
        // "129".
        QTRY_VERIFY(shadow->styleSheet().contains(QStringLiteral("129")));
        auto *list = basket->findChild<QListView *>(DialogNames::ListViewAll);
        QCOMPARE(list->model()->rowCount(), 2);
        const QString kept = model().row(0).shifr_r;
        // Each item has its own delete button at its right edge, large enough for a finger.
        const QRect second = list->visualRect(list->model()->index(1, 0));
        // The delegate derives the delete button's rectangle from the item's; it must lie inside
        // the item and be at least 48 by 48.
        const QRect button = UniListDelegate::deleteButtonRect(second);
        QVERIFY(button.width() >= 48 && button.height() >= 48 && second.contains(button));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.center());
        // Tapping the button removes that line from the basket at once.
        QCOMPARE(list->model()->rowCount(), 1);
        press(basket, DialogNames::ButtonOk);
        QTRY_COMPARE(w_->dialogForm(), nullptr);
        QVERIFY(!picture->isVisible() && !shadow->isVisible());
        // After OK, every ordered line left in the order is the one kept; the first row keeps 2
        // and the removed row's quantity is cleared.
        for (const OrderLine &line : w_->state().ar_rez)
            if (line.ordered())
                QCOMPARE(line.code, kept);
        QCOMPARE(model().row(0).zaiav, QStringLiteral("2"));
        QVERIFY(model().row(1).zaiav.isEmpty());
    }
};

QTEST_MAIN(TestPlacingUi)
#include "test_placing_ui.moc"
