// The page view stacks a long table's slices as documents of their own: the agent sees what one
// text browser showed with the slices appended to its document, at the top, across the slices'
// joins and at the bottom, also when the window turns while the rows arrive; a page shown anew
// while one arrives leaves nothing of the earlier one.
#include "page_view.h"

#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QtTest>

namespace {
const QString Table =
    QStringLiteral("<table  align=\"left\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"0\">");

// A debt list's shape: a heading, a table of rows and what follows the table.
QString page(int rows, const QString &after, bool longNames) {
    QStringList lines{
        QStringLiteral("<html><body>"), QStringLiteral("<h5>Агент Демо</h5>"), Table,
        QStringLiteral("<tr><th>№ п.п.</th><th>№ кл</th><th>Покупатель</th><th>Сумма</th></tr>")};
    for (int i = 1; i <= rows; ++i) {
        const QString name = longNames && i % 3 == 0
                                 ? QStringLiteral("Продуктовый магазин «Радуга» (Рязань) %1")
                                 : QStringLiteral("Клиент %1");
        lines << QStringLiteral("<tr><td>%1</td><th>%2</td><td>%3</td><td>1500,50</td></tr>")
                     .arg(i)
                     .arg(1000 + i)
                     .arg(name.arg(i));
    }
    lines << QStringLiteral("</table>") << after << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines.join(QStringLiteral("\r\n"));
}

// The page as one text browser showed it: the first slice, then each later one and the tail
// appended to its document.
void showAppended(QTextBrowser &browser, const QString &html) {
    const PageSlices slices = slicePage(html);
    browser.setHtml(slices.first);
    QTextCursor cursor(browser.document());
    for (const QString &slice : slices.later) {
        cursor.movePosition(QTextCursor::End);
        cursor.insertHtml(slice);
    }
    if (!slices.later.isEmpty()) {
        cursor.movePosition(QTextCursor::End);
        cursor.insertHtml(slices.tail);
    }
}

void settle(PageView &view) {
    QTRY_VERIFY_WITH_TIMEOUT(!view.loading(), 20000);
    QCoreApplication::processEvents();
}
} // namespace

class TestPageView : public QObject {
    Q_OBJECT
private slots:
    void looksAsOneDocument_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("turned");
        const int rows = PageSliceRows * 4 + 7;
        QTest::newRow("short table, whole") << page(10, QString(), false) << false;
        QTest::newRow("whole table taller than the view") << page(PageSliceRows, QString(), true) << false;
        QTest::newRow("long table") << page(rows, QString(), false) << false;
        QTest::newRow("long table, names wrapping") << page(rows, QString(), true) << false;
        QTest::newRow("long table, a total after it")
            << page(rows, QStringLiteral("<BR /><h3 align=\"right\">Итого: 1500,50</h3>"), false) << false;
        QTest::newRow("window turned while the rows arrive") << page(rows, QString(), true) << true;
    }
    void looksAsOneDocument() {
        QFETCH(QString, html);
        QFETCH(bool, turned);
        QTextBrowser browser;
        PageView view;
        for (QWidget *w : {static_cast<QWidget *>(&browser), static_cast<QWidget *>(&view)}) {
            w->resize(600, 400);
            w->show();
        }
        view.showHtml(html);
        if (turned) {
            QVERIFY(view.loading());
            view.resize(380, 620);
            browser.resize(380, 620);
        }
        showAppended(browser, html);
        settle(view);
        browser.document()->size(); // the browser lays the rest out on ticks of its own
        QCOMPARE(view.toPlainText(), browser.toPlainText());
        QTRY_COMPARE(view.verticalScrollBar()->maximum(), browser.verticalScrollBar()->maximum());
        const int bottom = browser.verticalScrollBar()->maximum();
        // The top, the joins of the first slices and the bottom.
        for (const int at : {0, bottom / 4, bottom / 4 + 37, bottom / 2, bottom}) {
            browser.verticalScrollBar()->setValue(at);
            view.verticalScrollBar()->setValue(at);
            QCoreApplication::processEvents();
            QVERIFY2(view.grab().toImage() == browser.grab().toImage(), qPrintable(QString::number(at)));
        }
    }

    // A page asked for again, or another one, while the rows of the last still arrive.
    void aPageShownAnewReplacesTheOneArriving() {
        PageView view;
        view.resize(600, 400);
        view.show();
        view.showHtml(page(PageSliceRows * 6, QStringLiteral("<p>Конец первой</p>"), false));
        QVERIFY(view.loading());
        QCoreApplication::processEvents();
        const QString second = page(12, QString(), false);
        view.showHtml(second);
        settle(view);
        QTextBrowser browser;
        browser.setHtml(second);
        QCOMPARE(view.toPlainText(), browser.toPlainText());
        QVERIFY(!view.toPlainText().contains(QStringLiteral("Конец первой")));
    }
};

QTEST_MAIN(TestPageView)
#include "test_page_view.moc"
