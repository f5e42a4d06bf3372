/*
 * Turns one day's archived documents into the lines of an HTML page, in three kinds: full orders,
 * an order list, or the cash register. readDaySources does all the file reading (document names,
 * outbox presence, delivery confirmations, unsent payments), so it can run off the screen's
 * thread. buildDayReport then reports unreadable files, prefetches every client and goods name in
 * one go, and feeds each readable file to a DayPage. A DayPage needs start, then addFile once per
 * document in order, then finish, which closes open tables and adds the day total.
 */
#include "day_report.h"

#include "date_stamp.h"
#include "delivery_report.h"
#include "feedback.h"
#include "field_separators.h"
#include "file_report.h"
#include "html_page.h"
#include "kvutil.h"
#include "money.h"
#include "name_lookup.h"
#include "order_header.h"
#include "paths.h"
#include "record_fields.h"
#include "report_legend.h"
#include "text_file.h"
#include "unsent_payments.h"

#include <QDir>
#include <QFileInfo>
#include <QVector>
#include <algorithm>

namespace {

// The browser title and the heading text that comes before the day.
struct Titles {
    QString title;
    QString heading;
};

// CashRegister breaks out to the return after the switch, which also covers any value not listed.
Titles titlesOf(DayReportKind kind) {
    switch (kind) {
    case DayReportKind::Orders:
        return {QStringLiteral("Заявки за период"), QStringLiteral("Заявки за: ")};
    case DayReportKind::OrderList:
        return {QStringLiteral("Заявки за период список"), QStringLiteral("Список заявок за: ")};
    case DayReportKind::CashRegister:
        break;
    }
    return {QStringLiteral("Реестр касса"), QStringLiteral("Касса реестр за: ")};
}

// A price or quantity of a goods line: "0" when blank or not a number.
QString numberOr0(const QString &field) {
    // Only the emptiness test trims; a field IsDigit accepts is returned as it was, blanks
    // included.
    return kvTrim(field).isEmpty() || !IsDigit(field) ? QStringLiteral("0") : field;
}

// Builds the page of one day, file by file.
class DayPage {
public:
    // Keeps references only: source, sources and names must outlive the page.
    DayPage(DayReportKind kind, const DayReportSource &source, const DaySources &sources, NameLookup &names)
        : kind_(kind), source_(source), sources_(sources), names_(names) {}

    // Opens the document with the declaration, a head holding title and charset, the day heading
    // as DD.MM and the escaped operator name.
    void start() {
        const Titles t = titlesOf(kind_);
        lines_ << HtmlPage::XmlDoctype << HtmlPage::HtmlStart << QStringLiteral("<head>")
               << HtmlPage::CharsetMeta << QStringLiteral("<title>") + t.title + QStringLiteral("</title>")
               << QStringLiteral("</head>") << QStringLiteral("<body>")
               << QStringLiteral("<h3>") + t.heading + HtmlPage::dayDots(dayStamp(source_.day)) +
                      QStringLiteral("</h3>")
               << QStringLiteral("<h5>") + HtmlPage::escape(source_.operatorName) + QStringLiteral("</h5>");
    }

    // Resets the per-file state; files_ is raised first, so the first file's list row is numbered
    // 1.
    void addFile(const QString &name, const QStringList &fileLines) {
        ++files_;
        fileTotal_ = 0;
        // Two rows stand for the table's heading lines; each goods line adds one, and endFile
        // turns the count into line breaks.
        rows_ = 2;
        client_.clear();
        goodsTableOpen_ = false;
        for (const QString &line : fileLines) {
            if (line.isEmpty())
                continue;
            // Any header line sets the client, whatever the kind; only Orders also starts a table
            // for it.
            if (isOrderHeader(line)) {
                header(name, line);
            } else if (kind_ == DayReportKind::Orders) {
                goodsLine(line);
            } else if (kind_ == DayReportKind::OrderList) {
                // A list line with an empty price field adds nothing; otherwise price times
                // quantity is added, so "10" and "3" add 30.
                if (!fieldAt(line, FieldSeparators::Record, 1).isEmpty())
                    fileTotal_ = HtmlPage::addToTotal(
                        fileTotal_, MoneyMul(StrToMoney(kvSplit(line, FieldSeparators::Record, 1)),
                                             StrToMoney(kvSplit(line, FieldSeparators::Record, 2))));
            } else {
                // For the register, the first line after the headers is the payment's amount;
                // every later line is ignored.
                fileTotal_ = HtmlPage::addToTotal(fileTotal_, StrToMoney(kvTrim(line)));
                break;
            }
        }
        endFile(name);
    }

