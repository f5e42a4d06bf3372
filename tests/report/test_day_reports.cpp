// The day reports, the debt list and the order page as the agent gets them: pages byte for byte,
// the sending state of each order, totals, names found or not, and what goes wrong on the way.
#include "atomic_write.h"
#include "control_names.h"
#include "html_page.h"
#include "remove_fault.h"
#include "report_fixture.h"
#include "unsent_payments.h"
#include "write_fault.h"

#include <QFileInfo>
#include <QtTest>
#include <optional>

namespace {
// The pages are compared byte for byte, so these fragments, including the double space after
// table, must match exactly. The day reports open with this declaration; the order page puts it
// inside the head.
const QString Xml = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"Windows-1251\"?><!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 "
    "Transitional//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">");
const QString Html = QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">");
const QString Meta =
    QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\" />");
// The per-order tables of the day report and of the order page are 96% wide; the order list, the
// register and the debt list use 100%.
const QString Table96 =
    QStringLiteral("<table  align=\"left\" width=\"96%\" border=\"1\" cellspacing=\"0\" cellpadding=\"0\">");
const QString Table100 =
    QStringLiteral("<table  align=\"left\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"0\">");
const QString Goods =
    QStringLiteral("<tr><th>Наименование</th><th>Цена</th><th>Кол-во</th><th>Сумма</th></tr>");
const QString ListHead = QStringLiteral("<tr><th>№</th><th>файл</th><th>Покупатель</th><th>Сумма</th></tr>");

// Every table closes, and no row stands outside one.
bool wellFormed(const QString &page) {
    // Splitting on '<' makes each token start with a tag name. Tables may be nested only one deep,
    // every tr must fall inside an open table, and closes must never outrun opens. Example:
    // <table><tr></table> gives the tokens table>, tr> and /table>, open goes 1, 1, 0 and the page
    // passes; a tr after </table> fails.
    int open = 0;
    const QStringList tokens = page.split(QLatin1Char('<'));
    for (const QString &t : tokens) {
        if (t.startsWith(QLatin1String("table")))
            ++open;
        else if (t.startsWith(QLatin1String("/table")))
            --open;
        else if (t.startsWith(QLatin1String("tr")) && open != 1)
            return false;
        if (open < 0 || open > 1)
            return false;
    }
    return open == 0;
}
} // namespace

class TestDayReports : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportFixture> f_;

    // Three orders and two payments on 20 December, and documents of another day and entity.
    void dayOfDocuments() {
        // Client 17's order, with a delivery date and a note, is also left in the outbox, so it is
        // still waiting and shows red in the list. Its rows are 25,5 × 2 = 51,00 and 60 × 1,5 =
        // 90,00, which makes 141,00.
        f_->document(
            "1220100000.001",
            {"@17;авто|TimeStart=20.12.2021 09:58:00|DatDost=22.12.2021|DopolnKL=позвонить [до] обеда|",
             "ABC0000001;25,5;2;", "ABC0000005;60;1,5;"},
            true);
        // Client 19 with personal code -77. The unknown code ZZZ0000009 still adds 10 × 3 = 30,00
        // with an empty name, the blank line is skipped, and the quantity x gives 0,00.
        f_->document("1220110000.001", {"@19-77;авто|TimeStart=20.12.2021 10:58:00|", "ZZZ0000009;10;3;", "",
                                        "ABC0000002;12,5;x;"});
        // Client 99 is in no reference, so its heading shows the bare number.
        f_->document("1220120000.001", {"@99;авто|TimeStart=20.12.2021 11:58:00|", "ABC0000004;10;4;"});
        // Two payments wait in the outbox, 1500 and 700, which makes 2200,00 in the register.
        f_->document("K1220130000.001", {"@17;авто;", "1500", "", ""}, true);
        f_->document("K1220140000.001", {"@18;авто;", "700", "105", "01.12.2021"}, true);
        // An order of 19 December and an order with extension .002 must both stay out of the 20.12
        // reports.
        f_->document("1219100000.001", {"@17;авто|", "ABC0000001;25,5;1;"});
        f_->document("1220150000.002", {"@17;авто|", "ABC0000001;25,5;1;"});
        // The name has spaces around it, so it has to be matched after trimming; the list colours
        // this order PaleGreen.
        QVERIFY(writeTextLines(joinPath(f_->state.PathSaveNowZ, "repDost.txt"), {" 1220110000.001 "}));
    }

