/*
 * Drives the reports tab and the client menu. Choosing a report in ComboReports enables the build
 * button and dates. Building reads its sources off the screen's thread with runAside, writes
 * rep.htm in the work folder, and hands it to ops_.kvFileHTMLBrowsView. generation_ is taken
 * before each wait; pageClosed raises it, so a result that comes back after the page was closed is
 * dropped. The class also serves "View" pages of stored orders, the client's order history dialog
 * and the debt breakdown.
 */
#include "reports.h"

#include "app_state.h"
#include "control_names.h"
#include "date_stamp.h"
#include "day_report.h"
#include "debt_list.h"
#include "dialog_form_flow.h"
#include "feedback.h"
#include "html_page.h"
#include "kvutil.h"
#include "money.h"
#include "name_lookup.h"
#include "operations.h"
#include "order_history.h"
#include "order_page.h"
#include "paths.h"
#include "references.h"
#include "report_log.h"
#include "run_aside.h"

#include <QFileInfo>

Reports::Reports(AppState &state, Feedback &feedback, Operations &ops, References &refs, UniDialogs &dialogs)
    : state_(state), feedback_(feedback), ops_(ops), refs_(refs), dialogs_(dialogs) {
    // Installs the "View" handler of stored orders in the operations, so the order view builds its
    // page here.
    ops_.menuOneNaklClick = [this](const QString &kind, const QString &orderText) {
        return menuOneNaklClick(kind, orderText);
    };
    connect(&ComboReports, &ChoiceBox::currentIndexChanged, this, &Reports::ComboReportsChange);
    // Called once so the button and dates start out matching the combo's current choice.
    ComboReportsChange();
}

QString Reports::pagePath() const {
    return joinPath(state_.PathSaveNowZ, QStringLiteral("rep.htm"));
}

void Reports::enterTab() {
    if (!state_.view.isVisible(ControlNames::TabZaiav))
        return;
    QStringList names{ReportNames::Orders, ReportNames::OrderList, ReportNames::CashRegister};
    // The debt list is offered only when the client table has at least two entries.
    if (state_.ar_sprKl.size() >= 2)
        names << ReportNames::Debts;
    for (const QString &name : std::as_const(names))
        if (ComboReports.findText(name) < 0)
            ComboReports.append(name);
}

void Reports::ComboReportsChange() {
    ViewState &view = state_.view;
    const bool chosen = ComboReports.currentIndex() >= 0;
    for (const QString &name : {ControlNames::ButtonFormirRep, ControlNames::Dat1, ControlNames::Dat2})
        view.setEnabled(name, chosen);
    if (!chosen)
        return;
    // The debt list needs no date; Dat2 is hidden for every report.
    view.setVisible(ControlNames::Dat1, ComboReports.currentText() != ReportNames::Debts);
    view.setVisible(ControlNames::Dat2, false);
}

void Reports::ButtonFormirRepClick() {
    building_.run([this] { buildChosen(); });
}

void Reports::buildChosen() {
    const QString report = ComboReports.currentText();
    if (report.isEmpty() || state_.PathSaveNowZ.isEmpty())
        return;
    // An old page that cannot be removed stops the build, so it is never shown as the new report.
    if (QFileInfo::exists(pagePath()) && !removePage(feedback_, pagePath()))
        return;
    if (report == ReportNames::Debts)
        repSpisokDolgov();
    else
        DokumFromSelDay(Dat1);
}

void Reports::DokumFromSelDay(const QDate &day) {
    const QString report = ComboReports.currentText();
    DayReportKind kind;
    if (report == ReportNames::Orders)
        kind = DayReportKind::Orders;
    else if (report == ReportNames::OrderList)
        kind = DayReportKind::OrderList;
    else if (report == ReportNames::CashRegister)
        kind = DayReportKind::CashRegister;
    else
        return;
    DayReportSource source;
    // The archive of the chosen day's year, whatever year the program started in.
    source.archiveFolder = joinPath(state_.PathSaveNowZ, yearFolder(day));
    source.workFolder = state_.PathSaveNowZ;
    source.KodFileEx = state_.KodFileEx;
    source.operatorName = state_.CurrUserName;
    source.day = day;
    // Taken before the wait; outdated(generation) afterwards drops a result whose page was closed
    // meanwhile.
    const int generation = generation_;
    // The lambda holds copies of kind and source, so only the file reading runs apart; names and
    // building below use the state on this thread.
    const DaySources sources = runAside(progress_, [kind, source] { return readDaySources(kind, source); });
    if (outdated(generation))
        return;
    NameLookup names(state_, &refs_.clients, &refs_.goods);
    const QStringList lines = buildDayReport(kind, source, sources, names, state_, feedback_);
    // No lines means the day has no documents: the legend and view are cleared and the agent told.
    if (lines.isEmpty()) {
        setLegend({});
        emit viewCleared();
        feedback_.showAlertEr(QStringLiteral("Нет документов за ") + HtmlPage::dayDots(dayStamp(day)));
        return;
    }
    // Name files that could not be read are listed, but the page is still shown without their
    // names.
    if (!names.unreadable().isEmpty())
        feedback_.showAlertEr(QStringLiteral("Не удалось прочитать названия из файлов:\r\n") +
                              names.unreadable().join(QStringLiteral("\r\n")));
    if (showPage(lines, generation))
        setLegend(QFileInfo::exists(pagePath()) ? dayReportLegend(kind) : QList<LegendSwatch>{});
}

void Reports::repSpisokDolgov() {
    setLegend({});
    const int generation = generation_;
    // The table's copy shares its bytes; a reload meanwhile puts another table in the state.
    showBuilt(runAside(progress_,
                       [clients = state_.ar_sprKl, operatorName = state_.CurrUserName, path = pagePath()] {
                           return writePage(path, buildDebtList(clients, operatorName));
                       }),
              generation);
}

