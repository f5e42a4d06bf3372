// The search window's figures on the large references: a keystroke's search over 100,000 goods and
// 20,000 clients next to upper-casing every entry per search, narrowing an extended query, the
// result list's reset and first paint, opening a search, and a barcode against a search of the
// goods file's text.
#include "barcode_index.h"
#include "bench_data.h"
#include "control_names.h"
#include "find_results_model.h"
#include "find_session.h"
#include "order_screen.h"
#include "paths.h"
#include "search_index.h"
#include "search_window.h"
#include "text_file.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Converts the timer's nanoseconds to seconds, the unit SetIterationTime takes under manual
// timing; 2,500,000 ns gives 0.0025.
double secondsOf(const QElapsedTimer &timer) {
    return double(timer.nsecsElapsed()) / 1e9;
}

// Any read failure returns an empty list rather than the lines read so far, so each benchmark's
// isEmpty check turns a missing data file into a skip.
QStringList readLines(const QString &name) {
    QStringList lines;
    if (!readTextLines(joinPath(benchDataFolder(false), name), &lines).ok())
        lines.clear();
    return lines;
}

// "name ц.:price" of every goods line, as a search with all goods lists them.
const QStringList &goodsEntries() {
    // Built once, on the first call, and shared by every benchmark that uses goods. Lines that are
    // empty or start with '@' are left out. A line "Сок;a;b;45.00" becomes "Сок ц.:45.00", fields
    // 0 and 3 of the ';'-separated line.
    static const QStringList entries = [] {
        QStringList out;
        for (const QString &line : readLines(QStringLiteral("spr_tov.txt")))
            if (!line.isEmpty() && !line.startsWith(QLatin1Char('@')))
                out << line.section(QLatin1Char(';'), 0, 0) + QStringLiteral(" ц.:") +
                           line.section(QLatin1Char(';'), 3, 3);
        return out;
    }();
    return entries;
}

const QStringList &clientEntries() {
    // Each client entry is the text before the first '|'. No line is skipped, so an empty line
    // gives an empty entry.
    static const QStringList entries = [] {
        QStringList out;
        for (const QString &line : readLines(QStringLiteral("spr_kl.txt")))
            out << line.section(QLatin1Char('|'), 0, 0);
        return out;
    }();
    return entries;
}

// Two queries that do not extend each other, so every search scans the whole text.
void findScan(benchmark::State &state, const QStringList &entries, const QStringList &queries) {
    if (entries.isEmpty())
        return state.SkipWithError("no references");
    // The entries are set outside the timed loop, so only the searches are measured.
    SearchIndex index;
    index.setEntries(entries);
    int i = 0;
    qsizetype found = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // i++ % size alternates the two queries (0, 1, 0, 1, …), so no search starts from a result
        // the previous one could narrow.
        found = index.find(queries.at(i++ % queries.size())).size();
        state.SetIterationTime(secondsOf(timer));
    }
    // Both counters describe the last iteration only: the list size and the hits of the final
    // query.
    state.counters["entries"] = entries.size();
    state.counters["found"] = double(found);
}

// The search upper-casing every entry and the query again at each keystroke.
void findLiteral(benchmark::State &state, const QStringList &entries, const QString &query) {
    if (entries.isEmpty())
        return state.SkipWithError("no references");
    qsizetype found = 0;
    // The whole baseline is timed, including upper-casing the query, each entry's toUpper copy and
    // the hit list. With "сок" and an entry "Сок яблочный", both sides become upper case and the
    // entry matches.
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QStringList hits;
        const QString upper = query.toUpper();
        for (const QString &e : entries)
            if (e.toUpper().contains(upper))
                hits << e;
        found = hits.size();
        state.SetIterationTime(secondsOf(timer));
    }
    state.counters["found"] = double(found);
}

void findGoods(benchmark::State &state) {
    findScan(state, goodsEntries(), {QStringLiteral("сок"), QStringLiteral("чай")});
}
void findGoodsTwoWords(benchmark::State &state) {
    // Two words per query, to compare with the one-word runs on the same goods.
    findScan(state, goodsEntries(), {QStringLiteral("сок ябл"), QStringLiteral("чай зел")});
}
void findGoodsLiteral(benchmark::State &state) {
    findLiteral(state, goodsEntries(), QStringLiteral("сок"));
}
void findClients(benchmark::State &state) {
    findScan(state, clientEntries(), {QStringLiteral("ооо"), QStringLiteral("ип")});
}
void findClientsLiteral(benchmark::State &state) {
    findLiteral(state, clientEntries(), QStringLiteral("ооо"));
}

