// The longest the screen stands still while the agent's actions run on the large references
// (100,000 goods in 500 groups, 20,000 clients), on the real main window: the order tab's first
// opening with the references loading, a later opening, "Обновить" against a local FTP office
// that serves the references as spr.zip, the search window over all goods, and typing a line,
// "Сумма" and "Документ"; and on the reports tab the debt list, the order list and the client's
// order history (bench_gaps_reports.cpp). A heartbeat timer on the screen's thread notes the longest interval
// between its firings from the action's start until it has run to its end and a moment after
// (the relayout after a tab change, the draft's write after a keystroke). worst_stall_ms, set
// against a 16 ms frame, is the median over the iterations of each one's longest stall, so a
// moment the machine gave the thread to another process does not stand for the action;
// worst_stall_max_ms is the longest of all, stall_at_ms how far into its action that one began.
#include "bench_data.h"
#include "bench_gaps_reports.h"
#include "control_names.h"
#include "dialog_form_flow.h"
#include "dialog_form_window.h"
#include "find_session.h"
#include "gaps_support.h"
#include "goods_list_model.h"
#include "main_window.h"
#include "paths.h"
#include "script_server.h"
#include "search_flow.h"
#include "search_window.h"
#include "widget_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QListView>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

// The first opening of the order tab: the references load and the first group shows.
void orderTabFirst(benchmark::State &state) {
    Stalls stalls;
    for (auto _ : state) {
        Installation inst;
        if (!inst.write(benchDataFolder(false)))
            return state.SkipWithError("the settings were not written");
        std::unique_ptr<Tmain> w = startWindow();
        const Stall s = measure([&w] { w->selectTab(ControlNames::TabZaiav); },
                                [&w] { return w->state().allZagruz && !w->jobs().isBusy(); }, 300);
        if (!stalls.take(state, s, "the references did not load"))
            return;
    }
    stalls.report(state);
}

// The order tab opened again from the main tab, its references loaded and a client's goods shown.
void orderTabAgain(benchmark::State &state) {
    Installation inst;
    std::unique_ptr<Tmain> w = orderWindow(state, inst, benchDataFolder(false));
    if (!w)
        return;
    Stalls stalls;
    for (auto _ : state) {
        w->selectTab(ControlNames::TabMain);
        settle(300);
        const Stall s = measure([&w] { w->selectTab(ControlNames::TabZaiav); },
                                [&w] { return onOrderTab(*w) && !w->jobs().isBusy(); }, 300);
        if (!stalls.take(state, s, "the order tab did not open"))
            return;
    }
    stalls.report(state);
}

// An office serving the large references as spr.zip on a local FTP server.
struct Office {
    QTemporaryDir dir;
    ScriptServer server;
    QString root = joinPath(dir.path(), QStringLiteral("office"));
    QString download = joinPath(root, QStringLiteral("download"));

    bool start() {
        for (const QString &folder : {download, joinPath(root, QStringLiteral("upload"))})
            QDir().mkpath(folder);
        const QString pack = QStringLiteral("import sys, zipfile, os\n"
                                            "with zipfile.ZipFile(os.path.join(sys.argv[2], 'spr.zip'), 'w',"
                                            " zipfile.ZIP_DEFLATED) as z:\n"
                                            "    for n in ('spr_kl.txt', 'spr_tov.txt', 'spr_nast.txt'):\n"
                                            "        z.write(os.path.join(sys.argv[1], n), n)\n");
        if (!runToSuccess(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral("-c"), pack, benchDataFolder(false), download}))
            return false;
        if (!server.startFtp(root, OfficeLogin::user, OfficeLogin::password))
            return false;
        // The connection takes the standard port; the office of the benchmark listens elsewhere.
        qputenv("KAVRIO_FTP_PORT", QByteArray::number(server.port()));
        return true;
    }
};

// "Обновить" on the main tab: the references come down, are unpacked and loaded again.
void synchronise(benchmark::State &state) {
    Office office;
    Installation inst;
    if (!office.start())
        return state.SkipWithError("the local FTP office could not be set up");
    if (!inst.ownFolder())
        return state.SkipWithError("the references were not copied");
    if (!inst.write(inst.work, office.server.port()))
        return state.SkipWithError("the settings were not written");
    std::unique_ptr<Tmain> w = startWindow();
    if (!openOrder(*w))
        return state.SkipWithError("the order tab did not open");
    w->selectTab(ControlNames::TabMain);
    settle(300);
    auto *button = w->findChild<QAbstractButton *>(ControlNames::ButtonSinchr);
    if (!button)
        return state.SkipWithError("no synchronisation button");
    Stalls stalls;
    for (auto _ : state) {
        const Stall s = measure(
            [button] { button->click(); },
            [&w, button] { return button->isEnabled() && !w->jobs().isBusy() && w->state().allZagruz; }, 300);
        if (!stalls.take(state, s, "the synchronisation did not end"))
            return;
    }
    stalls.report(state);
}