private slots:
    void init() {
        f_ = std::make_unique<ReportFixture>();
        f_->load(demoGoods(), reportClients());
    }
    void cleanup() { f_.reset(); }

    // The day total is 141,00 + 30,00 + 40,00 = 211,00 over three documents. Payments stay out of
    // the order reports, and orders stay out of the register.
    void pages_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("expected");
        const QStringList head{Xml, Html, "<head>", Meta};
        QTest::newRow("Заявки")
            << QStringLiteral("Заявки")
            << head +
                   QStringList{
                       "<title>Заявки за период</title>",
                       "</head>",
                       "<body>",
                       "<h3>Заявки за: 20.12</h3>",
                       "<h5>Оператор Петров</h5>",
                       "<h4>Иванов ИП</h4>",
                       "<h5>1220100000.001 доставка:22.12.2021 примечание:позвонить [до] обеда</h5>",
                       Table96,
                       Goods,
                       "<tr align=\"right\"><td "
                       "align=\"left\">Вода</td><td>25,5</td><td>2</td><td>51,00</td></tr>",
                       "<tr align=\"right\"><td "
                       "align=\"left\">Сахар</td><td>60</td><td>1,5</td><td>90,00</td></tr>",
                       "</table>",
                       "<BR /><BR /><BR /><BR /><BR /><BR />",
                       "<h4 align=\"right\">Итого по заявке: 141,00</h4>",
                       "<h4>Магазин &lt;Берёзка&gt; &amp; Ко</h4>",
                       "<h5>1220110000.001</h5>",
                       Table96,
                       Goods,
                       "<tr align=\"right\"><td align=\"left\"></td><td>10</td><td>3</td><td>30,00</td></tr>",
                       "<tr align=\"right\"><td "
                       "align=\"left\">Сок</td><td>12,5</td><td>x</td><td>0,00</td></tr>",
                       "</table>",
                       "<BR /><BR /><BR /><BR /><BR /><BR />",
                       "<h4 align=\"right\">Итого по заявке: 30,00</h4>",
                       "<h4>99</h4>",
                       "<h5>1220120000.001</h5>",
                       Table96,
                       Goods,
                       "<tr align=\"right\"><td "
                       "align=\"left\">Квас</td><td>10</td><td>4</td><td>40,00</td></tr>",
                       "</table>",
                       "<BR /><BR /><BR /><BR /><BR />",
                       "<h4 align=\"right\">Итого по заявке: 40,00</h4>",
                       "<h3 align=\"right\">Итого по (3) док. за 20.12 : 211,00</h3>",
                       "</body>",
                       "</html>"};
        QTest::newRow("Список заявок")
            << QStringLiteral("Список заявок")
            << head + QStringList{"<title>Заявки за период список</title>",
                                  "</head>",
                                  "<body>",
                                  "<h3>Список заявок за: 20.12</h3>",
                                  "<h5>Оператор Петров</h5>",
                                  Table100,
                                  ListHead,
                                  "<tr align=\"left\" bgcolor=\"red\"><td>1</td><td "
                                  "valign=\"top\">1220100000.001</td><td>Иванов ИП</td>"
                                  "<td align=\"right\">141,00</td></tr>",
                                  "<tr align=\"left\" bgcolor=\"PaleGreen\"><td>2</td><td "
                                  "valign=\"top\">1220110000.001</td><td>Магазин "
                                  "&lt;Берёзка&gt; &amp; Ко</td><td align=\"right\">30,00</td></tr>",
                                  "<tr align=\"left\" bgcolor=\"mediumturquoise\"><td>3</td><td "
                                  "valign=\"top\">1220120000.001</td>"
                                  "<td>99</td><td align=\"right\">40,00</td></tr>",
                                  "</table>",
                                  "<BR /><BR /><BR /><BR /><BR /><BR /><BR />",
                                  "<h3 align=\"right\">Итого по (3) док. за 20.12 : 211,00</h3>",
                                  "</body>",
                                  "</html>"};
        QTest::newRow("Касса реестр")
            << QStringLiteral("Касса реестр")
            << head + QStringList{"<title>Реестр касса</title>",
                                  "</head>",
                                  "<body>",
                                  "<h3>Касса реестр за: 20.12</h3>",
                                  "<h5>Оператор Петров</h5>",
                                  Table100,
                                  ListHead,
                                  "<tr align=\"left\" bgcolor=\"red\"><td>1</td><td "
                                  "valign=\"top\">K1220130000.001</td><td>Иванов ИП</td>"
                                  "<td align=\"right\">1500,00</td></tr>",
                                  "<tr align=\"left\" bgcolor=\"red\"><td>2</td><td "
                                  "valign=\"top\">K1220140000.001</td><td>ООО Ромашка "
                                  "(!)</td><td align=\"right\">700,00</td></tr>",
                                  "</table>",
                                  "<BR /><BR /><BR /><BR /><BR /><BR />",
                                  "<h3 align=\"right\">Итого по (2) док. за 20.12 : 2200,00</h3>",
                                  "</body>",
                                  "</html>"};
    }
    // The text comparison gives a readable diff when the pages differ; the byte comparison checks
    // the windows-1251 encoding and the CR LF line endings. Dat1 is set after choose, which enters
    // the tab.
    void pages() {
        QFETCH(QString, report);
        QFETCH(QStringList, expected);
        dayOfDocuments();
        f_->choose(report);
        f_->reports.Dat1 = ReportNow.date();
        f_->reports.ButtonFormirRepClick();
        QCOMPARE(f_->feedback.alerts, QStringList());
        QCOMPARE(QString::fromUtf8(f_->page()), QString::fromUtf8(ReportFixture::bytes(expected)));
        QCOMPARE(f_->page(), ReportFixture::bytes(expected));
        // The page is shown exactly once, from its fixed path.
        QCOMPARE(f_->shown, QStringList{f_->reports.pagePath()});
    }

    // The files are read and the page written while the screen goes on. Asked again meanwhile, for
    // another report, only the later page is shown; the tab left meanwhile, none is.
    void pageAskedForMidBuild_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("meanwhile"); // asked for again; empty: the tab is left
        QTest::addColumn<QString>("heading");   // of the page shown; empty: none is
        QTest::newRow("order list, then the register")
            << QStringLiteral("Список заявок") << QStringLiteral("Касса реестр")
            << QStringLiteral("<h3>Касса реестр за: 20.12</h3>");
        QTest::newRow("debt list, then the order list")
            << QStringLiteral("Список долгов") << QStringLiteral("Список заявок")
            << QStringLiteral("<h3>Список заявок за: 20.12</h3>");
        QTest::newRow("the same report twice") << QStringLiteral("Заявки") << QStringLiteral("Заявки")
                                               << QStringLiteral("<h3>Заявки за: 20.12</h3>");
        QTest::newRow("order list, tab left") << QStringLiteral("Список заявок") << QString() << QString();
        QTest::newRow("debt list, tab left") << QStringLiteral("Список долгов") << QString() << QString();
    }
    // During the first build, and only once, onBreathe either leaves the tab or asks for another
    // report, so the second build runs nested inside the first. Only the page of the later request
    // may be shown, and only once. After the tab is left, nothing is shown and the legend is
    // empty.
    void pageAskedForMidBuild() {
        QFETCH(QString, first);
        QFETCH(QString, meanwhile);
        QFETCH(QString, heading);
        dayOfDocuments();
        f_->choose(first);
        f_->reports.Dat1 = ReportNow.date();
        bool acted = false;
        f_->feedback.onBreathe = [&] {
            if (acted)
                return;
            acted = true;
            if (meanwhile.isEmpty()) {
                f_->reports.pageClosed();
                return;
            }
            f_->choose(meanwhile);
            f_->reports.ButtonFormirRepClick();
        };
        f_->reports.ButtonFormirRepClick();
        QVERIFY(acted);
        QCOMPARE(f_->feedback.alerts, QStringList());
        if (heading.isEmpty()) {
            QCOMPARE(f_->shown, QStringList());
            QVERIFY(f_->reports.legend().isEmpty());
            return;
        }
        QCOMPARE(f_->shown, QStringList{f_->reports.pagePath()});
        // The heading checks that the file on disk holds the later report.
        QVERIFY2(fromCp1251(f_->page()).contains(heading), f_->page().constData());
    }

    // The page shown comes already cut for the view, the same text the file holds.
    void builtPageIsTheFile() {
        f_->choose(QStringLiteral("Список долгов"));
        std::optional<PageSlices> taken;
        // takeBuiltPage is called inside the view callback, just after the page is handed over. A
        // second call afterwards returns nothing, so a built page can be taken only once.
        f_->ops.kvFileHTMLBrowsView = [&](const QString &path) { taken = f_->reports.takeBuiltPage(path); };
        f_->reports.ButtonFormirRepClick();
        QVERIFY(taken);
        // first holds the same text as the file decoded from windows-1251.
        QCOMPARE(taken->first, fromCp1251(f_->page()));
        QVERIFY(!f_->reports.takeBuiltPage(f_->reports.pagePath()));
    }

    // An order sent meanwhile turns from red to waiting for the office's confirmation.
    void sentOrderLosesItsRed() {
        dayOfDocuments();
        // With its outbox copy removed the order is no longer waiting, so the list expects
        // mediumturquoise for it instead of red.
        QVERIFY(QFile::remove(joinPath(f_->state.PathSaveNowZ, "1220100000.001")));
        f_->choose(QStringLiteral("Список заявок"));
        f_->reports.Dat1 = ReportNow.date();
        f_->reports.ButtonFormirRepClick();
        QVERIFY(fromCp1251(f_->page())
                    .contains(QStringLiteral(
                        "bgcolor=\"mediumturquoise\"><td>1</td><td valign=\"top\">1220100000.001")));
    }

    // A payment dropped unsent by a synchronisation (only today's payments go) is named as such,
    // in grey: the office never received it.
    void unsentPaymentIsMarked() {
        dayOfDocuments();
        // The archive is the year folder, named by pReservMail, under the work folder.
        const QString archive = QFileInfo(joinPath(f_->state.PathSaveNowZ, f_->state.pReservMail)).filePath();
        QVERIFY(QFile::remove(joinPath(f_->state.PathSaveNowZ, "K1220140000.001")));
        QString error;
        // K1220140000.001 leaves the outbox and is recorded as unsent. The register then shows it
        // in silver with a marker after its name, while the payment that still waits stays red.
        QVERIFY(addUnsentPayments(archive, {QStringLiteral("K1220140000.001")}, &error));
        f_->choose(QStringLiteral("Касса реестр"));
        f_->reports.Dat1 = ReportNow.date();
        f_->reports.ButtonFormirRepClick();
        const QString page = fromCp1251(f_->page());
        QVERIFY2(
            page.contains(QStringLiteral("bgcolor=\"silver\"><td>2</td><td valign=\"top\">K1220140000.001 "
                                         "(не отправлена)</td>")),
            qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("bgcolor=\"red\"><td>1</td>")));
    }

    // A list of unsent payments of megabytes is damaged: the page comes without it, the agent told
    // that it could not be read, rather than the screen standing still while it is.
    void unsentListTooLargeIsTold() {
        dayOfDocuments();
        const QString archive = QFileInfo(joinPath(f_->state.PathSaveNowZ, f_->state.pReservMail)).filePath();
        QByteArray names;
        // Each name is K12, seven digits, .001 and CR LF, 16 bytes in all, so exactly 262 144
        // lines reach the 4 MiB needed to go past MaxUnsentPaymentsBytes.
        for (int i = 0; names.size() < 4 * 1024 * 1024; ++i)
            names += "K12" + QByteArray::number(1000000 + i) + ".001\r\n";
        QVERIFY(names.size() > MaxUnsentPaymentsBytes);
        QVERIFY(writeFileAtomic(unsentPaymentsPath(archive), names));
        f_->choose(QStringLiteral("Касса реестр"));
        f_->reports.Dat1 = ReportNow.date();
        f_->reports.ButtonFormirRepClick();
        QVERIFY(fromCp1251(f_->page()).contains(QStringLiteral("K1220140000.001")));
        // Exactly one alert names the list's path, and the page is still built and lists the
        // payment.
        const QStringList told = f_->feedback.alerts.filter(unsentPaymentsPath(archive));
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(QStringLiteral("Список неотправленных оплат не прочитан")),
                 qPrintable(told.first()));
    }

    // A day of an earlier year is read from that year's folder, not this year's.
    void earlierYearReadsItsOwnFolder() {
        dayOfDocuments();
        // The 2020 order has the same day and month as this year's documents. Only it may appear
        // when Dat1 is in 2020, with a total of 10 × 1 = 10,00.
        f_->document("1220090000.001", {"@18;авто|", "ABC0000004;10;1;"}, false, 2020);
        f_->choose(QStringLiteral("Список заявок"));
        f_->reports.Dat1 = QDate(2020, 12, 20);
        f_->reports.ButtonFormirRepClick();
        const QString page = fromCp1251(f_->page());
        QVERIFY(page.contains(QStringLiteral("1220090000.001")));
        QVERIFY(!page.contains(QStringLiteral("1220100000.001")));
        QVERIFY(page.contains(QStringLiteral("Итого по (1) док. за 20.12 : 10,00")));
    }

    // No document that day: no page, the view is emptied, and the agent is told.
    void dayWithoutDocuments() {
        dayOfDocuments();
        f_->choose(QStringLiteral("Заявки"));
        f_->reports.Dat1 = ReportNow.date();
        // The first build, on a day that has documents, empties nothing.
        f_->reports.ButtonFormirRepClick();
        QCOMPARE(f_->cleared, 0);
        f_->reports.Dat1 = QDate(2021, 12, 21);
        // 21 December has no documents. viewCleared fires once, the page written by the previous
        // build is gone from disk, one alert names the day, and shown keeps only the first page.
        f_->reports.ButtonFormirRepClick();
        QCOMPARE(f_->cleared, 1);
        QVERIFY(!QFileInfo::exists(f_->reports.pagePath()));
        QCOMPARE(f_->feedback.alerts, QStringList{QStringLiteral("Нет документов за 21.12")});
        QCOMPARE(f_->shown.size(), 1);
    }

    void pageThatCannotBeReplaced_data() {
        QTest::addColumn<bool>("removal");
        QTest::newRow("held open") << true;
        QTest::newRow("disk full") << false;
    }
    void pageThatCannotBeReplaced() {
        QFETCH(bool, removal);
        dayOfDocuments();
        // An old page is written first so that there is a file to replace.
        QVERIFY(writeTextLines(f_->reports.pagePath(), {"старая"}));
        f_->choose(QStringLiteral("Касса реестр"));
        f_->reports.Dat1 = ReportNow.date();
        {
            // One row gives rep.htm to the removal fault and the other gives it to the write fault
            // at its sync step. Both faults end with this block, before the checks.
            RemoveFault removeFault(removal ? QStringLiteral("rep.htm") : QStringLiteral("-"));
            WriteFault writeFault(AtomicWriter::Step::Sync,
                                  removal ? QStringLiteral("-") : QStringLiteral("rep.htm"));
            f_->reports.ButtonFormirRepClick();
        }
        // Both faults lead to the same single alert naming the page path, and nothing is shown.
        QCOMPARE(f_->feedback.alerts.size(), 1);
        QVERIFY2(f_->feedback.alerts.first().startsWith(
                     QStringLiteral("Ошибка при записи в файл! файл занят другой программой: ") +
                     f_->reports.pagePath()),
                 qPrintable(f_->feedback.alerts.first()));
        QVERIFY(f_->shown.isEmpty());
    }

    // Broken files from the archive: the page stays well-formed and the figures sane.
    void badFiles_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("total");
        // Each case runs for both order reports. A file with no header still counts 25,5 × 2 =
        // 51,00, and goods before the header add up to 51,00 + 10,00 = 61,00. Two headers give 1 +
        // 1 = 2,00. For 900000000000000 × 900000000000000 = 8,1 × 10^29 the page must report the
        // sum as too large instead of printing a figure.
        for (const QString &report : {QStringLiteral("Заявки"), QStringLiteral("Список заявок")}) {
            const QByteArray r = report.toUtf8();
            QTest::newRow(QByteArray(r + ", empty file").constData()) << report << QStringList{} << "0,00";
            QTest::newRow(QByteArray(r + ", no header").constData())
                << report << QStringList{"ABC0000001;25,5;2;"} << "51,00";
            QTest::newRow(QByteArray(r + ", goods before header").constData())
                << report << QStringList{"ABC0000001;25,5;2;", "@17;авто|", "ABC0000004;10;1;"} << "61,00";
            QTest::newRow(QByteArray(r + ", two headers").constData())
                << report << QStringList{"@17;авто|", "ABC0000001;1;1;", "@18;авто|", "ABC0000004;1;1;"}
                << "2,00";
            QTest::newRow(QByteArray(r + ", sums beyond any amount").constData())
                << report << QStringList{"@17;авто|", "A;900000000000000;900000000000000;", "B;-1;1;"}
                << "слишком велика";
            // Markup in the header and goods fields must come out escaped, and the quantity that
            // is not a number gives 0,00.
            QTest::newRow(QByteArray(r + ", markup in the fields").constData())
                << report << QStringList{"@<b>;авто|DopolnKL=<i>|", "<td>;1;<br>;"} << "0,00";
        }
    }
    void badFiles() {
        QFETCH(QString, report);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        f_->document("1220100000.001", lines);
        f_->choose(report);
        f_->reports.Dat1 = ReportNow.date();
        f_->reports.ButtonFormirRepClick();
        const QString page = fromCp1251(f_->page());
        QVERIFY2(wellFormed(page), qPrintable(page));
        // The day total line ends with ' : ', then the total, then </h3>.
        QVERIFY2(page.contains(QStringLiteral(" : ") + total + QStringLiteral("</h3>")), qPrintable(page));
        // No raw tag taken from the file's fields may reach the page.
        QVERIFY(!page.contains(QStringLiteral("<b>")) && !page.contains(QStringLiteral("<i>")));
    }

    // A file that cannot be read is named; the others still make the page.
    void unreadableFileIsNamed() {
        dayOfDocuments();
        QFile big(joinPath(f_->archive(), "1220105000.001"));
        // resize extends the empty file to one byte over MaxTextFileSize. The name fits 20
        // December, so the report tries to read it.
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(MaxTextFileSize + 1));
        big.close();
        f_->choose(QStringLiteral("Список заявок"));
        f_->reports.Dat1 = ReportNow.date();
        f_->reports.ButtonFormirRepClick();
        QCOMPARE(f_->feedback.alerts.size(), 1);
        QVERIFY(f_->feedback.alerts.first().contains(big.fileName()));
        // The three readable orders still total 211,00.
        QVERIFY(fromCp1251(f_->page()).contains(QStringLiteral("Итого по (3) док. за 20.12 : 211,00")));
    }

    // The names offered and what choosing one shows.
    void reportNames() {
        f_->reports.enterTab();
        QCOMPARE(f_->reports.ComboReports.items(),
                 (QStringList{"Заявки", "Список заявок", "Касса реестр", "Список долгов"}));
        // Calling enterTab a second time must not add the names again.
        f_->reports.enterTab();
        QCOMPARE(f_->reports.ComboReports.count(), 4);
        ViewState &view = f_->state.view;
        // With the selection that enterTab leaves, the build button is disabled.
        f_->reports.ComboReportsChange();
        QVERIFY(!view.isEnabled(ControlNames::ButtonFormirRep));
        // Index 3 is the debt list, which can be built and shows no date field; index 0 shows only
        // the first date.
        f_->reports.ComboReports.setCurrentIndex(3);
        f_->reports.ComboReportsChange();
        QVERIFY(view.isEnabled(ControlNames::ButtonFormirRep));
        QVERIFY(!view.isVisible(ControlNames::Dat1) && !view.isVisible(ControlNames::Dat2));
        f_->reports.ComboReports.setCurrentIndex(0);
        f_->reports.ComboReportsChange();
        QVERIFY(view.isVisible(ControlNames::Dat1) && !view.isVisible(ControlNames::Dat2));

        // A fixture with a single client loaded offers three names, and one whose TabZaiav is
        // hidden before enterTab offers none.
        ReportFixture one;
        one.load(demoGoods(), {reportClients().first()});
        one.reports.enterTab();
        QCOMPARE(one.reports.ComboReports.count(), 3);
        one.state.view.setVisible(ControlNames::TabZaiav, false);
        ReportFixture hidden;
        hidden.state.view.setVisible(ControlNames::TabZaiav, false);
        hidden.reports.enterTab();
        QCOMPARE(hidden.reports.ComboReports.count(), 0);
    }

    void debtList() {
        f_->choose(QStringLiteral("Список долгов"));
        f_->reports.ButtonFormirRepClick();
        // Only clients whose debt is negative are listed, with the amount shown as written but
        // without its sign: -1500,50 and -300. Clients with 200, abc and 0 are left out, and names
        // are escaped.
        const QStringList expected{
            Xml,
            Html,
            "<head>" + Meta + "<title>Список долгов</title></head>",
            "<body>",
            "<h5>Оператор Петров</h5>",
            Table100,
            "<tr><th>№ п.п.</th><th>№ кл</th><th>Покупатель</th><th>Сумма</th></tr>",
            "<tr><td>1</td><th>17</td><td>Иванов ИП</td><td>1500,50</td></tr>",
            "<tr><td>2</td><th>19</td><td>Магазин &lt;Берёзка&gt; &amp; Ко</td><td>300</td></tr>",
            "</table>",
            "</body>",
            "</html>"};
        QCOMPARE(fromCp1251(f_->page()), fromCp1251(ReportFixture::bytes(expected)));
        QCOMPARE(f_->page(), ReportFixture::bytes(expected));
    }

    void orderPage() {
        // The last line has an empty price.
        const QString text =
            QStringLiteral("@99-5;авто|TimeStart=20.12.2021 09:58:00|\r\nABC0000001;25,5;2;\r\n"
                           "ZZZ0000009;10;1,5;\r\nABC0000004;;3;\r\n");
        // The order page puts the XML declaration after the title, inside the head. An unknown
        // code gets a yellow row, prices show two decimals, and the line with no price is left
        // out, so the total is 51,00 + 15,00 = 66,00.
        const QStringList expected{
            "<html>",
            "<head>",
            Meta,
            "<title>Заявка</title>",
            Xml,
            "</head>",
            "<body>",
            "<h4>99-5</h4>",
            Table96,
            Goods,
            "<tr  align=\"right\"><td align=\"left\">Вода "
            "(ABC0000001)</td><td>25,50</td><td>2</td><td>51,00</td></tr>",
            "<tr  bgcolor=\"yellow\"  align=\"right\"><td align=\"left\">не найден товар код: ZZZ0000009</td>"
            "<td>10,00</td><td>1,5</td><td>15,00</td></tr>",
            "<tr><td colspan=\"3\" align=\"left\">Итого:</td><td align=\"right\">66,00</td>",
            "</tr>",
            "</table>",
            "</body>",
            "</html>"};
        // The returned text has no CR LF after its last line, unlike the day-report files.
        QCOMPARE(f_->reports.menuOneNaklClick(QStringLiteral("View"), text),
                 expected.join(QStringLiteral("\r\n")));
        QCOMPARE(f_->reports.menuOneNaklClick(QStringLiteral("Print"), text), QString());
        // A goods line without a header still gives a well-formed page.
        QVERIFY(wellFormed(
            f_->reports.menuOneNaklClick(QStringLiteral("View"), QStringLiteral("ABC0000001;1;1;"))));
    }
};

QTEST_GUILESS_MAIN(TestDayReports)
#include "test_day_reports.moc"