// "сок" found, then " ябл" typed: only the matches of "сок" are scanned.
void findNarrowing(benchmark::State &state) {
    const QStringList &entries = goodsEntries();
    if (entries.isEmpty())
        return state.SkipWithError("no references");
    SearchIndex index;
    index.setEntries(entries);
    for (auto _ : state) {
        // The search for "сок" runs before the timer starts in every iteration, so each timed "сок
        // ябл" extends "сок" and not the previous "сок ябл".
        index.find(QStringLiteral("сок"));
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(index.find(QStringLiteral("сок ябл")).size());
        state.SetIterationTime(secondsOf(timer));
    }
}

// Every goods entry found: the model reset and the first paint of an upright list.
void modelResetAndPaint(benchmark::State &state) {
    const QStringList &entries = goodsEntries();
    if (entries.isEmpty())
        return state.SkipWithError("no references");
    FindResultsModel model;
    // The entries are set once, and each iteration only changes which of them are found.
    model.setEntries(entries, {});
    QListView view;
    // Uniform sizes let QListView size every row from one, so the paint does not measure each of
    // the rows.
    view.setUniformItemSizes(true);
    view.setModel(&model);
    view.resize(450, 600);
    QVector<int> all(entries.size());
    // all holds 0 … n-1, the index of every entry, so setFound(all) shows the whole list.
    std::iota(all.begin(), all.end(), 0);
    for (auto _ : state) {
        // Emptying the result outside the timer makes each timed setFound a change from zero rows
        // to every row.
        model.setFound({});
        QElapsedTimer timer;
        timer.start();
        model.setFound(all);
        // grab() renders the view, so the first paint after the reset is inside the timed span.
        benchmark::DoNotOptimize(view.grab());
        state.SetIterationTime(secondsOf(timer));
    }
    state.counters["rows"] = model.rowCount();
}

// The large goods file with its first group grown to at least 2,000 goods: the group headers after
// it are left out until it holds that many.
QString goodsWithLargeFirstGroup(const QString &folder) {
    QStringList lines = readLines(QStringLiteral("spr_tov.txt"));
    int goods = 0;
    bool first = true;
    // With headers at 0, 501 and 1002, each followed by 500 goods, the first header stays, and 501
    // and 1002 go while the count is below 2,000. Removing later headers merges their goods into
    // the first group. i-- rechecks the line that slides into the removed slot.
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines.at(i).startsWith(QLatin1Char('@'))) {
            ++goods;
        } else if (first) {
            first = false;
        } else if (goods < 2000) {
            lines.removeAt(i--);
        }
    }
    const QString path = joinPath(folder, QStringLiteral("spr_tov.txt"));
    // An empty string on a failed write makes load report failure without reading goods.
    return writeTextLines(path, lines) ? path : QString();
}

struct Screen : OrderScreen<QuietFeedback> {
    // The temporary folder holds the rewritten goods file, so it lives as long as the Screen that
    // loaded it.
    QTemporaryDir dir;
    bool load(bool largeFirstGroup = false) {
        const QString data = benchDataFolder(false);
        refs.clients.KlientZagruzk(joinPath(data, QStringLiteral("spr_kl.txt")));
        const QString goods = largeFirstGroup ? goodsWithLargeFirstGroup(dir.path())
                                              : joinPath(data, QStringLiteral("spr_tov.txt"));
        // An empty path short-circuits, so TovarZagruzk is not called.
        const bool loaded = !goods.isEmpty() && refs.goods.TovarZagruzk(goods);
        // The load is reported as done only if the goods loaded and N_KLAll is not empty.
        state.parallelZagruz = false;
        return loaded && !state.N_KLAll.isEmpty();
    }
    // Bundles the order's goods and model with the reference goods and prices, in the form
    // FindSession takes.
    FindModules modules() { return {order.goods, order.model, refs.goods, refs.prices}; }
};

