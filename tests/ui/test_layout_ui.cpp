// The main window's proportions and the goods list's zoom and scroll mode, offscreen on the demo
// data: both orientations fit, gestures and modified wheels zoom, the sizes survive a restart, and
// long scrolling gives the list the screen until a pause.
#include "app_style.h"
#include "control_names.h"
#include "demo_installation.h"
#include "elided_combo_box.h"
#include "goods_list_controls.h"
#include "goods_list_model.h"
#include "goods_list_view.h"
#include "main_window.h"
#include "paths.h"
#include "text_file.h"
#include "widget_names.h"

#include <QLabel>
#include <QNativeGestureEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTapAndHoldGesture>
#include <QtTest>

class TestLayoutUi : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoInstallation> demo_;
    std::unique_ptr<Tmain> w_;
    // One simulated touch screen for every test, freed with them.
    const std::unique_ptr<QPointingDevice> touch_{QTest::createTouchDevice()};

    template <typename T = QWidget> T *find(const QString &name) {
        T *widget = w_->findChild<T *>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }
    GoodsListView *list() { return find<GoodsListView>(ControlNames::ListTov); }
    GoodsListModel &model() { return w_->order().model; }
    QWidget *viewport() { return list()->viewport(); }

    void openOrderTab(const QStringList &settings = {}) {
        QVERIFY(demo_->writeSettings(demo_->work, {}, QStringList{QStringLiteral("[KVBrowse]")} + settings));
        QVERIFY((w_ = DemoInstallation::open()));
        w_->selectTab(ControlNames::TabZaiav);
        w_->jobs().drain();
        QVERIFY(w_->state().allZagruz);
        QVERIFY(model().count() > 3);
    }
    void wheel(Qt::KeyboardModifiers mods, QPoint angle) {
        const QPointF at = viewport()->rect().center();
        QWheelEvent event(at, viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, mods,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport(), &event);
    }
    bool panelsShown() {
        for (const QString &name :
             {ControlNames::PanelZaiavTop, ControlNames::PanelTovName, ControlNames::ToolBarBottom})
            if (!find(name)->isVisible())
                return false;
        return true;
    }

