// A page cut for the view: a short table stays whole; a long one comes as slices that, put back
// together, hold every row once and in order, each slice a table of its own that does not float.
#include "page_slices.h"

#include <QRegularExpression>
#include <QtTest>

namespace {
const QString Table =
    QStringLiteral("<table  align=\"left\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"0\">");

QString row(int i) {
    return QStringLiteral("<tr><td>%1</td><th>%2</td><td>Клиент %1</td><td>1500,50</td></tr>")
        .arg(i)
        .arg(1000 + i);
}

QString page(int rows) {
    QStringList lines{QStringLiteral("<html><body>"), QStringLiteral("<h5>Оператор</h5>"), Table,
                      QStringLiteral("<tr><th>№</th><th>№ кл</th><th>Покупатель</th><th>Сумма</th></tr>")};
    for (int i = 1; i <= rows; ++i)
        lines << row(i);
    lines << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines.join(QStringLiteral("\r\n"));
}
} // namespace

class TestPageSlices : public QObject {
    Q_OBJECT
private slots:
    void slices_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("laterSlices");
        QTest::newRow("a few rows") << 3 << 0;
        QTest::newRow("a slice's worth with the heading row") << PageSliceRows - 1 << 0;
        QTest::newRow("one row over") << PageSliceRows << 1;
        QTest::newRow("many slices, the last one short") << 5 * PageSliceRows + 7 << 5;
    }
    void slices() {
        QFETCH(int, rows);
        QFETCH(int, laterSlices);
        const QString html = page(rows);
        const PageSlices cut = slicePage(html);
        QCOMPARE(cut.later.size(), laterSlices);
        if (laterSlices == 0) {
            QCOMPARE(cut.first, html);
            QVERIFY(cut.tail.isEmpty());
            return;
        }
        QVERIFY(cut.first.startsWith(QStringLiteral("<html><body>")));
        QCOMPARE(cut.tail, QStringLiteral("</body>\n</html>"));
        // Put together without the widths the slices add, the rows are the page's, once each.
        const QRegularExpression width(QStringLiteral(" width=\"\\d+%\""));
        QString together = cut.first;
        for (const QString &slice : cut.later) {
            QVERIFY(slice.startsWith(QStringLiteral("<table ")));
            QVERIFY(!slice.contains(QStringLiteral("align=\"left\"")));
            QVERIFY(slice.endsWith(QStringLiteral("</table>")));
            QVERIFY(slice.section(QLatin1Char('\n'), 0, 0).contains(width));
            together += slice;
        }
        together.remove(width);
        for (int i = 1; i <= rows; ++i)
            QCOMPARE(together.count(QString(row(i)).remove(width)), 1);
        QVERIFY(together.indexOf(row(1)) < together.indexOf(row(rows)));
    }
};

QTEST_GUILESS_MAIN(TestPageSlices)
#include "test_page_slices.moc"