// Opening a search: 0 all goods with every group priced afresh, 1 the shown group, 2 clients, 3 the
// shown group of 2,000 goods.
void opening(benchmark::State &state) {
    Screen s;
    const int kind = int(state.range(0));
    // Only kind 3 loads the goods file with the 2,000-goods first group.
    if (!s.load(kind == 3))
        return state.SkipWithError("the references did not load");
    if (kind == 0)
        s.state.view.setChecked(ControlNames::SwitchAllSklad, true);
    s.state.OstControlZagr = true;
    if (kind == 1 || kind == 3)
        s.order.goods.refresh_ComboGrTovar();
    const QString button = kind == 2 ? ControlNames::SBFindKl : ControlNames::SBFindTov;
    qsizetype entries = 0;
    for (auto _ : state) {
        // Outside the timer, the third field of every ar_tovartIndex row is cleared, so no
        // iteration reuses what the previous one left there.
        for (Row4 &g : s.state.ar_tovartIndex)
            g[2].clear();
        QElapsedTimer timer;
        timer.start();
        // Construction, finishBuilding and Find are timed together, in that order. The entry count
        // is read after the timer.
        FindSession find(s.state, s.modules(), button);
        find.finishBuilding();
        find.Find();
        state.SetIterationTime(secondsOf(timer));
        entries = find.ar().size();
    }
    state.counters["entries"] = double(entries);
}

// The search window from its opening to the first row chosen, on the large references, with one
// goods or client name of 10 MB at the top of the list (long 1) or all of ordinary length (long 0):
// the window must not freeze on a name no screen can show.
void searchWindow(benchmark::State &state) {
    Screen s;
    if (!s.load())
        return state.SkipWithError("the references did not load");
    // range(0) picks goods (0) or clients (1). range(1) asks for the long name.
    const bool goods = state.range(0) == 0;
    const QString longName = QStringLiteral("Ж").repeated(10'000'000);
    if (goods) {
        // range(1) is part of the loop condition, so with long 0 nothing is replaced. The first
        // line from iTopGr on that is neither empty nor a header gets the long name in place of
        // its text before the first ';'.
        for (int i = qMax(0, s.state.iTopGr); state.range(1) && i < s.state.ar_tovart.size(); ++i) {
            QString &priced = s.state.ar_tovart[i];
            if (priced.isEmpty() || priced.startsWith(QLatin1Char('@')))
                continue;
            priced = longName + priced.mid(priced.indexOf(QLatin1Char(';')));
            break;
        }
        // Goods always get the group combo refreshed, with or without the long name.
        s.state.OstControlZagr = true;
        s.order.goods.refresh_ComboGrTovar();
    } else if (state.range(1)) {
        // Client row 0 gets the long name and keeps its second field.
        s.state.ar_sprKl.setRow(0, {longName, s.state.ar_sprKl.at(0)[1]});
    }
    const QString button = goods ? ControlNames::SBFindTov : ControlNames::SBFindKl;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        FindSession find(s.state, s.modules(), button);
        // The window has no parent and is created, shown, filled, painted, given a current row and
        // painted again, all inside the timed span.
        TFFind window(find, nullptr);
        window.resize(450, 720);
        window.show();
        find.finishBuilding();
        find.Find();
        benchmark::DoNotOptimize(window.grab());
        auto *list = window.findChild<QListView *>();
        list->setCurrentIndex(list->model()->index(0, 0));
        benchmark::DoNotOptimize(window.grab());
        state.SetIterationTime(secondsOf(timer));
        // Checked after timing: if the first entry is shorter than the long name, the case meant
        // to be measured did not happen, so the run is skipped.
        if (state.range(1) && find.ar().at(0).size() < longName.size())
            return state.SkipWithError("the long name is not the first entry");
    }
}

// The large goods file's barcodes: an index lookup, found or not, against the text search.
struct Barcodes {
    // Members initialise in declaration order, so lines is read before table is built from it.
    QStringList lines = readLines(QStringLiteral("spr_tov.txt"));
    LineTable table = LineTable(lines); // as the goods reference holds the file
    QString known;
    Barcodes() {
        // Each match overwrites known, so the code of the last line with "BarCode:" is kept.
        // ";BarCode:4601;x" yields "4601".
        for (const QString &line : std::as_const(lines))
            if (line.contains(QStringLiteral("BarCode:")))
                known = line.section(QStringLiteral("BarCode:"), 1).section(QLatin1Char(';'), 0, 0);
    }
};

void barcodeIndexFind(benchmark::State &state) {
    // Each barcode benchmark has its own static, so the goods file is read once per benchmark
    // function.
    static const Barcodes b;
    if (b.known.isEmpty())
        return state.SkipWithError("no barcodes");
    BarcodeIndex index;
    // The index is built outside the loop, so only the lookup is timed.
    index.build(b.table);
    // known 1 looks up a code from the file, and known 0 the fixed literal code.
    const QString code = state.range(0) ? b.known : QStringLiteral("1234567890123");
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(index.find(code));
        state.SetIterationTime(secondsOf(timer));
    }
}

