// The reports tab and the client's order history on the real main window, offscreen, on the demo
// references with a day of orders in the archive.
#include "clock.h"
#include "control_names.h"
#include "date_stamp.h"
#include "demo_installation.h"
#include "dialog_form_window.h"
#include "main_window.h"
#include "message_boxes.h"
#include "page_view.h"
#include "record_fields.h"
#include "widget_names.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

// Each slot gets a fresh demo installation and main window from init, with two of today's orders
// archived for the second client. Cleanup drops both, so no slot sees another's pages, dialogs or
// files.
class TestReportsUi : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoInstallation> demo_;
    // Reset before demo_ in cleanup, so the window is gone before the installation it was opened
    // on.
    std::unique_ptr<Tmain> w_;
    // The display name of the second demo client. archiveOrders sets it, and the slots look for it
    // in the built pages.
    QString clientName_;

    // Stops the whole run with qFatal rather than failing one slot, so a wrong widget name is
    // printed at once instead of turning into a null pointer later.
    template <typename T> T *find(const QString &name) {
        T *widget = w_->findChild<T *>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }
    // Null when the reports panel holds no page. The slots read null as "the page went". A missing
    // panel itself aborts through find.
    PageView *page() { return find<QWidget>(WidgetNames::PanelRep)->findChild<PageView *>(); }

    // Two of today's orders of the second demo client, written as the order writer archives them.
    void archiveOrders() {
        AppState &s = w_->state();
        // Row 1 is the second client: column 1 holds '|'-separated fields whose field 1 is the
        // code written into the order header, and column 0 is its name.
        const QString client = fieldAt(s.ar_sprKl.at(1)[1], QLatin1Char('|'), 1).toString();
        clientName_ = s.ar_sprKl.at(1)[0];
        QStringList codes;
        // Takes the code, field 4 of ';', from the first three lines that do not start with '@'.
        // Codes 0 and 1 each go in one order, and code 2 goes in both.
        for (const QString &line : std::as_const(s.ar_sprTov))
            if (!line.startsWith(QLatin1Char('@')) && codes.size() < 3)
                codes << fieldAt(line, QLatin1Char(';'), 4).toString();
        // mkpath creates any missing parents and also succeeds when the folder already exists.
        const QString archive = joinPath(s.PathSaveNowZ, s.pReservMail);
        QVERIFY(QDir().mkpath(archive));
        // Each name is today's day stamp plus "10<i>000.001": i=0 gives the stamp followed by
        // 100000.001, i=1 the stamp followed by 101000.001.
        const QString day = dayStamp(clockNow().date());
        // The header is "@client;авто|TimeStart=<date> 10:0<i>:00|". The first arg fills %1 and
        // %2, the second fills %3, so the times are 10:00:00 and 10:01:00. Two goods lines follow.
        for (int i = 0; i < 2; ++i)
            QVERIFY(writeTextLines(joinPath(archive, day + QStringLiteral("10%1000.001").arg(i)),
                                   {QStringLiteral("@%1;авто|TimeStart=%2 10:0%3:00|")
                                        .arg(client, dateDots(clockNow().date()))
                                        .arg(i),
                                    codes.at(i) + QStringLiteral(";10;2;"),
                                    codes.at(2) + QStringLiteral(";5;1;")}));
    }

    // setCurrentIndex does not emit activated, which Qt sends only on user choice, so it is
    // emitted by hand. The build button must then be enabled, and it is clicked as a user would.
    void build(const QString &report) {
        w_->selectTab(ControlNames::TabRep);
        auto *box = find<QComboBox>(WidgetNames::ComboReports);
        const int index = box->findText(report);
        QVERIFY(index >= 0);
        box->setCurrentIndex(index);
        emit box->activated(index);
        QPushButton *button = find<QPushButton>(ControlNames::ButtonFormirRep);
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

private slots:
    // References are only known to be loaded after draining the jobs (allZagruz). archiveOrders
    // reads the client and goods tables, so it must come last.
    void init() {
        demo_ = std::make_unique<DemoInstallation>();
        QVERIFY(demo_->generate());
        QVERIFY(demo_->writeSettings(demo_->work));
        QVERIFY((w_ = DemoInstallation::open()));
        w_->selectTab(ControlNames::TabZaiav);
        w_->jobs().drain();
        QVERIFY(w_->state().allZagruz);
        archiveOrders();
    }
    void cleanup() {
        w_.reset();
        demo_.reset();
    }

    // Before any report is chosen the build button is off. After building, the page names the
    // client and totals the two archived orders, and the second date field stays hidden for this
    // report.
    void orderListShowsCyrillicAndGoesWithTheTab() {
        QVERIFY(!find<QPushButton>(ControlNames::ButtonFormirRep)->isEnabled());
        build(QStringLiteral("Список заявок"));
        QVERIFY(page());
        QCOMPARE(page()->objectName(), DialogNames::WebBrowserProg);
        QVERIFY(find<QWidget>(WidgetNames::PanelRep)->isVisible());
        const QString text = page()->toPlainText();
        QVERIFY2(text.contains(clientName_), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Итого по (2) док.")));
        QVERIFY(!find<QDateEdit>(ControlNames::Dat2)->isVisible());

        w_->selectTab(ControlNames::TabMain);
        // Searched across the whole window: leaving the tab must free the page, not just hide it.
        QVERIFY(!w_->findChild<PageView *>());
        w_->selectTab(ControlNames::TabRep);
        // Returning to the tab does not rebuild the page, and the panel stays hidden.
        QVERIFY(!page());
        QVERIFY(!find<QWidget>(WidgetNames::PanelRep)->isVisible());
    }

    // The legend of the row colours stands over a page whose rows are coloured, on one short line,
    // and goes with the page.
    void legendFollowsThePage_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("order list") << QStringLiteral("Список заявок")
                                    << QStringList{QStringLiteral("ждет отправки"),
                                                   QStringLiteral("отправлена"),
                                                   QStringLiteral("получена офисом")};
        QTest::newRow("orders with their lines") << QStringLiteral("Заявки") << QStringList();
        QTest::newRow("debt list") << QStringLiteral("Список долгов") << QStringList();
    }
    // The legend appears with the order list first, then the row's report is built. It stays only
    // when that row expects captions, and the captions are read in child order, skipping empty
    // labels.
    void legendFollowsThePage() {
        QFETCH(QString, report);
        QFETCH(QStringList, captions);
        build(QStringLiteral("Список заявок"));
        auto *legend = find<QWidget>(ControlNames::Rectangle1);
        QVERIFY(legend->isVisible());
        if (report != QLatin1String("Список заявок"))
            build(report);
        QVERIFY(page());
        QCOMPARE(legend->isVisible(), !captions.isEmpty());
        if (!captions.isEmpty()) {
            QStringList shown;
            for (const QLabel *label : legend->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    shown << label->text();
            QCOMPARE(shown, captions);
            // Two font heights leave room for margins but not for the captions wrapping onto a
            // second line.
            QVERIFY(legend->height() <= 2 * legend->fontMetrics().height());
        }
        w_->selectTab(ControlNames::TabMain);
        w_->selectTab(ControlNames::TabRep);
        // Leaving and returning hides the legend even for the order list row.
        QVERIFY(!legend->isVisible());
    }

    // Another day has no orders: the page goes and the agent is told.
    void dayWithoutOrdersEmptiesTheView() {
        build(QStringLiteral("Заявки"));
        QVERIFY(page());
        // Three days back no archived file carries that day's stamp, so the rebuild finds nothing.
        find<QDateEdit>(ControlNames::Dat1)->setDate(clockNow().date().addDays(-3));
        QTest::mouseClick(find<QPushButton>(ControlNames::ButtonFormirRep), Qt::LeftButton);
        QVERIFY(!page());
        // The alert appears after the click returns, hence the retry. openBox is called anew each
        // time rather than keeping the pointer.
        QTRY_VERIFY(openBox(WidgetNames::AlertBox));
        QVERIFY(openBox(WidgetNames::AlertBox)->text().startsWith(QStringLiteral("Нет документов за ")));
        openBox(WidgetNames::AlertBox)->accept();
    }

    // The debt list is longer than a slice: it arrives slice by slice and ends whole.
    void debtListArrivesInSlices() {
        build(QStringLiteral("Список долгов"));
        QVERIFY(page());
        // Checked right after the click: the page is shown while later slices are still pending.
        // Up to 20 s is then allowed for the rest.
        QVERIFY(page()->loading());
        QTRY_VERIFY_WITH_TIMEOUT(!page()->loading(), 20000);
        int debtors = 0;
        QString last;
        // A debtor is a client whose first '|' field in column 1 starts with '-'. last is the
        // final one in reference order, so finding it shows the last slice arrived.
        for (const Row2 &client : std::as_const(w_->state().ar_sprKl))
            if (fieldAt(client[1], QLatin1Char('|'), 0).startsWith(QLatin1Char('-'))) {
                ++debtors;
                last = client[0];
            }
        // Without a debtor the contains check below would pass vacuously.
        QVERIFY(debtors > 0);
        QVERIFY(page()->toPlainText().contains(last));
    }

    // The debt button's menu opens the history; a chosen order shows as a page in the form.
    void historyShowsAChosenOrder() {
        // Index 1 is the same second client whose two orders were archived.
        w_->state().ComboKlients.setCurrentIndex(1);
        find<QPushButton>(ControlNames::ButInfoDolg)->click();
        QMenu *menu = find<QMenu>(ControlNames::PopupKl);
        QTRY_VERIFY(menu->isVisible());
        QAction *history = nullptr;
        for (QAction *a : menu->actions())
            if (a->text() == QStringLiteral("Заказы, заполнить"))
                history = a;
        QVERIFY(history);
        // The action is fired directly, so the menu is closed by hand.
        history->trigger();
        menu->close();
        TFUni *form = w_->dialogForm();
        QVERIFY(form && form->isVisible());
        // One entry per archived file. The first entry holds 10:01:00, so the later order is
        // listed first.
        QCOMPARE(form->form().ListViewAll.count(), 2);
        QVERIFY(form->form().ListViewAll.item(0).text.contains(QStringLiteral("10:01:00")));
        w_->stages().dialogs.ListViewAllChange(0);
        auto *view = form->findChild<PageView *>(DialogNames::WebBrowserProg);
        QVERIFY(view);
        QVERIFY2(view->toPlainText().contains(clientName_), qPrintable(view->toPlainText()));
        QVERIFY(view->toPlainText().contains(QStringLiteral("Итого:")));
        w_->stages().dialogs.freeNow();
    }
};

// QTEST_MAIN builds the application and runs each private slot, wrapping every one (and every data
// row) in init and cleanup.
QTEST_MAIN(TestReportsUi)
#include "test_reports_ui.moc"