    // List kinds close the shared table and push the total below it with files_ + 4 breaks, so
    // three documents give seven.
    QStringList finish() {
        if (kind_ != DayReportKind::Orders) {
            if (listTableOpen_)
                lines_ << QStringLiteral("</table>");
            lines_ << HtmlPage::breaks(files_ + 4);
        }
        lines_ << QStringLiteral("<h3 align=\"right\">Итого по (") + QString::number(files_) +
                      QStringLiteral(") док. за ") + HtmlPage::dayDots(dayStamp(source_.day)) +
                      QStringLiteral(" : ") + HtmlPage::amount(dayTotal_) + QStringLiteral("</h3>")
               << QStringLiteral("</body>") << QStringLiteral("</html>");
        return lines_;
    }

private:
    // The name comes from the lookup by client number, else from the header itself, so a client
    // missing from every source still shows under the name the order carries.
    void header(const QString &name, const QString &line) {
        const OrderHeader h = parseOrderHeader(line);
        client_ = names_.GetKlientFromHDD(h.clientNumber);
        if (client_.isEmpty())
            client_ = h.client;
        if (kind_ != DayReportKind::Orders)
            return;
        QString caption = name;
        // The delivery date and note join the caption only when the header carries them.
        const QString delivery = orderParameter(line, QStringLiteral("DatDost"));
        const QString note = orderParameter(line, QStringLiteral("DopolnKL"));
        if (!delivery.isEmpty())
            caption += QStringLiteral(" доставка:") + delivery;
        if (!note.isEmpty())
            caption += QStringLiteral(" примечание:") + note;
        // A second header in one file starts a new table; the first one is closed.
        if (goodsTableOpen_)
            lines_ << QStringLiteral("</table>");
        lines_ << QStringLiteral("<h4>") + HtmlPage::escape(client_) + QStringLiteral("</h4>")
               << QStringLiteral("<h5>") + HtmlPage::escape(caption) + QStringLiteral("</h5>");
        openGoodsTable();
    }

    void openGoodsTable() {
        lines_ << HtmlPage::TableOrder << HtmlPage::GoodsHeadings;
        goodsTableOpen_ = true;
    }

    // Field 0 is the goods code, 1 the price and 2 the quantity. The row shows the quantity raw
    // but multiplies by 0 where it is not a number: quantity "abc" at price "5" shows "abc" and
    // sums 0.00.
    void goodsLine(const QString &line) {
        // Goods before any header still go into a table.
        if (!goodsTableOpen_)
            openGoodsTable();
        const QString price = numberOr0(kvSplit(line, FieldSeparators::Record, 1));
        const QString quantity = kvSplit(line, FieldSeparators::Record, 2);
        const Money sum = MoneyMul(StrToMoney(price), StrToMoney(numberOr0(quantity)));
        fileTotal_ = HtmlPage::addToTotal(fileTotal_, sum);
        lines_ << QStringLiteral("<tr align=\"right\"><td align=\"left\">") +
                      HtmlPage::escape(names_.GetTovarFromHDD(kvSplit(line, FieldSeparators::Record, 0))) +
                      QStringLiteral("</td><td>") + HtmlPage::escape(price) + QStringLiteral("</td><td>") +
                      HtmlPage::escape(quantity) + QStringLiteral("</td><td>") + HtmlPage::amount(sum) +
                      QStringLiteral("</td></tr>");
        ++rows_;
    }

    // Orders close the file's goods table, push the file total below it by rows_ + 2 breaks (three
    // goods lines give seven) and state it; the list kinds add one row to a single table opened by
    // the first file.
    void endFile(const QString &name) {
        if (kind_ == DayReportKind::Orders) {
            if (goodsTableOpen_)
                lines_ << QStringLiteral("</table>");
            lines_ << HtmlPage::breaks(rows_ + 2)
                   << QStringLiteral("<h4 align=\"right\">Итого по заявке: ") + HtmlPage::amount(fileTotal_) +
                          QStringLiteral("</h4>");
        } else {
            if (!listTableOpen_) {
                lines_ << HtmlPage::TableFull
                       << QStringLiteral("<tr><th>№</th><th>файл</th><th>Покупатель</th><th>Сумма</th></tr>");
                listTableOpen_ = true;
            }
            lines_ << QStringLiteral("<tr align=\"left\" bgcolor=\"") + rowColour(name) +
                          QStringLiteral("\"><td>") + QString::number(files_) +
                          QStringLiteral("</td><td valign=\"top\">") + HtmlPage::escape(kvTrim(name)) +
                          (sources_.unsent.contains(name) ? QStringLiteral(" (не отправлена)") : QString()) +
                          QStringLiteral("</td><td>") + HtmlPage::escape(client_) +
                          QStringLiteral("</td><td align=\"right\">") + HtmlPage::amount(fileTotal_) +
                          QStringLiteral("</td></tr>");
        }
        // The day total goes through addToTotal, so once saturated it stays so.
        dayTotal_ = HtmlPage::addToTotal(dayTotal_, fileTotal_);
    }

