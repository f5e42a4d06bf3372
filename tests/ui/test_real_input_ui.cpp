// The order screen under a real finger: the main window on an X server (Xvfb), tapped with real X
// events through xdotool, so the events take the way a finger's do, through the window system,
// the platform plugin and the list's kinetic scroller. Synthetic clicks never showed what these
// catch. A picture of the window after each case is kept in $KAVRIO_REAL_INPUT_SHOTS when set.
#include "app_style.h"
#include "control_names.h"
#include "demo_installation.h"
#include "goods_list_model.h"
#include "goods_list_view.h"
#include "keypad_strip.h"
#include "named_widget.h"
#include "quantity_window.h"
#include "real_finger.h"
#include "widget_names.h"

#include <QGuiApplication>
#include <QScrollBar>
#include <QtTest>

using namespace RealFinger;

class TestRealInputUi : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoInstallation> demo_;
    std::unique_ptr<Tmain> w_;

    GoodsListView *list() { return namedChild<GoodsListView>(w_.get(), ControlNames::ListTov); }
    GoodsListModel &model() { return w_->order().model; }

    void tapKey(const QString &key) {
        QCOMPARE(tap(namedChild<PanelCalc>(w_.get(), ControlNames::PanelCalc)->key(key)), QString());
    }

    void openOrderTab(QSize size) {
        QVERIFY(demo_->writeSettings(demo_->work, {},
                                     {QStringLiteral("[KVBrowse]"), QStringLiteral("CheckKlavaVisible=Да")}));
        QVERIFY(RealFinger::openOrderTab(&w_, size));
        QVERIFY(model().count() > 6);
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server: ctest runs this test under xvfb-run");
        applyTouchStyle(*qApp);
    }
    void init() {
        demo_ = std::make_unique<DemoInstallation>();
        QVERIFY(demo_->generate());
    }
    void cleanup() {
        const QString shots = qEnvironmentVariable("KAVRIO_REAL_INPUT_SHOTS");
        if (w_ && !shots.isEmpty() && QDir().mkpath(shots))
            w_->grab().save(
                QDir(shots).filePath(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('_') +
                                     QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png")));
        w_.reset();
        demo_.reset();
    }

    void bothWays_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("upright") << QSize(600, 960);
        QTest::newRow("lying") << QSize(960, 600);
    }

    // Rows aimed at where the finger saw them: the first tap fills the status strip, and the list
    // must not move before the next, or 3 and 12 land in the wrong rows.
    void tapsLandOnTheRowsAimedAt_data() { bothWays_data(); }
    void tapsLandOnTheRowsAimedAt() {
        QFETCH(QSize, size);
        openOrderTab(size);
        // A finger lands anywhere on a row: here near its top, where a list moved by a line
        // would put the row above under it.
        // The points are taken on the screen before the first tap, as the finger saw the rows.
        const auto nearTop = [this](int row) {
            const QRect rect = list()->visualRect(model().index(row));
            return list()->viewport()->mapToGlobal(QPoint(rect.center().x(), rect.top() + rect.height() / 5));
        };
        const QPoint first = nearTop(0);
        const QPoint second = nearTop(1);
        QCOMPARE(tapScreen(first), QString());
        settle();
        tapKey(QStringLiteral("3"));
        settle();
        QCOMPARE(tapScreen(second), QString());
        settle();
        tapKey(QStringLiteral("1"));
        tapKey(QStringLiteral("2"));
        QTRY_COMPARE(model().row(1).zaiav, QStringLiteral("12"));
        QCOMPARE(model().row(0).zaiav, QStringLiteral("3"));
    }

    // A double tap on a row of the group's scrolling list opens the quantity window for that row,
    // and nothing of the tap lands on the window's keys.
    void doubleTapOpensTheQuantityWindow_data() { bothWays_data(); }
    void doubleTapOpensTheQuantityWindow() {
        QFETCH(QSize, size);
        openOrderTab(size);
        QVERIFY(list()->verticalScrollBar()->maximum() > 0);
        QCOMPARE(tapScreen(list()->viewport()->mapToGlobal(list()->visualRect(model().index(3)).center()), 2),
                 QString());
        auto *window = w_->findChild<TCalculat *>(WidgetNames::Calculat);
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(model().selectedRow(), 3);
        settle();
        QCOMPARE(model().row(3).zaiav_st, QString());
    }
};

QTEST_MAIN(TestRealInputUi)
#include "test_real_input_ui.moc"
