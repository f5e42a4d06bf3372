// Zooming the goods list: every row or none, the limits of height and type, the sizes kept for the
// next list, and the detail block's width.
#include "app_state.h"
#include "goods_list_model.h"
#include "list_zoom.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {
// A row of that height and type; ordered rows carry the "к: " line.
GoodsRow row(int height, double fontSize, double detailFontSize, bool ordered = false) {
    GoodsRow r;
    r.name = QStringLiteral("Чай");
    r.detail =
        ordered ? QStringLiteral(" ост: 5\n цена: 10\nк: 1 X 10,00 = 10,00") : QStringLiteral(" ост: 5");
    r.zaiav = ordered ? QStringLiteral("1") : QString();
    // The sizes are set directly, so each case starts from the given height and type, whatever the
    // model would compute for the row.
    r.height = height;
    r.fontSize = fontSize;
    r.detailFontSize = detailFontSize;
    return r;
}

struct Sizes {
    int height;
    double font;
    double detail;
};
} // namespace
// QTest::addColumn and QFETCH need the column's type registered as a metatype, hence this for
// QVector<GoodsRow>.
Q_DECLARE_METATYPE(QVector<GoodsRow>)

class TestListZoom : public QObject {
    Q_OBJECT

private slots:
    // A step changes fontSize by 2 and detailFontSize by 1.3; the heights match
    // round(detailFontSize × 3) for plain rows and × 4.6 for ordered ones, e.g. 10 + 1.3 = 11.3
    // gives 34 and 52. Any row at a limit refuses the step for all rows: out at a height of 27 or
    // less, in at 200 or more, or when either type would drop under 4 pt.
    void zoomStep_data() {
        QTest::addColumn<QVector<GoodsRow>>("rows");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QVector<int>>("heights");

        QTest::newRow("in: plain and ordered rows")
            << QVector<GoodsRow>{row(30, 14, 10), row(46, 14, 10, true)} << 1 << true << QVector<int>{34, 52};
        QTest::newRow("out: plain and ordered rows")
            << QVector<GoodsRow>{row(30, 14, 10), row(46, 14, 10, true)} << -1 << true
            << QVector<int>{26, 40};
        QTest::newRow("in at 200") << QVector<GoodsRow>{row(200, 40, 43.5, true)} << 1 << false
                                   << QVector<int>{200};
        QTest::newRow("out at 27") << QVector<GoodsRow>{row(27, 14, 9)} << -1 << false << QVector<int>{27};
        // The limit is checked on the height before the step: 28 may still zoom out, ending at 23.
        QTest::newRow("out just above 27")
            << QVector<GoodsRow>{row(28, 14, 9)} << -1 << true << QVector<int>{23};
        // A row deep in the list at a limit keeps the rows above it as they are too.
        QTest::newRow("mixed rows, last at 27")
            << QVector<GoodsRow>{row(46, 14, 10, true), row(46, 14, 10, true), row(26, 12, 8.7)} << -1
            << false << QVector<int>{46, 46, 26};
        QTest::newRow("mixed rows, last at 200") << QVector<GoodsRow>{row(30, 14, 10), row(201, 40, 44, true)}
                                                 << 1 << false << QVector<int>{30, 201};
        QTest::newRow("type stops at 4 pt")
            << QVector<GoodsRow>{row(60, 14, 4.8, true)} << -1 << false << QVector<int>{60};
        QTest::newRow("main type stops at 4 pt")
            << QVector<GoodsRow>{row(60, 5, 10, true)} << -1 << false << QVector<int>{60};
        // With no rows nothing can change, so the step reports false.
        QTest::newRow("empty list") << QVector<GoodsRow>{} << 1 << false << QVector<int>{};
    }
    void zoomStep() {
        QFETCH(QVector<GoodsRow>, rows);
        QFETCH(int, direction);
        QFETCH(bool, changed);
        QFETCH(QVector<int>, heights);
        AppState state;
        GoodsListModel model;
        // The tester checks that the whole-list change still keeps the model's contract.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRows(rows);
        ListZoom zoom(state, model);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

        QCOMPARE(zoom.ListViewZoomFont(direction), changed);
        // A successful step emits a single dataChanged for all rows, not one per row.
        QCOMPARE(changes.count(), changed ? 1 : 0);
        QVector<int> got;
        for (int i = 0; i < model.count(); ++i)
            got << model.row(i).height;
        QCOMPARE(got, heights);
        // A refused step leaves the sizes kept in state at their zero defaults.
        if (!changed) {
            QCOMPARE(state.ListTovRowHeight, 0);
            QCOMPARE(state.ListTovFontSize, 0.0f);
            return;
        }
        const GoodsRow &first = model.row(0);
        QCOMPARE(first.fontSize, rows.first().fontSize + 2.0 * direction);
        QCOMPARE(first.detailFontSize, rows.first().detailFontSize + 1.3 * direction);
        // The stored height uses the 4.6 factor of ordered rows even when the first row is plain,
        // as in the cases here.
        QCOMPARE(state.ListTovRowHeight, qRound(first.detailFontSize * 4.6));
        QCOMPARE(state.ListTovFontSize, float(first.fontSize));
        QCOMPARE(state.ListTovFontDetailSize, float(first.detailFontSize));
    }

