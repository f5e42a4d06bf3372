// The goods rows drawn behind a sorting or filtering proxy, as a search over the list will show
// them: each row looks and measures exactly as it does on the goods list model itself.
#include "goods_delegate.h"
#include "goods_list_model.h"

#include <QImage>
#include <QListView>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QtTest>

namespace {

// Builds a row whose shown text is the name followed by " (шт)". Colours, weight and font sizes
// keep GoodsRow's defaults, so each caller sets only what makes its row differ.
GoodsRow goodsRow(const QString &name, const QString &detail, int height) {
    GoodsRow r;
    r.name = name;
    r.text = name + QStringLiteral(" (шт)");
    r.detail = detail;
    r.height = height;
    return r;
}

// Rows that differ in everything the delegate draws: colours, weight, font sizes and height.
QVector<GoodsRow> sampleRows() {
    GoodsRow plain = goodsRow(QStringLiteral("Вода"), QStringLiteral(" ост: 10\r\n цена: 25,50"), 50);
    GoodsRow favourite = goodsRow(QStringLiteral("Сок"), QStringLiteral(" ост: 5\r\n цена: 12,50"), 50);
    favourite.nameColor = QColor::fromRgba(0xFFFF9900);
    favourite.fontSize = 18;
    // This row's detail has a third line after a second "\r\n", so it is given 90 where the
    // two-line rows get 50.
    GoodsRow ordered = goodsRow(QStringLiteral("Квас"),
                                QStringLiteral(" ост: 20\r\n цена: 10,00\r\nк: 3 X 10,00 =      30,00"), 90);
    ordered.detailColor = QColor::fromRgba(0xFF006400);
    ordered.detailBold = true;
    // The name is longer than any 480-wide row and the height is the smallest of the four, so a
    // delegate that reads the wrong row draws a differently cut name.
    GoodsRow beyondStock =
        goodsRow(QStringLiteral("Морс с очень длинным названием, которое не помещается"),
                 QStringLiteral(" ост: 0\r\n цена: 10,00\r\nк: 12 X 10,00 =     120,00"), 30);
    beyondStock.detailColor = QColor::fromRgba(0xFFFF0000);
    beyondStock.detailBold = true;
    beyondStock.detailFontSize = 13;
    return {plain, favourite, ordered, beyondStock};
}

// Keeps only the source rows whose DetailBoldRole is true. In sampleRows those are the ordered and
// beyond-stock rows, source rows 2 and 3, so the proxy has two rows and its row 0 maps to source
// row 2.
class OrderedOnly : public QSortFilterProxyModel {
protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override {
        return sourceModel()->index(row, 0, parent).data(GoodsListModel::DetailBoldRole).toBool();
    }
};

// The height comes from the delegate's own sizeHint for this index, so an index resolved to the
// wrong goods changes the image's size as well as its pixels. The white fill is what the blank
// comparison in the test checks against.
QImage paintRow(const GoodsDelegate &delegate, const QModelIndex &index, bool selected) {
    QStyleOptionViewItem option;
    option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    option.rect = QRect(QPoint(0, 0), QSize(480, 0));
    option.rect.setHeight(delegate.sizeHint(option, index).height());
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    return image;
}

} // namespace

class TestGoodsDelegate : public QObject {
    Q_OBJECT
private slots:
    void proxyRowsLookAsTheirSource_data() {
        QTest::addColumn<QString>("proxy");
        QTest::addColumn<double>("detailWidth");
        QTest::newRow("sorted backwards") << "sorted" << 0.0;
        QTest::newRow("filtered to the ordered rows") << "filtered" << 0.0;
        QTest::newRow("filtered, detail width set by the agent") << "filtered" << 170.0;
    }
    // Each proxy row is painted twice, once through the proxy index and once through its mapped
    // source index, both unselected and selected, and the two images must be equal. The blank
    // check stops two empty images from passing as equal.
    void proxyRowsLookAsTheirSource() {
        QFETCH(QString, proxy);
        QFETCH(double, detailWidth);
        GoodsListModel model;
        model.setRows(sampleRows());
        model.setDetailWidth(detailWidth);
        std::unique_ptr<QSortFilterProxyModel> shown;
        if (proxy == QStringLiteral("sorted")) {
            shown = std::make_unique<QSortFilterProxyModel>();
            shown->setSourceModel(&model);
            // Sorting and filtering both move rows, and the check below requires that proxy row 0
            // is not source row 0 in every case.
            shown->sort(0, Qt::DescendingOrder);
        } else {
            shown = std::make_unique<OrderedOnly>();
            shown->setSourceModel(&model);
        }
        // The proxy's rows sit elsewhere than their source rows, so a delegate reading the
        // source model by row number would draw the wrong goods.
        QCOMPARE(shown->rowCount(), proxy == QStringLiteral("sorted") ? 4 : 2);
        QVERIFY(shown->mapToSource(shown->index(0, 0)).row() != 0);

        // One delegate with no view serves every row, so what it paints can depend only on the
        // index and the model behind it.
        const GoodsDelegate delegate;
        for (int row = 0; row < shown->rowCount(); ++row) {
            const QModelIndex through = shown->index(row, 0);
            const QModelIndex source = shown->mapToSource(through);
            for (const bool selected : {false, true}) {
                const QImage expected = paintRow(delegate, source, selected);
                QCOMPARE(paintRow(delegate, through, selected), expected);
                QImage blank(expected.size(), expected.format());
                blank.fill(Qt::white);
                QVERIFY(expected != blank);
            }
        }
    }

    // The list itself behind a proxy: every row as high and as drawn as on the model.
    void listBehindAProxyShowsTheSameRows() {
        GoodsListModel model;
        model.setRows(sampleRows());
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.sort(0, Qt::DescendingOrder);

        // Each list owns its delegate through the parent pointer, so the delegate is destroyed
        // with the list. Both lists get the same 480 width, and the row rectangles must match in
        // size.
        auto makeList = [](QAbstractItemModel *shown) {
            auto list = std::make_unique<QListView>();
            list->setItemDelegate(new GoodsDelegate(list.get()));
            list->setModel(shown);
            list->resize(480, 800);
            list->show();
            return list;
        };
        const auto direct = makeList(&model);
        const auto throughProxy = makeList(&proxy);
        // Both views must be exposed before grabbing, or their rows may not yet be laid out and
        // drawn.
        QVERIFY(QTest::qWaitForWindowExposed(direct.get()));
        QVERIFY(QTest::qWaitForWindowExposed(throughProxy.get()));
        const QImage directImage = direct->viewport()->grab().toImage();
        const QImage proxyImage = throughProxy->viewport()->grab().toImage();
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const QRect shown = throughProxy->visualRect(proxy.index(row, 0));
            // The direct view shows the model itself, so its rectangle for the same goods is found
            // with the source index, not the proxy row number.
            const QRect own = direct->visualRect(proxy.mapToSource(proxy.index(row, 0)));
            QCOMPARE(shown.size(), own.size());
            QCOMPARE(proxyImage.copy(shown), directImage.copy(own));
        }
    }
};

// QTEST_MAIN provides main, which runs every private slot in declaration order.
QTEST_MAIN(TestGoodsDelegate)
#include "test_goods_delegate.moc"