// The search button with the basket switch on: every group priced, all goods listed and painted.
void searchAllGoods(benchmark::State &state) {
    Installation inst;
    std::unique_ptr<Tmain> w = orderWindow(state, inst, benchDataFolder(false));
    if (!w)
        return;
    auto *basket = w->findChild<QAbstractButton *>(ControlNames::SwitchAllSklad);
    auto *button = w->findChild<QAbstractButton *>(ControlNames::SBFindTov);
    if (!basket || !button)
        return state.SkipWithError("no basket switch or search button");
    basket->click();
    settle(300);
    Stalls stalls;
    qsizetype entries = 0;
    for (auto _ : state) {
        // Every group is priced afresh, as at the first search after a client is chosen.
        for (Row4 &g : w->state().ar_tovartIndex)
            g[2].clear();
        std::unique_ptr<PaintCounter> paints;
        const Stall s = measure([&w, button] { button->click(); },
                                [&w, &paints] {
                                    TFFind *window = w->search().window();
                                    if (!window || !window->isVisible())
                                        return false;
                                    auto *list = window->findChild<QListView *>(WidgetNames::ListRez);
                                    if (!paints)
                                        paints = std::make_unique<PaintCounter>(list->viewport());
                                    const FindSession &find = window->session();
                                    const bool listed =
                                        find.ar().size() > 0 && list->model()->rowCount() == find.ar().size();
                                    if (!listed)
                                        paints->count = 0;
                                    return listed && paints->count > 0;
                                },
                                300);
        TFFind *window = w->search().window();
        entries = window ? window->session().ar().size() : 0;
        if (!stalls.take(state, s, "the search window did not list all goods"))
            return;
        // Closed, the window and its entries go a moment later: that is not the next opening's.
        const QPointer<TFFind> closed = window;
        window->reject();
        measure([] {}, [&closed] { return closed.isNull(); }, 100);
    }
    state.counters["entries"] = double(entries);
    stalls.report(state);
}

enum class Typing { Line, Sum, Document };

// On the order tab with a group shown: a quantity typed on a row, "Сумма", or "Документ" until the
// basket form is on screen.
void typing(benchmark::State &state) {
    const auto kind = Typing(state.range(0));
    Installation inst;
    std::unique_ptr<Tmain> w = orderWindow(state, inst, benchDataFolder(false));
    if (!w)
        return;
    // "Сумма" and "Документ" have an order to show.
    w->order().goods.ListTov1Change(0);
    w->order().keypad.bCalc_Click(QStringLiteral("2"), KeypadSource::Strip);
    settle(300);
    auto *sum = w->findChild<QAbstractButton *>(ControlNames::ButtonSummaInfo);
    auto *document = w->findChild<QAbstractButton *>(ControlNames::ButtonViewDoc);
    if (!sum || !document)
        return state.SkipWithError("no order buttons");
    Stalls stalls;
    int row = 0;
    for (auto _ : state) {
        std::function<void()> action;
        std::function<bool()> done = [&w] { return !w->jobs().isBusy(); };
        if (kind == Typing::Line) {
            row = (row + 1) % w->order().model.count();
            action = [&w, row] {
                w->order().goods.ListTov1Change(row);
                w->order().keypad.bCalc_Click(QStringLiteral("1"), KeypadSource::Strip);
            };
        } else if (kind == Typing::Sum) {
            action = [sum] { sum->click(); };
        } else {
            action = [document] { document->click(); };
            done = [&w] { return w->dialogForm() && w->dialogForm()->isVisible(); };
        }
        // A keystroke's draft reaches the disk before the key returns: that write is part of typing.
        const Stall s = measure(action, done, 1100);
        if (!stalls.take(state, s, "the action did not end"))
            return;
        if (kind == Typing::Document) {
            w->stages().dialogs.leave();
            settle(300);
        }
    }
    stalls.report(state);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The data is generated before any measure, once for the process.
    benchDataFolder(false);
    manual(benchmark::RegisterBenchmark("Gaps/order_tab_first_loading", orderTabFirst), 3);
    manual(benchmark::RegisterBenchmark("Gaps/order_tab_again", orderTabAgain), 5);
    manual(benchmark::RegisterBenchmark("Gaps/synchronise", synchronise), 3);
    manual(benchmark::RegisterBenchmark("Gaps/search_all_goods", searchAllGoods), 3);
    manual(benchmark::RegisterBenchmark("Gaps/typing", typing)
               ->ArgName("line_sum_document")
               ->Arg(int(Typing::Line))
               ->Arg(int(Typing::Sum))
               ->Arg(int(Typing::Document)),
           5);
    registerReportGaps();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
