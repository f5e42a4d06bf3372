// A row of the search window's result list: the goods price stands at the right end of the row,
// drawn the same beside a short name and beside one far longer than the row.
#include "find_results_model.h"
#include "find_row_delegate.h"

#include <QListView>
#include <QtTest>

class TestFindRowDelegate : public QObject {
    Q_OBJECT
private slots:
    void priceBesideAnyName();
};

void TestFindRowDelegate::priceBesideAnyName() {
    const QString price = QStringLiteral("125,50");
    FindResultsModel model;
    model.setEntries({QStringLiteral("Сок ц.:") + price,
                      QStringLiteral("Сок яблочный ").repeated(40) + QStringLiteral(" ц.:") + price},
                     {}, true);
    model.setFound({0, 1});
    QListView list;
    list.setModel(&model);
    list.setItemDelegate(new FindRowDelegate(&list));
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.resize(400, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // No row is current: both are drawn on the same background.
    list.selectionModel()->clearCurrentIndex();
    const QImage picture = list.viewport()->grab().toImage();
    const QRect shortRow = list.visualRect(model.index(0));
    const QRect longRow = list.visualRect(model.index(1));
    // The row fills the list's width however long the name.
    QCOMPARE(longRow.width(), list.viewport()->width());
    const int priceWidth = QFontMetrics(list.font()).horizontalAdvance(price) + 8;
    const QRect end(shortRow.right() - priceWidth, shortRow.top(), priceWidth, shortRow.height());
    const QImage shortEnd = picture.copy(end);
    const QImage longEnd = picture.copy(end.translated(0, longRow.top() - shortRow.top()));
    QCOMPARE(longEnd, shortEnd);
    int ink = 0;
    for (int y = 0; y < shortEnd.height(); ++y)
        for (int x = 0; x < shortEnd.width(); ++x)
            ink += qGray(shortEnd.pixel(x, y)) < 128;
    QVERIFY2(ink > 10, qPrintable(QString::number(ink)));
}

QTEST_MAIN(TestFindRowDelegate)
#include "test_find_row_delegate.moc"