bool Reports::showPage(const QStringList &lines, int generation) {
    return showBuilt(runAside(progress_, [path = pagePath(), lines] { return writePage(path, lines); }),
                     generation);
}

bool Reports::showBuilt(BuiltPage page, int generation) {
    // A page that could not be written is logged and told, and it leaves no legend or stale view.
    if (!page.written) {
        qCWarning(lcReport).noquote() << "the page was not written:" << page.path << page.error;
        feedback_.showAlertEr(pageWriteFailedText(page.path, page.error));
        setLegend({});
        emit viewCleared();
        return false;
    }
    if (outdated(generation))
        return false;
    // Held while the view opens the file, so a view can take its slices through takeBuiltPage
    // instead of reading it again.
    built_ = std::move(page);
    ops_.kvFileHTMLBrowsView(built_->path);
    // A view that did not take it (the dialog form's) read the file itself.
    built_.reset();
    return true;
}

std::optional<PageSlices> Reports::takeBuiltPage(const QString &path) {
    // Slices go only to the view of the same path and only once, as built_ is cleared when they
    // are taken.
    if (!built_ || built_->path != path)
        return std::nullopt;
    std::optional<PageSlices> slices = std::move(built_->slices);
    built_.reset();
    return slices;
}

void Reports::pageClosed() {
    // Makes any build still waiting outdated, so it will not reopen a closed page.
    ++generation_;
    setLegend({});
}

void Reports::setLegend(const QList<LegendSwatch> &legend) {
    legend_ = legend;
    emit legendChanged();
    // Rectangle1 is shown only while there is a legend to show.
    state_.view.setVisible(ControlNames::Rectangle1, !legend_.isEmpty());
}

QString Reports::menuOneNaklClick(const QString &kind, const QString &orderText) {
    // Only "View" gets a page; any other kind gets an empty text.
    if (kind != QLatin1String("View"))
        return QString();
    NameLookup names(state_, &refs_.clients, &refs_.goods);
    return buildOrderPage(orderText, names);
}

QStringList Reports::ButInfoDolgClick() const {
    QStringList items{ClientMenuItems::Info, ClientMenuItems::History,
                      ClientMenuItems::DebtPrefix + state_.view.text(ControlNames::ButInfoDolg)};
    // The unblock item appears only for a client whose name holds "(!)".
    if (state_.NameKl.contains(QStringLiteral("(!)")))
        items << ClientMenuItems::Unblock;
    return items;
}

void Reports::PopupKlChange(const QString &item) {
    if (item == ClientMenuItems::Info)
        feedback_.showAlertOk(state_.InfoKl, ClientMenuItems::Info);
    else if (item == ClientMenuItems::History)
        showHistory();
    else if (item.startsWith(ClientMenuItems::DebtPrefix))
        showDebtBreakdown();
    else if (item == ClientMenuItems::Unblock)
        feedback_.showAlertOk(
            QStringLiteral("Блокировку снимает офис после оплаты просроченной задолженности."),
            ClientMenuItems::Unblock);
}

void Reports::showHistory() {
    readingHistory_.run([this] { showHistoryOnce(); });
}

void Reports::showHistoryOnce() {
    // A copy: the current client may change while the archive is read.
    const QString N_KLAll = state_.N_KLAll;
    const QVector<HistoryFile> files =
        runAside(progress_, [folders = historyFolders(state_), code = state_.KodFileEx, N_KLAll] {
            return readHistoryFiles(folders, code, N_KLAll);
        });
    // Asked again, or another client chosen meanwhile: this history is not the one wanted.
    if (readingHistory_.askedAgain() || N_KLAll != state_.N_KLAll)
        return;
    const OrderHistory history = collectOrderHistory(state_, feedback_, N_KLAll, files);
    if (history.entries.isEmpty()) {
        feedback_.showAlertOk(QStringLiteral("Истории заказов пока нет"), QStringLiteral("Нет заказов!"));
        return;
    }
    UniForm &form = dialogs_.create();
    dialogs_.fUniRazmer();
    form.ar_Uni.clear();
    QVector<UniListItem> items;
    for (const HistoryEntry &entry : history.entries) {
        // The dialog keeps each order's name and whole text, in the same order as the list's
        // captions.
        form.ar_Uni.append({entry.name, entry.text, QString()});
        UniListItem item;
        item.text = entry.caption;
        items.append(std::move(item));
    }
    form.ListViewAll.setItems(std::move(items));
    form.listVisible = true;
    form.LabelSummaKorzin.clear();
    form.VidForm = UniModes::History;
    dialogs_.show();
}

// The open documents the office sent with the client's debt, one per line, and their total.
void Reports::showDebtBreakdown() {
    const QStringList entries = StrokCombo(
        state_.currKl_DolgRasch.mid(state_.currKl_DolgRasch.indexOf(QLatin1Char(';')) + 1), QLatin1Char(';'));
    QStringList lines;
    Money total = 0;
    for (const QString &entry : entries) {
        if (kvTrim(entry).isEmpty())
            continue;
        lines << kvTrim(entry);
        // The third space-separated field of a trimmed entry is its amount: "A B 150" adds 150.
        total = HtmlPage::addToTotal(total, StrToMoney(kvSplit(kvTrim(entry), QLatin1Char(' '), 2)));
    }
    const QString title = kvTrim(ClientMenuItems::DebtPrefix);
    if (lines.isEmpty()) {
        feedback_.showAlertOk(QStringLiteral("Открытых документов нет"), title);
        return;
    }
    lines << QStringLiteral("Итого: ") + HtmlPage::amount(total);
    feedback_.showAlertOk(lines.join(QStringLiteral("\r\n")), title);
}
