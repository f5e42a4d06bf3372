// The reports on the large references (100,000 goods, 20,000 clients): "Заявки" for a day of 40
// orders of 30 lines in a year's archive of 7,000 documents, with every name known and with a
// tenth of codes and clients unknown (against reading spr_tov.txt and spr_kl.txt once, same run);
// the debt list page, and its first screen and longest stall in the page view; the order history
// over 6,000 order files.
#include "bench_data.h"
#include "codepage.h"
#include "date_stamp.h"
#include "name_lookup.h"
#include "order_history.h"
#include "order_screen.h"
#include "page_view.h"
#include "paths.h"
#include "record_fields.h"
#include "reports.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// The day of the report; its year folder holds the archive.
const QDate Day(2021, 12, 20);
constexpr int ArchiveDocuments = 7000;
constexpr int DayOrders = 40;
constexpr int OrderLines = 30;

double msSince(const QElapsedTimer &timer) {
    return timer.nsecsElapsed() / 1e6;
}

// Fixtures are written plainly: the atomic writer's sync per file would take minutes here.
bool put(const QString &path, const QStringList &lines) {
    QFile f(path);
    const QByteArray bytes = toCp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct Office : OrderScreen<QuietFeedback> {
    QTemporaryDir dir;
    // Declared after the base is built, so it can take references to its state, feedback, ops,
    // refs and dialogs.
    Reports reports{state, feedback, ops, refs, stages.dialogs};
    QStringList codes;
    QStringList clients;

    bool load() {
        state.PathSaveNowZ = withTrailingSeparator(dir.path());
        state.KodFileEx = QStringLiteral("001");
        state.pReservMail = yearFolder(Day);
        // A no-op viewer, so a report writes its page without opening it.
        ops.kvFileHTMLBrowsView = [](const QString &) {};
        for (const char *name : {"spr_tov.txt", "spr_kl.txt"})
            if (!QFile::copy(joinPath(benchDataFolder(false), QString::fromLatin1(name)),
                             joinPath(dir.path(), QString::fromLatin1(name))))
                return false;
        refs.clients.KlientZagruzk(joinPath(dir.path(), QStringLiteral("spr_kl.txt")));
        const bool loaded = refs.goods.TovarZagruzk(joinPath(dir.path(), QStringLiteral("spr_tov.txt")));
        state.parallelZagruz = false;
        for (const QString &line : std::as_const(state.ar_sprTov))
            if (!line.startsWith(QLatin1Char('@')))
                codes << fieldAt(line, QLatin1Char(';'), 4).toString();
        for (const Row2 &row : std::as_const(state.ar_sprKl))
            clients << fieldAt(row[1], QLatin1Char('|'), 1).toString();
        // Loading, more than 90,000 codes, at least 20,000 clients and the archive folder are all
        // required.
        return loaded && codes.size() > 90000 && clients.size() >= 20000 && QDir().mkpath(archive());
    }
    QString archive() const { return joinPath(state.PathSaveNowZ, state.pReservMail); }

    // An order of 30 lines; every tenth code and client unknown when asked.
    QStringList order(int n, bool unknown) const {
        // Unknown clients only in orders 0, 10, 20 and 30 of the day when asked; order 10 names
        // "9999910".
        const bool strange = unknown && n % 10 == 0;
        QStringList lines{
            QStringLiteral("@%1;авто|TimeStart=20.12.2021 10:00:00|")
                .arg(strange ? QStringLiteral("99999%1").arg(n) : clients.at((n * 37) % clients.size()))};
        for (int i = 0; i < OrderLines; ++i) {
            // k numbers every line across orders; when asked, lines with k % 10 == 0 get an
            // unknown code, k = 30 giving "ZZZ0000030".
            const int k = n * OrderLines + i;
            const QString code = unknown && k % 10 == 0
                                     ? QStringLiteral("ZZZ%1").arg(k, 7, 10, QLatin1Char('0'))
                                     : codes.at((k * 131) % codes.size());
            lines << code + QStringLiteral(";12,5;3;");
        }
        return lines;
    }

    // A year of documents: the chosen day's orders and about 19 a day for the rest.
    bool fillArchive(bool unknown) {
        // The archive is cleared so each call holds only the set it writes.
        QDir(archive()).removeRecursively();
        QDir().mkpath(archive());
        int written = 0;
        // The day's 40 orders are numbered 100000 to 100039.
        for (int i = 0; i < DayOrders; ++i, ++written)
            if (!put(joinPath(archive(), dayStamp(Day) + QStringLiteral("%1.001").arg(100000 + i)),
                     order(i, unknown)))
                return false;
        // The other 6,960 documents go back 1 to 360 days in turn, i = 360 returning to the day
        // before; every fifth name starts with 'K', and none carries unknown names.
        for (int i = 0; written < ArchiveDocuments; ++i, ++written) {
            const QDate day = Day.addDays(-1 - i % 360);
            const QString name = QStringLiteral("%1%2.001").arg(dayStamp(day)).arg(100000 + i);
            if (!put(joinPath(archive(), i % 5 == 0 ? QLatin1Char('K') + name : name), order(i, false)))
                return false;
        }
        return true;
    }
};

void dayOrders(benchmark::State &state, bool unknown) {
    Office o;
    if (!o.load() || !o.fillArchive(unknown))
        return state.SkipWithError("the references or the archive were not written");
    // The report box offers only the orders report.
    o.reports.ComboReports.setItems({ReportNames::Orders});
    o.reports.ComboReports.setCurrentIndex(0);
    double baseline = 1e9;
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // Baseline: reading both reference files once, the fastest run kept.
        benchmark::DoNotOptimize(baselineLines(joinPath(o.dir.path(), QStringLiteral("spr_tov.txt"))));
        benchmark::DoNotOptimize(baselineLines(joinPath(o.dir.path(), QStringLiteral("spr_kl.txt"))));
        baseline = qMin(baseline, msSince(t));
        t.restart();
        // Only the report of the day is reported as iteration time.
        o.reports.DokumFromSelDay(Day);
        const double ms = msSince(t);
        total += ms;
        state.SetIterationTime(ms / 1000);
        // Any alert means the report failed; its text becomes the error.
        if (!o.feedback.alerts.isEmpty())
            return state.SkipWithError(qPrintable(o.feedback.alerts.first()));
    }
    state.counters["baseline_ms"] = baseline;
    // Mean report time over the fastest baseline.
    state.counters["x_baseline"] = total / state.iterations() / baseline;
}

