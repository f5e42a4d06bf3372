/*
 * Writes a demo day into the archive, then builds four reports on the reports tab, each selected
 * by its name. After each build it waits for the page view to finish loading and saves both the
 * picture and a copy of the page file. Last it opens the first client's order history through the
 * client popup and the dialogs list, pictured and kept the same way. The demo day is not written
 * when today's archive already has files, but the reports are still built.
 */
#include "report_screenshots.h"

#include "clock.h"
#include "control_names.h"
#include "date_stamp.h"
#include "main_window.h"
#include "page_view.h"
#include "paths.h"
#include "record_fields.h"
#include "text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace {
void save(Tmain &window, const QString &folder, const QString &name) {
    // Processing events lets the page paint first; pictures are named report_<name>.png.
    QCoreApplication::processEvents();
    window.grab().save(QStringLiteral("%1/report_%2.png").arg(folder, name));
}

// Keeps the page file beside its picture, to be opened in a browser as well.
void keepPage(const QString &page, const QString &folder, const QString &name) {
    const QString copy = QStringLiteral("%1/report_%2.htm").arg(folder, name);
    // QFile::copy does not overwrite an existing file, so the old copy is removed first.
    QFile::remove(copy);
    QFile::copy(page, copy);
}

// Lets a long table arrive whole before the picture.
void waitForPage(Tmain &window) {
    QElapsedTimer waited;
    waited.start();
    // The view is looked up anew on each pass; the wait ends when there is no view, when it stops
    // loading, or after 20 s.
    for (PageView *view = window.findChild<PageView *>(); view && view->loading() && waited.elapsed() < 20000;
         view = window.findChild<PageView *>())
        QCoreApplication::processEvents();
}

// Three orders of the first clients (one of them still waiting to be sent, one confirmed by the
// office) and two payments, unless today's archive already holds documents.
void writeDemoDay(AppState &s) {
    // day is today's stamp, and every demo file name starts with it or with "K" and it.
    const QString archive = joinPath(s.PathSaveNowZ, s.pReservMail);
    const QString day = dayStamp(clockNow().date());
    // With fewer than three clients, any archive file already starting with today's stamp, or a
    // failed mkpath, nothing is written.
    if (s.ar_sprKl.size() < 3 ||
        !QDir(archive).entryList({day + QStringLiteral("*")}, QDir::Files).isEmpty() ||
        !QDir().mkpath(archive))
        return;
    QStringList codes;
    // Lines starting with '@' are skipped; from up to six other lines the field at index 4 of the
    // ';' fields is taken as a code, and value() yields an empty code where fewer were found.
    for (const QString &line : std::as_const(s.ar_sprTov))
        if (!line.startsWith(QLatin1Char('@')) && codes.size() < 6)
            codes << fieldAt(line, QLatin1Char(';'), 4).toString();
    const auto client = [&s](int row) {
        // A client is named by field 1 of its record split at '|'.
        return fieldAt(s.ar_sprKl.at(row)[1], QLatin1Char('|'), 1).toString();
    };
    const QString date = dateDots(clockNow().date());
    const QString ext = QLatin1Char('.') + s.KodFileEx;
    // Three orders named day, time and extension, each an '@client' header line followed by goods
    // lines; then two documents prefixed "K", each a client header and one figure.
    const QList<std::pair<QString, QStringList>> documents{
        {day + QStringLiteral("091500") + ext,
         {QStringLiteral("@%1;авто|TimeStart=%2 09:10:00|DopolnKL=позвонить до обеда|").arg(client(0), date),
          codes.value(0) + QStringLiteral(";125,5;2;"), codes.value(1) + QStringLiteral(";60;1,5;")}},
        {day + QStringLiteral("103000") + ext,
         {QStringLiteral("@%1;авто|TimeStart=%2 10:20:00|").arg(client(1), date),
          codes.value(2) + QStringLiteral(";310;1;"), QStringLiteral("НЕТ0000001;15;4;")}},
        {day + QStringLiteral("121000") + ext,
         {QStringLiteral("@%1;авто|TimeStart=%2 12:05:00|").arg(client(2), date),
          codes.value(3) + QStringLiteral(";99,9;10;")}},
        {QStringLiteral("K") + day + QStringLiteral("130000") + ext,
         {QStringLiteral("@%1;авто;").arg(client(0)), QStringLiteral("1500"), QString(), QString()}},
        {QStringLiteral("K") + day + QStringLiteral("140000") + ext,
         {QStringLiteral("@%1;авто;").arg(client(1)), QStringLiteral("700"), QString(), QString()}}};
    // The write results are discarded; a failed write only leaves that document out.
    for (const auto &[name, lines] : documents)
        (void)writeTextLines(joinPath(archive, name), lines);
    (void)writeTextLines(joinPath(s.PathSaveNowZ, documents.at(2).first), documents.at(2).second);
    (void)writeTextLines(joinPath(s.PathSaveNowZ, QStringLiteral("repDost.txt")), {documents.at(0).first});
}
} // namespace

void takeReportScreenshots(Tmain &window, const QString &folder) {
    QDir().mkpath(folder);
    // Draining on the order tab loads the references that writeDemoDay reads, ar_sprKl and
    // ar_sprTov.
    window.selectTab(ControlNames::TabZaiav);
    window.jobs().drain();
    AppState &s = window.state();
    writeDemoDay(s);
    window.selectTab(ControlNames::TabRep);
    Reports &reports = window.reports();
    save(window, folder, QStringLiteral("tab"));
    const QList<std::pair<QString, QString>> pages{
        {ReportNames::Orders, QStringLiteral("orders")},
        {ReportNames::OrderList, QStringLiteral("order_list")},
        {ReportNames::CashRegister, QStringLiteral("cash_register")},
        {ReportNames::Debts, QStringLiteral("debts")}};
    for (const auto &[report, name] : pages) {
        // findText gives -1 for a name missing from the combo, which clears the choice.
        reports.ComboReports.setCurrentIndex(reports.ComboReports.findText(report));
        reports.ButtonFormirRepClick();
        waitForPage(window);
        save(window, folder, name);
        // The page file is copied only after the wait, so the copy holds the finished page.
        keepPage(reports.pagePath(), folder, name);
    }

    window.selectTab(ControlNames::TabZaiav);
    window.jobs().drain();
    s.ComboKlients.setCurrentIndex(0);
    // The popup text selects the history action for the current client, set to index 0 just above.
    reports.PopupKlChange(QStringLiteral("Заказы, заполнить"));
    window.stages().dialogs.ListViewAllChange(0);
    save(window, folder, QStringLiteral("history"));
    // The history page is taken from doc.htm in PathSaveNowZ.
    keepPage(joinPath(s.PathSaveNowZ, QStringLiteral("doc.htm")), folder, QStringLiteral("history"));
    window.stages().dialogs.freeNow();
    window.jobs().drain();
}
