// The main window's start on the large references (100,000 goods, 20,000 clients): from creating
// Tmain to a painted main tab, and, with "Запускать программу "Заказ" сразу", to a painted order tab
// with the references loaded, next to the reference load (ZapolnProgZaiav) alone in the same run.
#include "bench_data.h"
#include "control_names.h"
#include "main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

double msSince(const QElapsedTimer &t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// A documents folder whose one connection works on the large set.
struct Installation {
    QTemporaryDir docs;
    bool write(bool startOnOrderTab) {
        const QStringList start{QStringLiteral("Запускать программу \"Заказ\" сразу=Да")};
        return writeBenchSettings(docs.path(), benchDataFolder(false),
                                  startOnOrderTab ? start : QStringList());
    }
};

// The window created, shown upright, its jobs run and painted.
std::unique_ptr<Tmain> startPainted() {
    auto w = std::make_unique<Tmain>();
    w->resize(600, 960);
    w->show();
    QCoreApplication::processEvents();
    w->jobs().drain();
    (void)w->grab();
    return w;
}

QString currentTab(const Tmain &w) {
    const QWidget *page = w.tabs()->currentWidget();
    return page ? page->objectName() : QString();
}

// From the window's creation to its first painted tab: the main tab, or with the order opening at
// start the order tab with the references loaded.
void start(benchmark::State &state, bool orderTabFirst) {
    Installation inst;
    if (!inst.write(orderTabFirst))
        return state.SkipWithError("the settings were not written");
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const std::unique_ptr<Tmain> w = startPainted();
        state.SetIterationTime(msSince(t) / 1000);
        const bool ready = orderTabFirst ? currentTab(*w) == ControlNames::TabZaiav && w->state().allZagruz
                                         : currentTab(*w) == ControlNames::TabMain;
        if (!ready)
            return state.SkipWithError("the window did not start on the tab it should");
    }
}

void mainTab(benchmark::State &state) {
    start(state, false);
}

void orderTab(benchmark::State &state) {
    start(state, true);
}

// The reference load alone, on a window already started on the main tab.
void loadAlone(benchmark::State &state) {
    Installation inst;
    if (!inst.write(false))
        return state.SkipWithError("the settings were not written");
    const std::unique_ptr<Tmain> w = startPainted();
    for (auto _ : state) {
        w->state().allZagruz = false;
        QElapsedTimer t;
        t.start();
        w->operations().ZapolnProgZaiav();
        state.SetIterationTime(msSince(t) / 1000);
        if (!w->state().allZagruz)
            return state.SkipWithError("the references did not load");
    }
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("Start/main_tab_painted", mainTab)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Start/order_tab_ready_100000_goods", orderTab)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ZapolnProgZaiav/100000_goods_alone", loadAlone)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
