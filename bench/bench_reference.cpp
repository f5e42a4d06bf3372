// Loading the large references and pricing a large group. Every loader is timed against the
// baseline of the same file, measured in the same iterations: read whole, decode, split.
#include "app_state.h"
#include "bench_data.h"
#include "operations.h"
#include "paths.h"
#include "progress.h"
#include "references.h"
#include "text_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Members are built in declaration order, so state, feedback and ops exist before progress and
// refs, which are given references to them.
struct Modules {
    AppState state;
    QuietFeedback feedback;
    Operations ops;
    Progress progress{state, feedback};
    References refs{state, feedback, progress, ops};
};

// Elapsed nanoseconds as fractional seconds.
double secondsOf(const QElapsedTimer &timer) {
    return double(timer.nsecsElapsed()) / 1e9;
}

// Fresh modules for every iteration, so each one is a first load; building and freeing them is
// not timed.
template <typename Load, typename Check>
void againstBaseline(benchmark::State &state, const QString &file, Load load, Check check) {
    double loader = 0;
    double baseline = 0;
    for (auto _ : state) {
        {
            QElapsedTimer timer;
            timer.start();
            // The baseline's lines live only in this block, so they are freed before the modules
            // are built and the loader is timed.
            const QStringList lines = baselineLines(file);
            benchmark::DoNotOptimize(lines.size());
            baseline += secondsOf(timer);
        }
        // Building the modules happens before the timer starts.
        auto modules = std::make_unique<Modules>();
        QElapsedTimer timer;
        timer.start();
        load(*modules);
        const double seconds = secondsOf(timer);
        loader += seconds;
        // Only the loader's time is reported; the baseline goes to the counters.
        state.SetIterationTime(seconds);
        if (!check(*modules))
            state.SkipWithError("the reference did not load");
    }
    // Mean baseline in ms, and a ratio of sums: 0.9 s of loading against 0.3 s of baseline gives
    // 3.0.
    state.counters["baseline_ms"] = baseline / double(state.iterations()) * 1000;
    state.counters["x_baseline"] = loader / baseline;
    // Peak resident memory in MiB.
    state.counters["peak_rss_MB"] = double(peakResidentBytes()) / (1 << 20);
}

void tovarZagruzk(benchmark::State &state) {
    const QString file = joinPath(benchDataFolder(false), QStringLiteral("spr_tov.txt"));
    againstBaseline(
        state, file,
        // Whether it loaded is what the check after it tells.
        [&file](Modules &m) { (void)m.refs.goods.TovarZagruzk(file); },
        [](Modules &m) { return m.state.ar_sprTov.size() == 100500 && m.state.ComboGrTov.count() == 500; });
}

void klientZagruzk(benchmark::State &state) {
    const QString file = joinPath(benchDataFolder(false), QStringLiteral("spr_kl.txt"));
    againstBaseline(
        state, file, [&file](Modules &m) { m.refs.clients.KlientZagruzk(file); },
        [](Modules &m) {
            // Both client boxes must hold all 20,000 clients.
            return m.state.ComboKlients.count() == 20000 && m.state.ComboMoney_klient.count() == 20000;
        });
}

// One group of 2,000 goods of the large set, priced for a client with five price entries of
// every kind: price kinds, price groups and single goods.
void tovarFromFile(benchmark::State &state) {
    QStringList goods;
    if (!readTextLines(joinPath(benchDataFolder(false), QStringLiteral("spr_tov.txt")), &goods).ok())
        return state.SkipWithError("no goods file");
    QStringList group{QStringLiteral("@Все")};
    // Lines starting with '@' are left out, and adding stops once the list holds 2001 lines: the
    // head and 2000 goods.
    for (const QString &line : std::as_const(goods))
        if (!line.startsWith(QLatin1Char('@')) && group.size() <= 2000)
            group << line;
    QTemporaryDir dir;
    const QString file = joinPath(dir.path(), QStringLiteral("spr_tov.txt"));
    if (!writeTextLines(file, group))
        return state.SkipWithError("cannot write the group file");

    Modules m;
    // Loaded once, outside timing.
    if (!m.refs.goods.TovarZagruzk(file))
        return state.SkipWithError("the group file did not load");
    m.state.CurrGroup = QStringLiteral("Все");
    // Sets iTopGr and iEndGr for the group, which the goods counter uses.
    m.refs.goods.Opred_iTopGriEndGr(m.state.CurrGroup);
    const QString entries = QStringLiteral("Опт,Крупный опт(Бренд\\Весея),Розница(Ценовая группа\\Эконом),"
                                           "Дилерская(код тов:ABC0000005),99.90(код тов:ABC0000007)");
    // Client 17, with the price entries as the third field.
    m.state.InfoKl = QStringLiteral("0|17|") + entries + QStringLiteral("||");
    for (auto _ : state) {
        // Cleared before each call, so every iteration starts from the same state.
        m.state.ar_tovartIndex[0][2].clear();
        QElapsedTimer timer;
        timer.start();
        m.refs.prices.TovarFromFile(entries);
        state.SetIterationTime(secondsOf(timer));
    }
    // Entry 2000 must be filled, the last good of the group.
    if (m.state.ar_tovart.value(2000).isEmpty())
        state.SkipWithError("the group was not priced");
    state.counters["goods"] = double(m.state.iEndGr - m.state.iTopGr + 1);
}

} // namespace

int main(int argc, char **argv) {
    // A core application is enough: nothing here creates widgets.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("TovarZagruzk/100000_goods", tovarZagruzk)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("KlientZagruzk/20000_clients_both_boxes", klientZagruzk)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TovarFromFile/2000_goods_5_entries", tovarFromFile)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