void barcodeTextSearch(benchmark::State &state) {
    static const Barcodes b;
    if (b.known.isEmpty())
        return state.SkipWithError("no barcodes");
    // Joining the lines into one text happens outside the timer.
    const QString text = b.lines.join(QStringLiteral("\r\n"));
    const QString code = state.range(0) ? b.known : QStringLiteral("1234567890123");
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        qsizetype at = text.indexOf(QStringLiteral("BarCode:") + code + QLatin1Char(';'));
        // When "BarCode:" does not match, "BarCode1:" through "BarCode50:" are tried in turn, so a
        // code with no match costs 51 scans of the whole text.
        for (int n = 1; at < 0 && n <= 50; ++n)
            at = text.indexOf(QStringLiteral("BarCode%1:").arg(n) + code + QLatin1Char(';'));
        benchmark::DoNotOptimize(at);
        state.SetIterationTime(secondsOf(timer));
    }
}

void barcodeIndexBuild(benchmark::State &state) {
    static const Barcodes b;
    for (auto _ : state) {
        // The index is created before the timer and destroyed after SetIterationTime, so only
        // build is measured.
        BarcodeIndex index;
        QElapsedTimer timer;
        timer.start();
        index.build(b.table);
        state.SetIterationTime(secondsOf(timer));
    }
}

// The whole scan of a known code: index, goods line, pricing and the row in the list.
void findBarCode(benchmark::State &state) {
    static const Barcodes b;
    Screen s;
    if (!s.load() || b.known.isEmpty())
        return state.SkipWithError("the references did not load");
    BarcodeInput &scanner = s.order.barcode;
    const QString code = state.range(0) ? b.known : QStringLiteral("1234567890123");
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(scanner.FindBarCode(code));
        state.SetIterationTime(secondsOf(timer));
        // Alerts raised by the scan are cleared after timing, so they do not pile up over
        // iterations.
        s.feedback.alerts.clear();
    }
}

void manual(benchmark::internal::Benchmark *b, benchmark::TimeUnit unit) {
    // With manual time, only the values passed to SetIterationTime count, reported in the given
    // unit.
    b->UseManualTime()->Unit(unit);
}
} // namespace

int main(int argc, char **argv) {
    // Offscreen is used only when no platform is set, so windows can be shown and grabbed without
    // a display. An explicit setting wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication must exist before any benchmark creates a widget.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    using benchmark::kMicrosecond;
    using benchmark::kMillisecond;
    manual(benchmark::RegisterBenchmark("Find/goods_100000", findGoods), kMillisecond);
    manual(benchmark::RegisterBenchmark("Find/goods_100000_two_words", findGoodsTwoWords), kMillisecond);
    manual(benchmark::RegisterBenchmark("Find/goods_100000_narrowing", findNarrowing), kMillisecond);
    manual(benchmark::RegisterBenchmark("Find/goods_100000_x_literal", findGoodsLiteral), kMillisecond);
    manual(benchmark::RegisterBenchmark("Find/clients_20000", findClients), kMillisecond);
    manual(benchmark::RegisterBenchmark("Find/clients_20000_x_literal", findClientsLiteral), kMillisecond);
    manual(benchmark::RegisterBenchmark("FindResultsModel/reset_and_paint_100000", modelResetAndPaint),
           kMillisecond);
    // Each Arg is one kind of opening, as listed above opening.
    manual(benchmark::RegisterBenchmark("SBFindClick", opening)
               ->ArgName("all_group_clients_group2000")
               ->Arg(0)
               ->Arg(1)
               ->Arg(2)
               ->Arg(3),
           kMillisecond);
    // Each pair is (goods_clients, long): goods and clients, each with and without the 10 MB name.
    manual(benchmark::RegisterBenchmark("SearchWindow", searchWindow)
               ->ArgNames({"goods_clients", "long"})
               ->Args({0, 0})
               ->Args({0, 1})
               ->Args({1, 0})
               ->Args({1, 1}),
           kMillisecond);
    manual(
        benchmark::RegisterBenchmark("BarcodeIndex/find", barcodeIndexFind)->ArgName("known")->Arg(0)->Arg(1),
        kMicrosecond);
    manual(benchmark::RegisterBenchmark("BarcodeIndex/x_text_search", barcodeTextSearch)
               ->ArgName("known")
               ->Arg(0)
               ->Arg(1),
           kMillisecond);
    manual(benchmark::RegisterBenchmark("BarcodeIndex/build_100000", barcodeIndexBuild), kMillisecond);
    manual(benchmark::RegisterBenchmark("FindBarCode", findBarCode)->ArgName("known")->Arg(0)->Arg(1),
           kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
