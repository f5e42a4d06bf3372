// Placing an order on the real main window, offscreen, on generated demo data: the order reaches
// the outbox and the counters.
#include "control_names.h"
#include "demo_installation.h"
#include "goods_list_model.h"
#include "goods_list_view.h"
#include "keypad_strip.h"
#include "message_boxes.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// Each test runs on a fresh demo installation made in init and released in cleanup, so no order
// file or counter carries over from one test to the next.
class TestOrderPlacingUi : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoInstallation> demo_;
    // cleanup resets w_ before demo_, so the window is destroyed before the demo installation
    // goes.
    std::unique_ptr<Tmain> w_;
    // Copy of the demo's working directory; the test searches it for the placed order's file.
    QString work_;

    // Returns null when no child has that name; only the button loop below checks for that before
    // using the widget.
    template <typename T> T *find(const QString &name) { return w_->findChild<T *>(name); }
    GoodsListModel &model() { return w_->order().model; }
    // Scrolls first so the row's rectangle is on screen before its centre is clicked. QTRY_COMPARE
    // keeps processing events until the model reports the row as selected, and only then does the
    // strip receive the keys. For example, "2" clicks the single strip key whose hint is "2".
    void tapRowAndType(int row, const QString &keys) {
        auto *list = find<GoodsListView>(ControlNames::ListTov);
        list->scrollTo(model().index(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(model().index(row)).center());
        QTRY_COMPARE(model().selectedRow(), row);
        for (const QChar c : keys)
            QTest::mouseClick(find<PanelCalc>(ControlNames::PanelCalc)->key(QString(c)), Qt::LeftButton);
    }

private slots:
    // Generate the data, write the settings, open the window on the order tab and drain its jobs;
    // only then is loading complete and a client can be picked.
    void init() {
        demo_ = std::make_unique<DemoInstallation>();
        work_ = demo_->work;
        QVERIFY(demo_->generate());
        QVERIFY(demo_->writeSettings(
            work_, {QStringLiteral("Авто отправка FTP=Да"), QStringLiteral("Не отправлять заявку сразу=Да")},
            {QStringLiteral("[KVBrowse]"), QStringLiteral("CheckKlavaVisible=Да")}));
        // The extra parentheses make the opened window's pointer the condition, so a null window
        // fails the test.
        QVERIFY((w_ = DemoInstallation::open()));
        w_->selectTab(ControlNames::TabZaiav);
        // Queued jobs must finish before allZagruz is read; otherwise the load may still be
        // running.
        w_->jobs().drain();
        QVERIFY(w_->state().allZagruz);
        // One Down key moves the client combo to the next entry.
        QTest::keyClick(find<QComboBox>(ControlNames::ComboKlients), Qt::Key_Down);
    }
    void cleanup() {
        w_.reset();
        demo_.reset();
    }

    // Row 0 gets 2 and row 1 gets 5, so the order holds two lines.
    void placedOrderReachesTheOutbox() {
        tapRowAndType(0, QStringLiteral("2"));
        tapRowAndType(1, QStringLiteral("5"));
        // Code, price and quantity; the file keeps the price as the order lines hold it.
        auto expected = [this](int row, const QString &quantity) -> QString {
            // Each line is built as code;price;quantity; with a trailing semicolon. The price goes
            // through StrToMoney and MoneyToStr so that it matches the money format, not the row's
            // raw text.
            return model().row(row).shifr_r + QStringLiteral(";") +
                   MoneyToStr(StrToMoney(model().row(row).cena)) + QStringLiteral(";") + quantity +
                   QStringLiteral(";");
        };
        // The goods lines are expected in row order, right after the header line.
        const QStringList goods{expected(0, QStringLiteral("2")), expected(1, QStringLiteral("5"))};
        auto *quantity = find<QLabel>(ControlNames::LabelZ);
        // The label shows the quantity of the row typed last, 5 here.
        QCOMPARE(quantity->text(), QStringLiteral("5"));
        // These buttons must be enabled while an order exists and disabled once it is placed.
        const QStringList orderButtons{ControlNames::ButtonSummaInfo, ControlNames::ButtonViewDoc,
                                       ControlNames::ButtonCancelZaia};
        for (const QString &name : orderButtons) {
            auto *button = find<QPushButton>(name);
            QVERIFY2(button && button->isEnabled(), qPrintable(name));
        }
        auto *ok = find<QPushButton>(ControlNames::ButtOK);
        QVERIFY(ok->isVisible() && ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);

        // The question box appears through the event loop, so it is polled for rather than read at
        // once.
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = openQuestion()));
        QCOMPARE(box->text(), QStringLiteral("\r\nоформить заявку?"));
        box->button(QMessageBox::Yes)->click();
        // Draining after Yes lets the order file be written before the directory is read.
        w_->jobs().drain();

        // Exactly one *.001 file must exist, which shows the order was written once.
        const QStringList files = QDir(work_).entryList({QStringLiteral("*.001")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        QStringList lines;
        QVERIFY(readTextLines(joinPath(work_, files.first()), &lines).ok());
        // One header line plus the two goods lines.
        QCOMPARE(lines.size(), 3);
        // Only the start of the header is checked: '@', the client's code and ";авто|TimeStart=".
        // The rest is left unchecked.
        QVERIFY(lines.at(0).startsWith(QStringLiteral("@") + w_->state().N_KLAll +
                                       QStringLiteral(";авто|TimeStart=")));
        QCOMPARE(lines.mid(1), goods);
        // After placing, every row's quantity must be empty.
        for (int i = 0; i < model().count(); ++i)
            QVERIFY(model().row(i).zaiav.isEmpty());
        // The quantity of the placed order's last row is gone with the order.
        QCOMPARE(quantity->text(), QString());
        // The order is over: its buttons wait for the next one.
        for (const QString &name : orderButtons)
            QVERIFY2(!find<QPushButton>(name)->isEnabled(), qPrintable(name));
        auto *counters = find<QLabel>(ControlNames::LabelInfoSinhr);
        QVERIFY(counters);
        // The counters must report one order today, and that order is counted as unsent.
        QVERIFY(counters->text().startsWith(QStringLiteral("Заявки сегодня: 1 (неотправ.): 1")));
    }
};

QTEST_MAIN(TestOrderPlacingUi)
#include "test_order_placing_ui.moc"
