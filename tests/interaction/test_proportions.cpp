// The main window's proportions for a size: orientation, the sizes as computed and the banner of a
// hand-held scanner.
#include "proportions.h"

#include <QtTest>

class TestProportions : public QObject {
    Q_OBJECT

private slots:
    // The column names are the ones QTEST reads in sizes(). The three widths follow W alone: sync
    // is 0.4 × W, debt is 0.15 × W and dates is W / 2. For example, 600 gives 240, 90 and 300.
    void sizes_data() {
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");
        QTest::addColumn<QString>("config");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<QString>("razmer");
        QTest::addColumn<int>("sync");
        QTest::addColumn<int>("debt");
        QTest::addColumn<int>("dates");
        QTest::addColumn<int>("banner");
        QTest::addColumn<double>("bannerFont");

        QTest::newRow("upright") << 600 << 960 << "Север" << 0.0 << true << "width: 600 height:960" << 240
                                 << 90 << 300 << 53 << 0.0;
        QTest::newRow("lying") << 960 << 600 << "Север" << 0.0 << false << "width: 960 height:600" << 384
                               << 144 << 480 << 43 << 0.0;
        // A square window is not upright, yet the 0 by 0 window in the next row is. So the
        // orientation the rows expect is not plain H > W.
        QTest::newRow("square is lying")
            << 700 << 700 << "" << 0.0 << false << "width: 700 height:700" << 280 << 105 << 350 << 43 << 0.0;
        QTest::newRow("empty window is upright")
            << 0 << 0 << "" << 0.0 << true << "width: 0 height:0" << 0 << 0 << 0 << 53 << 0.0;
        // Only the exact config ТСД, upright, with a saved list font changes the banner: it
        // becomes 74 high with a font of 1.5 × 14 = 21. With no saved font, lying, or spelled тсд,
        // the banner stays 53 upright or 43 lying, with font 0.
        QTest::newRow("scanner upright, zoomed list")
            << 480 << 800 << "ТСД" << 14.0 << true << "width: 480 height:800" << 192 << 72 << 240 << 74
            << 21.0;
        QTest::newRow("scanner upright, no saved size")
            << 480 << 800 << "ТСД" << 0.0 << true << "width: 480 height:800" << 192 << 72 << 240 << 53 << 0.0;
        QTest::newRow("scanner lying") << 800 << 480 << "ТСД" << 14.0 << false << "width: 800 height:480"
                                       << 320 << 120 << 400 << 43 << 0.0;
        QTest::newRow("another entity, zoomed list")
            << 480 << 800 << "тсд" << 14.0 << true << "width: 480 height:800" << 192 << 72 << 240 << 53
            << 0.0;
    }
    void sizes() {
        QFETCH(int, W);
        QFETCH(int, H);
        QFETCH(QString, config);
        QFETCH(double, fontSize);
        ProportionInput in;
        in.W = W;
        in.H = H;
        // B stays 48 for every row, so only the window size, the config and the list font vary.
        in.B = 48;
        in.configName = config;
        in.ListTovFontSize = fontSize;
        // The payment bar is W − 9 and the button must be half of it, rounded. For example, 600
        // gives 591 / 2 = 295.5, so 296.
        in.paymentBarWidth = W - 9;
        const Proportions p = GlobOpredSize(in);
        QTEST(p.OrPortret, "portrait");
        // Landscape is checked as the exact opposite of portrait in every row.
        QCOMPARE(p.OrLandchaft, !p.OrPortret);
        QTEST(p.LabelRazmer, "razmer");
        QTEST(p.syncButtonWidth, "sync");
        QTEST(p.debtButtonWidth, "debt");
        QTEST(p.dateFieldWidth, "dates");
        QTEST(p.bannerHeight, "banner");
        QTEST(p.bannerFontSize, "bannerFont");
        QCOMPARE(p.paymentButtonWidth, qRound((W - 9) / 2.0));
    }

    // Tab headers are stored at half of B, but drawn no smaller than a finger.
    void tabHeadersKeptAsComputedDrawnTouchable() {
        ProportionInput in;
        in.W = 600;
        in.H = 960;
        in.B = 48;
        const Proportions p = GlobOpredSize(in);
        // 24 is B / 2 as stored. touchHeight raises it to TouchFloor but leaves 60 alone, so
        // TouchFloor lies above 24 and at most at 60.
        QCOMPARE(p.tabHeaderHeight, 24);
        QCOMPARE(touchHeight(p.tabHeaderHeight), TouchFloor);
        QCOMPARE(touchHeight(60), 60);
    }

    void topPanelFollowsClientRow() {
        ProportionInput in;
        in.W = 600;
        in.H = 960;
        in.B = 48;
        // With the client row shown, the top panel is two bars of B, 96. With it hidden, the panel
        // is one bar, 48, the same as barHeight.
        QCOMPARE(GlobOpredSize(in).topPanelHeight, 96);
        in.clientRowVisible = false;
        QCOMPARE(GlobOpredSize(in).topPanelHeight, 48);
        QCOMPARE(GlobOpredSize(in).barHeight, 48);
    }
};

// Runs the tests without creating any application object.
QTEST_APPLESS_MAIN(TestProportions)
#include "test_proportions.moc"