    // Red while the document waits in the outbox; then PaleGreen once the office confirmed an
    // order, mediumturquoise for one sent but not confirmed yet. Payments are never confirmed.
    // A payment dropped unsent (only today's payments go) is grey: the office never received it.
    QString rowColour(const QString &name) const {
        // Waiting is checked first, so a document still in the outbox is red even when it is also
        // listed as unsent.
        if (sources_.waiting.contains(name))
            return RowColours::Waiting;
        if (sources_.unsent.contains(name))
            return RowColours::Dropped;
        // Every register row that is neither waiting nor dropped counts as confirmed.
        if (kind_ == DayReportKind::CashRegister || sources_.delivery.confirms(name))
            return RowColours::Confirmed;
        return RowColours::Sent;
    }

    DayReportKind kind_;
    const DayReportSource &source_;
    const DaySources &sources_;
    NameLookup &names_;
    QStringList lines_;
    int files_ = 0;
    int rows_ = 2;
    Money fileTotal_ = 0;
    Money dayTotal_ = 0;
    QString client_;
    bool goodsTableOpen_ = false;
    // The list table serves the whole day, so this flag, unlike goodsTableOpen_, is never reset
    // per file.
    bool listTableOpen_ = false;
};
} // namespace

// Lists the archive folder with the pattern prefix*.code; the register's documents carry a leading
// "K" before the day stamp. Without a code there is nothing to match, so the result is empty.
QStringList dayDocuments(DayReportKind kind, const DayReportSource &source) {
    if (source.KodFileEx.isEmpty())
        return {};
    const QString prefix =
        (kind == DayReportKind::CashRegister ? QStringLiteral("K") : QString()) + dayStamp(source.day);
    const QString ending = QLatin1Char('.') + source.KodFileEx;
    QStringList names = QDir(source.archiveFolder)
                            .entryList({prefix + QLatin1Char('*') + ending},
                                       QDir::Files | QDir::CaseSensitive, QDir::Unsorted);
    // Keeps only names that start with the prefix and end with the ending in exact case, whatever
    // the wildcard matched.
    names.erase(
        std::remove_if(names.begin(), names.end(),
                       [&](const QString &n) { return !n.startsWith(prefix) || !n.endsWith(ending); }),
        names.end());
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

DaySources readDaySources(DayReportKind kind, const DayReportSource &source) {
    DaySources sources;
    for (const QString &name : dayDocuments(kind, source)) {
        DayFile file;
        file.name = name;
        // A failed read is kept in file.read for buildDayReport to tell; the file still goes into
        // files.
        file.read = readTextLines(joinPath(source.archiveFolder, name), &file.lines);
        // A document whose name is also in the work folder still waits to be sent.
        if (QFileInfo::exists(joinPath(source.workFolder, name)))
            sources.waiting.insert(name);
        sources.files.append(std::move(file));
    }
    // With no documents, the delivery report and the unsent list are not read at all.
    if (sources.files.isEmpty())
        return sources;
    if (kind == DayReportKind::OrderList)
        sources.delivery = DeliveryReport::read(source.workFolder);
    // A failed unsent list leaves no name marked, while unsentError keeps the reason.
    if (kind == DayReportKind::CashRegister &&
        !readUnsentPayments(source.archiveFolder, &sources.unsent, &sources.unsentError))
        sources.unsent.clear();
    return sources;
}

QStringList buildDayReport(DayReportKind kind, const DayReportSource &source, const DaySources &sources,
                           NameLookup &names, AppState &state, Feedback &feedback) {
    if (sources.files.isEmpty())
        return {};
    // The names the documents need are looked up together.
    QVector<const DayFile *> read;
    QStringList clients;
    QStringList codes;
    // Files that failed to read are reported and skipped. Client numbers from headers and, for
    // Orders, goods codes from the other lines are gathered from the rest.
    for (const DayFile &file : sources.files) {
        if (!reportRead(state, feedback, joinPath(source.archiveFolder, file.name), file.read))
            continue;
        for (const QString &line : file.lines) {
            if (isOrderHeader(line))
                clients << parseOrderHeader(line).clientNumber;
            else if (kind == DayReportKind::Orders && !line.isEmpty())
                codes << kvSplit(line, FieldSeparators::Record, 0);
        }
        // Points into sources.files, which the caller's reference keeps alive for the whole call.
        read.append(&file);
    }
    // Both prefetches fill the lookup's caches, so the page's per-line look-ups find names without
    // reading files again.
    names.prefetchClients(clients);
    names.prefetchGoods(codes);
    DayPage page(kind, source, sources, names);
    page.start();
    // The unsent list's failure is told once, before any file is added.
    if (!sources.unsentError.isEmpty())
        feedback.showAlertEr(
            QStringLiteral("Список неотправленных оплат не прочитан, в отчете они не отмечены: ") +
            sources.unsentError);
    for (const DayFile *file : std::as_const(read))
        page.addFile(file->name, file->lines);
    return page.finish();
}

QStringList buildDayReport(DayReportKind kind, const DayReportSource &source, NameLookup &names,
                           AppState &state, Feedback &feedback) {
    return buildDayReport(kind, source, readDaySources(kind, source), names, state, feedback);
}