    // A row redrawn after a zoom (a quantity typed) keeps the zoomed height.
    void redrawnRowKeepsZoom() {
        AppState state;
        GoodsListModel model;
        model.setRows({row(30, 14, 10)});
        ListZoom zoom(state, model);
        QVERIFY(zoom.ListViewZoomFont(1));
        QVERIFY(zoom.ListViewZoomFont(1));
        model.setZaiav(0, QStringLiteral("2"), QString(), true);
        QCOMPARE(model.row(0).height, qRound(12.6 * 4.6));
        QCOMPARE(model.row(0).detailFontSize, 12.6);
    }

    // direction ±1 moves the current width by 10, and 0 takes the given width; a refused change
    // stores 0.
    void detailWidth_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("current");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<double>("stored");
        // A list 400 wide: the width must stay over 60 and under 280.
        QTest::newRow("step wider") << 1 << 0.0 << 150.0 << true << 160.0;
        QTest::newRow("step narrower") << -1 << 0.0 << 150.0 << true << 140.0;
        QTest::newRow("given") << 0 << 200.0 << 150.0 << true << 200.0;
        QTest::newRow("60 refused") << 0 << 60.0 << 150.0 << false << 0.0;
        QTest::newRow("61 taken") << 0 << 61.0 << 150.0 << true << 61.0;
        // 70 − 10 reaches the lower bound 60, and 270 + 10 reaches 280, 70 % of 400; both are
        // refused.
        QTest::newRow("step down to 60 refused") << -1 << 0.0 << 70.0 << false << 0.0;
        QTest::newRow("70 % refused") << 0 << 280.0 << 150.0 << false << 0.0;
        QTest::newRow("just under 70 % taken") << 0 << 279.0 << 150.0 << true << 279.0;
        QTest::newRow("step up to 70 % refused") << 1 << 0.0 << 270.0 << false << 0.0;
    }
    void detailWidth() {
        QFETCH(int, direction);
        QFETCH(double, width);
        QFETCH(double, current);
        QFETCH(bool, changed);
        QFETCH(double, stored);
        AppState state;
        GoodsListModel model;
        model.setRows({row(30, 14, 10)});
        ListZoom zoom(state, model);
        // The width goes both to state.ListTovDetailSize and to the model, and both must hold the
        // same value, 0 when refused.
        QCOMPARE(zoom.ListViewZoomDetail(direction, width, 400, current), changed);
        QCOMPARE(double(state.ListTovDetailSize), stored);
        QCOMPARE(model.detailWidth(), stored);
    }

    void emptyListIgnoresWidth() {
        AppState state;
        GoodsListModel model;
        ListZoom zoom(state, model);
        // Without rows, even 150 on a 400-wide list is refused and nothing is stored.
        QVERIFY(!zoom.ListViewZoomDetail(0, 150, 400, 100));
        QCOMPARE(state.ListTovDetailSize, 0.0f);
    }

    // A width chosen on a wide list, drawn on a narrow one, leaves the names room.
    void drawnWidth_data() {
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("drawn");
        // 200 is within 70 % of 600, which is 420, so it is drawn as stored; 600 on a 400-wide
        // list is cut to 280, and a list of width 0 draws 0.
        QTest::newRow("fits") << 200.0 << 600 << 200;
        QTest::newRow("over 70 % of a narrow list") << 600.0 << 400 << 280;
        QTest::newRow("list without width") << 200.0 << 0 << 0;
    }
    void drawnWidth() {
        QFETCH(double, stored);
        QFETCH(int, list);
        // QTEST compares the result with the row's "drawn" column directly, without a separate
        // QFETCH.
        QTEST(drawnDetailWidth(stored, list), "drawn");
    }
};

// Runs on a QCoreApplication with no GUI; only the model and the sizes kept in state are checked.
QTEST_GUILESS_MAIN(TestListZoom)
#include "test_list_zoom.moc"
