#pragma once
// The reports tab and the client's documents: the report box and its build button, the day
// reports, the debt list, the page of a stored order, and the menu of the debt button with the
// client's order history. Nothing here uses widgets: the tab shows ComboReports and the pages the
// operation kvFileHTMLBrowsView is given.
#include "built_page.h"
#include "choice_box.h"
#include "latest_request.h"
#include "progress.h"
#include "report_legend.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

struct AppState;
struct Operations;
class Feedback;
class References;
class UniDialogs;

namespace ReportNames {
inline const QString Orders = QStringLiteral("Заявки");
inline const QString OrderList = QStringLiteral("Список заявок");
inline const QString CashRegister = QStringLiteral("Касса реестр");
inline const QString Debts = QStringLiteral("Список долгов");
} // namespace ReportNames

namespace ClientMenuItems {
inline const QString Info = QStringLiteral("Информация");
inline const QString History = QStringLiteral("Заказы, заполнить");
inline const QString DebtPrefix = QStringLiteral("Расшифровка задолженности ");
inline const QString Unblock = QStringLiteral("Снять блокировку");
} // namespace ClientMenuItems

class Reports : public QObject {
    Q_OBJECT
public:
    Reports(AppState &state, Feedback &feedback, Operations &ops, References &refs, UniDialogs &dialogs);

    ChoiceBox ComboReports;
    QDate Dat1; // the chosen day; today until the agent picks another

    // The reports tab was entered: the report names it does not hold yet are added.
    void enterTab();
    void ComboReportsChange();
    void ButtonFormirRepClick();
    void DokumFromSelDay(const QDate &day);
    void repSpisokDolgov();
    // The page of a stored order for kind "View"; empty for any other kind.
    QString menuOneNaklClick(const QString &kind, const QString &orderText);

    // The debt button's menu for the current client, in order.
    QStringList ButInfoDolgClick() const;
    void PopupKlChange(const QString &item);

    QString pagePath() const; // rep.htm in the work folder
    // The page at path just built, already cut for the view; none when path is another file.
    std::optional<PageSlices> takeBuiltPage(const QString &path);

    // The colours of the page shown and what they mean; empty when its rows are not coloured.
    const QList<LegendSwatch> &legend() const { return legend_; }
    // The page went with the tab: its legend goes too.
    void pageClosed();

signals:
    void legendChanged();
    // No page for the chosen day: the view shows nothing rather than an earlier page.
    void viewCleared();

private:
    // The files are read and the page written aside, while the screen goes on. A build asked for
    // meanwhile, or the tab left, makes the page of that build outdated: it is never shown.
    void buildChosen();
    bool outdated(int generation) const { return building_.askedAgain() || generation != generation_; }
    void showHistory();
    void showHistoryOnce();
    void showDebtBreakdown();
    // Saves the page as rep.htm and shows it unless outdated; a page that cannot be saved empties
    // the view. True when shown.
    bool showPage(const QStringList &lines, int generation);
    bool showBuilt(BuiltPage page, int generation);
    // The legend beside the page (Rectangle1): shown exactly when the page's rows are coloured.
    void setLegend(const QList<LegendSwatch> &legend);
    QList<LegendSwatch> legend_;

    AppState &state_;
    Feedback &feedback_;
    Operations &ops_;
    References &refs_;
    UniDialogs &dialogs_;
    Progress progress_{state_, feedback_};
    LatestRequest building_;
    int generation_ = 0; // counts the pages closed
    std::optional<BuiltPage> built_;
    LatestRequest readingHistory_;
};
