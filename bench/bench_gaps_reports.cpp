// The reports on the real main window over the large references (20,000 clients), the way the
// agent opens them: "Список долгов" and "Список заявок" (a day of 40 orders of 30 lines in a
// year's archive of 7,000 documents) chosen on the reports tab and built with "Сформировать
// отчет", and "Заказы, заполнить" from the debt button's menu for a client with 120 orders among
// 6,000. Besides the longest stall, first_screen_ms is the time from the tap to the first paint of
// the page (or of the history's list) with something in it; the iteration's time runs until all
// of the page is in the view.
#include "bench_gaps_reports.h"

#include "app_state.h"
#include "clock.h"
#include "codepage.h"
#include "control_names.h"
#include "date_stamp.h"
#include "dialog_form_window.h"
#include "dialog_names.h"
#include "gaps_support.h"
#include "main_window.h"
#include "page_view.h"
#include "record_fields.h"
#include "reports.h"
#include "widget_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QTabWidget>

namespace {
constexpr int ArchiveDocuments = 7000;
constexpr int DayOrders = 40;
constexpr int OrderLines = 30;
constexpr int HistoryDocuments = 6000;
constexpr int ClientsShare = 50; // every 50th order of the history's archive is the client's

// Fixtures are written plainly: the atomic writer's sync per file would take minutes here.
bool put(const QString &path, const QStringList &lines) {
    QFile f(path);
    const QByteArray bytes = toCp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Orders of 30 lines by clients and goods of the loaded references.
struct Orders {
    QStringList codes;
    QStringList clients;

    explicit Orders(const AppState &state) {
        for (qsizetype i = 0; i < state.ar_sprTov.size(); ++i)
            if (!state.ar_sprTov.at(i).startsWith(QLatin1Char('@')))
                codes << fieldAt(state.ar_sprTov.at(i), QLatin1Char(';'), 4).toString();
        for (qsizetype i = 0; i < state.ar_sprKl.size(); ++i)
            clients << fieldAt(state.ar_sprKl.at(i)[1], QLatin1Char('|'), 1).toString();
    }
    bool usable() const { return codes.size() > 90000 && clients.size() >= 20000; }

    QStringList order(int n, const QString &client) const {
        QStringList lines{QStringLiteral("@%1;авто|TimeStart=20.12.2021 10:00:00|").arg(client)};
        for (int i = 0; i < OrderLines; ++i)
            lines << codes.at(((n * OrderLines + i) * 131) % codes.size()) + QStringLiteral(";12,5;3;");
        return lines;
    }
    QStringList order(int n) const { return order(n, clients.at((n * 37) % clients.size())); }
};

// The first paint of a page view, or of the dialog form's list, with something in it: wherever the
// widget is made, however soon it paints.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer &clock) : clock_(clock) { qApp->installEventFilter(this); }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    double atMs = -1;
    int paints = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() != QEvent::Paint || !o->parent())
            return false;
        bool shown = false;
        if (const auto *page = qobject_cast<const PageView *>(o->parent()))
            shown = !page->isEmpty();
        else if (const auto *list = qobject_cast<const QListView *>(o->parent()))
            shown = list->objectName() == DialogNames::ListViewAll && list->model()->rowCount() > 0;
        if (!shown)
            return false;
        ++paints;
        if (atMs < 0)
            atMs = clock_.nsecsElapsed() / 1e6;
        return false;
    }

private:
    const QElapsedTimer &clock_;
};

// The window on a folder of its own, so the reports have an archive to read; the order tab open.
struct ReportWindow {
    Installation inst;
    std::unique_ptr<Tmain> w;

    bool open(benchmark::State &state) {
        if (!inst.ownFolder()) {
            state.SkipWithError("the references were not copied");
            return false;
        }
        w = orderWindow(state, inst, inst.work);
        return bool(w);
    }
    QString archive() const { return joinPath(inst.work, yearFolder(clockNow().date())); }
    PageView *page() const { return w->findChild<PageView *>(DialogNames::WebBrowserProg); }
};

// A year of documents: the day's orders (five still in the outbox, the office's confirmation for
// every other one of the rest) and about 19 a day before, a fifth of them payments.
bool fillDayArchive(ReportWindow &rw, const Orders &orders) {
    const QDate today = clockNow().date();
    if (!QDir().mkpath(rw.archive()))
        return false;
    QStringList confirmed;
    int written = 0;
    for (int i = 0; i < DayOrders; ++i, ++written) {
        const QString name = dayStamp(today) + QStringLiteral("%1.001").arg(100000 + i);
        if (!put(joinPath(rw.archive(), name), orders.order(i)) ||
            (i < 5 && !put(joinPath(rw.inst.work, name), orders.order(i))))
            return false;
        if (i >= 5 && i % 2 == 0)
            confirmed << name;
    }
    for (int i = 0; written < ArchiveDocuments; ++i, ++written) {
        const QString name =
            QStringLiteral("%1%2.001").arg(dayStamp(today.addDays(-1 - i % 360))).arg(100000 + i);
        if (!put(joinPath(rw.archive(), i % 5 == 0 ? QLatin1Char('K') + name : name), orders.order(i)))
            return false;
    }
    return put(joinPath(rw.inst.work, QStringLiteral("repDost.txt")), confirmed);
}