private slots:
    // The program's own look: its type and touch sizes decide whether a lying window fits.
    void initTestCase() { applyTouchStyle(*qApp); }
    void init() {
        demo_ = std::make_unique<DemoInstallation>();
        QVERIFY(demo_->generate());
    }
    void cleanup() {
        w_.reset();
        demo_.reset();
        QTapAndHoldGesture::setTimeout(700);
    }

    // Upright and lying, every tab fits the window and every button is a finger high; the size
    // goes to its own label, not over the exchange's status.
    void fitsBothWays_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("tab");
        for (const QSize size : {QSize(600, 960), QSize(960, 600)})
            for (const QString &tab :
                 {ControlNames::TabMain, ControlNames::TabZaiav, ControlNames::TabOpl, ControlNames::TabRep})
                QTest::addRow("%dx%d %s", size.width(), size.height(), qPrintable(tab)) << size << tab;
    }
    void fitsBothWays() {
        QFETCH(QSize, size);
        QFETCH(QString, tab);
        openOrderTab({QStringLiteral("CheckZagolVisible=Да"), QStringLiteral("CheckKlavaVisible=Да")});
        w_->selectTab(tab);
        w_->jobs().drain();
        w_->resize(size);
        QApplication::processEvents();
        QCOMPARE(w_->size(), size);
        QVERIFY2(w_->minimumSizeHint().height() <= size.height(),
                 qPrintable(QString::number(w_->minimumSizeHint().height())));
        QCOMPARE(w_->proportions().OrPortret, size.width() < size.height());
        const QString razmer = QStringLiteral("width: %1 height:%2").arg(size.width()).arg(size.height());
        QCOMPARE(find<QLabel>(ControlNames::LabelRazmer)->text(), razmer);
        QVERIFY(!find<QLabel>(ControlNames::LabelGlavnInfo)->text().contains(QStringLiteral("width:")));
        QCOMPARE(w_->proportions().tabHeaderHeight, qRound(find(ControlNames::SBFindKl)->height() / 2.0));
        QVERIFY(w_->tabs()->tabBar()->height() >= 48);
        for (const QPushButton *b : w_->findChildren<QPushButton *>())
            if (b->isVisible() && b->window() == w_.get())
                QVERIFY2(b->height() >= 48, qPrintable(b->objectName() + QLatin1Char(' ') + b->text()));
    }

    // Lying, the goods keep the window's height: at least eight whole rows beside the keypad,
    // every toolbar on screen; upright, seven, as many as while a goods item is chosen (the status
    // strip keeps its second line, so the list never moves under the finger).
    void goodsRowsBothWays_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("upright") << QSize(600, 960);
        QTest::newRow("lying") << QSize(960, 600);
    }
    void goodsRowsBothWays() {
        QFETCH(QSize, size);
        openOrderTab({QStringLiteral("CheckZagolVisible=Да"), QStringLiteral("CheckKlavaVisible=Да")});
        w_->resize(size);
        QTest::qWait(300);
        int whole = 0;
        for (int i = 0; i < model().count(); ++i)
            if (viewport()->rect().contains(list()->visualRect(model().index(i))))
                ++whole;
        QVERIFY2(whole >= (size.width() > size.height() ? 8 : 7), qPrintable(QString::number(whole)));
        // The tab widget lays its corner a pixel over its own frame.
        const QRect window = w_->rect().adjusted(-1, -1, 1, 1);
        for (const QString &name :
             {ControlNames::PanelCalc, ControlNames::ToolBarBottom, ControlNames::ButtOK,
              WidgetNames::ToolBarTop, ControlNames::ComboGrTov, ControlNames::ComboKlients}) {
            QWidget *w = find(name);
            QVERIFY2(w->isVisible(), qPrintable(name));
            const QRect at(w->mapTo(w_.get(), QPoint()), w->size());
            QVERIFY2(window.contains(at), qPrintable(name + QStringLiteral(" at %1,%2 %3x%4")
                                                                .arg(at.x())
                                                                .arg(at.y())
                                                                .arg(at.width())
                                                                .arg(at.height())));
        }
        // The keypad's keys stand their whole height inside it.
        const QRect keypad = find(ControlNames::PanelCalc)->rect();
        for (QWidget *key : find(ControlNames::PanelCalc)->findChildren<QPushButton *>())
            if (key->isVisible())
                QCOMPARE(keypad.intersected(key->geometry()).height(), key->height());
    }

    // Nothing moves under the finger: a tap on a row fills the status strip with the goods' name and
    // figures on two lines, and the list must stand where it stood, or the next tap, aimed at a
    // row, lands on another.
    void listStaysUnderTheFinger_data() { goodsRowsBothWays_data(); }
    void listStaysUnderTheFinger() {
        QFETCH(QSize, size);
        openOrderTab({QStringLiteral("CheckZagolVisible=Да"), QStringLiteral("CheckKlavaVisible=Да")});
        w_->resize(size);
        QTest::qWait(300);
        const auto top = [this] { return viewport()->mapTo(w_.get(), QPoint()); };
        QList<QPoint> tops{top()};
        for (int row : {0, 2, 1}) {
            QTest::mouseClick(viewport(), Qt::LeftButton, {},
                              list()->visualRect(model().index(row)).center());
            QTest::qWait(300);
            QCOMPARE(model().selectedRow(), row);
            tops << top();
        }
        QVERIFY2(find<QLabel>(ControlNames::labelFullName)->text().contains(QStringLiteral(" О:")),
                 qPrintable(find<QLabel>(ControlNames::labelFullName)->text()));
        QCOMPARE(tops, QList<QPoint>(tops.size(), tops.first()));
    }

    // The client bar shows the whole debt, minus and kopecks, and as much of a long name as fits,
    // cut with a visible "…" rather than mid-letter.
    void clientBarShowsTheWholeDebt_data() { goodsRowsBothWays_data(); }
    void clientBarShowsTheWholeDebt() {
        QFETCH(QSize, size);
        const QString name = QStringLiteral("Кафе «Надежда» на Привокзальной площади, ИП Никифорова");
        const QString debt = QStringLiteral("-216022,37");
        const QString clientsFile = joinPath(demo_->work, QStringLiteral("spr_kl.txt"));
        QStringList clients;
        QVERIFY(readTextLines(clientsFile, &clients).ok());
        QStringList fields = clients[0].split(QLatin1Char('|'));
        fields[0] = name;
        fields[1] = debt;
        clients[0] = fields.join(QLatin1Char('|'));
        QVERIFY(writeTextLines(clientsFile, clients));
        openOrderTab({QStringLiteral("CheckZagolVisible=Да"), QStringLiteral("CheckKlavaVisible=Да")});
        w_->resize(size);
        QTest::qWait(300);

        auto *debtButton = find<QPushButton>(ControlNames::ButInfoDolg);
        QCOMPARE(debtButton->text(), debt);
        const int debtWidth = debtButton->fontMetrics().horizontalAdvance(debt);
        QVERIFY2(debtButton->width() >= debtWidth + 2 * 10,
                 qPrintable(QStringLiteral("%1 for %2").arg(debtButton->width()).arg(debtWidth)));
        auto *clientBox = find<ElidedComboBox>(ControlNames::ComboKlients);
        const QString shown = clientBox->shownText();
        QVERIFY2(shown.endsWith(QStringLiteral("…")) && shown.size() > 8, qPrintable(shown));
        QVERIFY(name.startsWith(shown.chopped(1)));
    }

    // The chosen row stands whole at the list's bottom; the panels above growing (the chosen
    // goods' banner takes two lines) must not leave it cut.
    void chosenRowStaysWholeWhenTheListGetsLower() {
        openOrderTab();
        w_->resize(600, 960);
        QApplication::processEvents();
        const int last = model().count() - 1;
        list()->setCurrentIndex(model().index(last));
        list()->scrollTo(model().index(last));
        const QRect before = list()->visualRect(model().index(last));
        QVERIFY(viewport()->rect().contains(before));
        list()->resize(list()->width(), list()->height() - before.height() / 2);
        QVERIFY(viewport()->rect().contains(list()->visualRect(model().index(last))));
    }

    // Ctrl with the wheel zooms every row; the sizes reach the settings and the next start.
    void ctrlWheelZoomsAndIsRemembered() {
        openOrderTab();
        const double font = model().row(0).fontSize;
        const int drawn = list()->visualRect(model().index(0)).height();
        wheel(Qt::ControlModifier, QPoint(0, 120));
        wheel(Qt::ControlModifier, QPoint(0, 120));
        QCOMPARE(model().row(0).fontSize, font + 4);
        for (int i = 0; i < model().count(); ++i)
            QCOMPARE(model().row(i).fontSize, font + 4);
        QCOMPARE(double(w_->state().ListTovFontSize), font + 4);
        const int height = w_->state().ListTovRowHeight;
        // The rows are laid out again at their new height.
        QTRY_VERIFY(list()->visualRect(model().index(0)).height() > drawn);
        // A plain wheel scrolls and does not zoom.
        wheel(Qt::NoModifier, QPoint(0, -120));
        QCOMPARE(model().row(0).fontSize, font + 4);

        w_->close();
        w_.reset();
        QVERIFY((w_ = DemoInstallation::open()));
        w_->selectTab(ControlNames::TabZaiav);
        w_->jobs().drain();
        QCOMPARE(w_->state().ListTovRowHeight, height);
        QCOMPARE(model().row(0).fontSize, font + 4);
    }

    // Alt with the wheel shows the slider and steps the detail width; the list's focus hides it.
    void altWheelSizesTheDetail() {
        openOrderTab();
        wheel(Qt::AltModifier, QPoint(120, 0));
        auto *track = find<QSlider>(WidgetNames::TrackBarNastr);
        QVERIFY(track->isVisible());
        QVERIFY(find(ControlNames::PanelTovName)->height() >= 48);
        const double first = w_->state().ListTovDetailSize;
        QVERIFY(first > 60);
        wheel(Qt::AltModifier, QPoint(120, 0));
        QCOMPARE(double(w_->state().ListTovDetailSize), first + 10);
        QCOMPARE(model().detailWidth(), first + 10);
        // The slider sets the width as the list's width less its value.
        track->setValue(track->maximum() - 150);
        QCOMPARE(double(w_->state().ListTovDetailSize), 150.0);
        w_->activateWindow();
        list()->setFocus();
        QTRY_VERIFY(!w_->findChild<QSlider *>(WidgetNames::TrackBarNastr));
    }

    void pinchZooms_data() {
        QTest::addColumn<int>("spread");
        QTest::addColumn<int>("direction");
        QTest::newRow("fingers apart") << 60 << 1;
        QTest::newRow("fingers together") << -60 << -1;
    }
    void pinchZooms() {
        QFETCH(int, spread);
        QFETCH(int, direction);
        openOrderTab();
        const double font = model().row(0).fontSize;
        QPointingDevice *device = touch_.get();
        const QPoint c = viewport()->rect().center();
        QTest::touchEvent(viewport(), device).press(0, c - QPoint(80, 0)).press(1, c + QPoint(80, 0));
        for (int step = 1; step <= 4; ++step)
            QTest::touchEvent(viewport(), device)
                .move(0, c - QPoint(80 + step * spread / 4, 0))
                .move(1, c + QPoint(80 + step * spread / 4, 0));
        QTest::touchEvent(viewport(), device).release(0, c).release(1, c);
        QVERIFY(model().row(0).fontSize * direction > font * direction);
    }

    // A touchpad pinch comes in small fractions: they add up to a step.
    void touchpadPinchZooms() {
        openOrderTab();
        const double font = model().row(0).fontSize;
        const QPointF at = viewport()->rect().center();
        auto send = [&](Qt::NativeGestureType type, qreal value) {
            QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                                      viewport()->mapToGlobal(at), value, QPointF());
            QApplication::sendEvent(list(), &event);
        };
        send(Qt::BeginNativeGesture, 0);
        send(Qt::ZoomNativeGesture, 0.06);
        QCOMPARE(model().row(0).fontSize, font);
        send(Qt::ZoomNativeGesture, 0.06);
        QCOMPARE(model().row(0).fontSize, font + 2);
        send(Qt::ZoomNativeGesture, -0.12);
        QCOMPARE(model().row(0).fontSize, font);
        send(Qt::EndNativeGesture, 0);
    }

    void longTapShowsTheSlider() {
        openOrderTab();
        QTapAndHoldGesture::setTimeout(50);
        QPointingDevice *device = touch_.get();
        const QPoint c = viewport()->rect().center();
        QTest::touchEvent(viewport(), device).press(0, c);
        QTRY_VERIFY(w_->findChild<QSlider *>(WidgetNames::TrackBarNastr));
        QTest::touchEvent(viewport(), device).release(0, c);
    }

    // Scrolling on for about three seconds gives the list the screen, lying the column beside it
    // too; a pause brings the panels back with the keypad, and the rows the agent looked at stay
    // in view.
    void scrollingHidesAndAPauseRestores_data() { goodsRowsBothWays_data(); }
    void scrollingHidesAndAPauseRestores() {
        QFETCH(QSize, size);
        openOrderTab({QStringLiteral("CheckKlavaVisible=Да")});
        w_->resize(size);
        QTest::qWait(300);
        const bool lying = size.width() > size.height();
        QCOMPARE(find(WidgetNames::PanelZaiavSide)->isVisible(), lying);
        // "Не раскрывать список товаров для скроллинга" off.
        w_->state().AvtoScrollTov = false;
        QVERIFY(find(ControlNames::PanelCalc)->isVisible());
        QElapsedTimer clock;
        clock.start();
        while (panelsShown() && clock.elapsed() < 30000) {
            wheel(Qt::NoModifier, QPoint(0, -60));
            QTest::qWait(100);
        }
        QVERIFY(!panelsShown());
        QVERIFY(!find(ControlNames::PanelCalc)->isVisible());
        QVERIFY(!find(WidgetNames::PanelZaiavSide)->isVisible());
        QCOMPARE(find<QPushButton>(ControlNames::ButtonUpScroll)->text(), QStringLiteral("▲"));
        QVERIFY(find(ControlNames::ButtonUpScroll)->isVisible());
        QVERIFY(find(ControlNames::ButtonDownScroll)->isVisible());
        // The buttons stand at the top and bottom edges of the grown list.
        QApplication::processEvents();
        QWidget *down = find(ControlNames::ButtonDownScroll);
        QCOMPARE(down->mapTo(list(), QPoint(0, down->height())).y(), viewport()->geometry().bottom() + 1);
        QCOMPARE(find(ControlNames::ButtonUpScroll)->mapTo(list(), QPoint(0, 0)).y(),
                 viewport()->geometry().top());
        QTest::mouseClick(find<QPushButton>(ControlNames::ButtonDownScroll), Qt::LeftButton);
        QCOMPARE(list()->verticalScrollBar()->value(), list()->verticalScrollBar()->maximum());

        QTRY_VERIFY_WITH_TIMEOUT(panelsShown(), 15000);
        QVERIFY(!find(ControlNames::ButtonUpScroll)->isVisible());
        QVERIFY(find(ControlNames::PanelCalc)->isVisible());
        QCOMPARE(find(WidgetNames::PanelZaiavSide)->isVisible(), lying);
        // The list was left at its end: its last row still shows.
        QTRY_VERIFY(viewport()->rect().intersects(list()->visualRect(model().index(model().count() - 1))));
    }

    void settingKeepsThePanels() {
        openOrderTab();
        QVERIFY(w_->state().AvtoScrollTov);
        for (int i = 0; i < 40; ++i) {
            wheel(Qt::NoModifier, QPoint(0, -60));
            QTest::qWait(100);
        }
        QVERIFY(panelsShown());
    }
};

QTEST_MAIN(TestLayoutUi)
#include "test_layout_ui.moc"