// The first unknown name of a page builds every map on the way: against reading the file once.
void firstUnknownName(benchmark::State &state, bool client) {
    Office o;
    if (!o.load())
        return state.SkipWithError("the references did not load");
    const QString file =
        joinPath(o.dir.path(), client ? QStringLiteral("spr_kl.txt") : QStringLiteral("spr_tov.txt"));
    double baseline = 1e9;
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(baselineLines(file));
        baseline = qMin(baseline, msSince(t));
        t.restart();
        // The lookup is built inside timing, so every iteration starts with none of its maps
        // built.
        NameLookup names(o.state, &o.refs.clients, &o.refs.goods);
        // Names absent from the references, so the lookup cannot stop early.
        benchmark::DoNotOptimize(client ? names.GetKlientFromHDD(QStringLiteral("999999"))
                                        : names.GetTovarFromHDD(QStringLiteral("ZZZ0000001")));
        const double ms = msSince(t);
        total += ms;
        state.SetIterationTime(ms / 1000);
    }
    state.counters["baseline_ms"] = baseline;
    state.counters["x_baseline"] = total / state.iterations() / baseline;
}

void debtList(benchmark::State &state) {
    Office o;
    if (!o.load())
        return state.SkipWithError("the references did not load");
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        o.reports.repSpisokDolgov();
        state.SetIterationTime(msSince(t) / 1000);
    }
}

// From the tap: the page built and written, the first slice shown; then each later slice.
void debtListOnScreen(benchmark::State &state) {
    Office o;
    if (!o.load())
        return state.SkipWithError("the references did not load");
    double worstStall = 0;
    for (auto _ : state) {
        // A fresh view per iteration, so each starts with nothing loaded.
        PageView view;
        view.resize(600, 700);
        view.show();
        QElapsedTimer t;
        t.start();
        o.reports.repSpisokDolgov();
        view.showFile(o.reports.pagePath());
        view.repaint();
        // The reported time ends when the page is built and the first slice painted.
        state.SetIterationTime(msSince(t) / 1000);
        // The remaining slices arrive through events; each round of events and repaint is timed,
        // and the longest over all iterations is kept.
        while (view.loading()) {
            t.restart();
            QCoreApplication::processEvents();
            view.repaint();
            worstStall = qMax(worstStall, msSince(t));
        }
    }
    state.counters["worst_stall_ms"] = worstStall;
}

void history(benchmark::State &state) {
    Office o;
    if (!o.load() || !QDir().mkpath(o.archive()))
        return state.SkipWithError("the references did not load");
    // 6,000 files spread over the day and the 299 before it, numbered 100000 upward, all names
    // known.
    for (int i = 0; i < 6000; ++i)
        if (!put(joinPath(o.archive(),
                          QStringLiteral("%1%2.001").arg(dayStamp(Day.addDays(-(i % 300)))).arg(100000 + i)),
                 o.order(i, false)))
            return state.SkipWithError("the archive was not written");
    // With exactly 20,000 clients, only order 1 names this client, since 37 and 20,000 share no
    // factor.
    const QString client = o.clients.at(37);
    int found = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        found = readOrderHistory(o.state, o.feedback, client).entries.size();
        state.SetIterationTime(msSince(t) / 1000);
    }
    // The count of the last iteration.
    state.counters["orders_found"] = found;
}
} // namespace

int main(int argc, char **argv) {
    // Runs without a display by default; a platform already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application exists before the page view is created.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("Orders/40x30_of_7000_names_known", dayOrders, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Orders/40x30_of_7000_tenth_unknown", dayOrders, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Names/first_unknown_code", firstUnknownName, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Names/first_unknown_client", firstUnknownName, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Debts/20000_clients_page", debtList)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // Fixed at 3 iterations, since each one loads the whole page into a view.
    benchmark::RegisterBenchmark("Debts/20000_clients_first_screen", debtListOnScreen)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("History/6000_order_files", history)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