// The client chosen on the order tab has every 50th of 6,000 orders; the rest are other clients'.
bool fillHistoryArchive(ReportWindow &rw, const Orders &orders) {
    const QString client = rw.w->state().N_KLAll;
    if (client.isEmpty() || !QDir().mkpath(rw.archive()))
        return false;
    for (int i = 0; i < HistoryDocuments; ++i) {
        const QString name =
            QStringLiteral("%1%2.001").arg(dayStamp(clockNow().date().addDays(-(i % 300)))).arg(100000 + i);
        const QStringList text = i % ClientsShare == 0 ? orders.order(i, client) : orders.order(i);
        if (!put(joinPath(rw.archive(), name), text))
            return false;
    }
    return true;
}

// Stalls, first screens and the iteration's time of one report.
struct ReportStalls {
    Stalls stalls;
    QVector<double> firstScreens;

    void report(benchmark::State &state) const {
        stalls.report(state);
        state.counters["first_screen_ms"] = median(firstScreens);
    }
};

// The report chosen on its tab, entered afresh (the page of the iteration before goes with the
// tab), and built.
void dayReport(benchmark::State &state, const QString &report) {
    ReportWindow rw;
    if (!rw.open(state))
        return;
    const Orders orders(rw.w->state());
    if (!orders.usable() || !fillDayArchive(rw, orders))
        return state.SkipWithError("the archive was not written");
    ReportStalls results;
    for (auto _ : state) {
        rw.w->selectTab(ControlNames::TabMain);
        settle(300);
        rw.w->selectTab(ControlNames::TabRep);
        auto *box = rw.w->findChild<QComboBox *>(WidgetNames::ComboReports);
        auto *build = rw.w->findChild<QAbstractButton *>(ControlNames::ButtonFormirRep);
        if (!box || !build || box->findText(report) < 0)
            return state.SkipWithError("the report is not offered");
        // As a pick from the box's list.
        box->setCurrentIndex(box->findText(report));
        emit box->activated(box->currentIndex());
        settle(300);
        QElapsedTimer clock;
        FirstPaint first(clock);
        const Stall s = measure(
            [&] {
                clock.start();
                build->click();
            },
            [&] {
                const PageView *page = rw.page();
                return page && page->isVisible() && !page->loading() && first.paints > 0;
            },
            300);
        if (!results.stalls.take(state, s, "the page was not shown"))
            return;
        results.firstScreens << first.atMs;
    }
    results.report(state);
}

void debtList(benchmark::State &state) {
    dayReport(state, ReportNames::Debts);
}

void orderList(benchmark::State &state) {
    dayReport(state, ReportNames::OrderList);
}

// "Заказы, заполнить" from the debt button's menu, until the history's list is painted.
void history(benchmark::State &state) {
    ReportWindow rw;
    if (!rw.open(state))
        return;
    const Orders orders(rw.w->state());
    if (!orders.usable() || !fillHistoryArchive(rw, orders))
        return state.SkipWithError("the archive was not written");
    auto *debt = rw.w->findChild<QAbstractButton *>(ControlNames::ButInfoDolg);
    if (!debt)
        return state.SkipWithError("no debt button");
    ReportStalls results;
    for (auto _ : state) {
        debt->click();
        settle(100);
        auto *menu = rw.w->findChild<QMenu *>(ControlNames::PopupKl);
        QAction *entry = nullptr;
        for (QAction *a : menu ? menu->actions() : QList<QAction *>{})
            if (a->text() == ClientMenuItems::History)
                entry = a;
        if (!entry)
            return state.SkipWithError("no history in the debt button's menu");
        QElapsedTimer clock;
        FirstPaint first(clock);
        const Stall s = measure(
            [&] {
                clock.start();
                entry->trigger();
                menu->close();
            },
            [&] {
                const TFUni *form = rw.w->dialogForm();
                const auto *list = form ? form->findChild<QListView *>(DialogNames::ListViewAll) : nullptr;
                return list && list->isVisible() &&
                       list->model()->rowCount() == HistoryDocuments / ClientsShare && first.paints > 0;
            },
            300);
        if (!results.stalls.take(state, s, "the history was not shown"))
            return;
        results.firstScreens << first.atMs;
        rw.w->stages().dialogs.leave();
        settle(300);
    }
    results.report(state);
}
} // namespace

void registerReportGaps() {
    manual(benchmark::RegisterBenchmark("Gaps/debt_list", debtList), 5);
    manual(benchmark::RegisterBenchmark("Gaps/order_list", orderList), 5);
    manual(benchmark::RegisterBenchmark("Gaps/history", history), 5);
}
