// The placing stages on the 100,000-line goods file: the stock check's comparison against the
// read-decode-split baseline of the same file, the repeat of a 300-line order, the basket of 300
// short lines and the note dialog with 5,000 presets, each with the dialog form's widget.
#include "bench_data.h"
#include "dialog_form_window.h"
#include "dialog_names.h"
#include "order_screen.h"
#include "paths.h"
#include "stock_shortfall.h"
#include "text_file.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// Both the number of lines spreadLines picks and the number of short lines the stock check must
// report.
constexpr int OrderLines = 300;

struct Office : OrderScreen<QuietFeedback> {
    QTemporaryDir dir;
    QString goodsFile;
    // Parent of the form widget showAndFree builds.
    QWidget window;

    bool load() {
        goodsFile = joinPath(dir.path(), QStringLiteral("spr_tov.txt"));
        // The goods file is copied into the temporary folder so the stock check reads a file of
        // this fixture's own.
        if (!QFile::copy(joinPath(benchDataFolder(false), QStringLiteral("spr_tov.txt")), goodsFile))
            return false;
        const QString clients = joinPath(dir.path(), QStringLiteral("spr_kl.txt"));
        if (!writeTextLines(clients, {QStringLiteral("Бенчмарк|0|17|Опт||")}))
            return false;
        state.PathSaveNowZ = withTrailingSeparator(dir.path());
        refs.clients.KlientZagruzk(clients);
        const bool loaded = refs.goods.TovarZagruzk(goodsFile);
        state.parallelZagruz = false;
        window.resize(600, 960);
        // Loading must succeed and give more than 100,000 entries.
        return loaded && state.ar_sprTov.size() > 100000;
    }

    // The order lines of 300 goods spread over the file.
    QVector<int> spreadLines() const {
        QVector<int> lines;
        // The step spreads 300 picks over the order lines; with 100,500 lines it is 335.
        const int step = state.ar_rez.size() / OrderLines;
        // Index 0 is never picked, and picking stops at 300 lines.
        for (int i = 1; i < state.ar_rez.size() && lines.size() < OrderLines; i += step) {
            // Lines with no code are skipped; the skip moves i, so later picks shift by the same
            // amount.
            while (i < state.ar_rez.size() && state.ar_rez[i].code.isEmpty())
                ++i;
            // The skip can run past the end, hence the second bound check.
            if (i < state.ar_rez.size())
                lines << i;
        }
        return lines;
    }
    void clearOrder() {
        // Empties every quantity and clears the client lock and start time, so each repeat fills
        // an empty order.
        for (OrderLine &line : state.ar_rez)
            line.quantity.clear();
        state.comboKlient_Enabled = false;
        state.zTimeStart.clear();
    }
    // Shows the open form as the main window does, and takes it down again.
    void showAndFree() {
        // The form the last dialog call opened.
        UniForm *form = stages.dialogs.FUni();
        auto widget = std::make_unique<TFUni>(stages.dialogs, *form, &window);
        widget->show();
        // Processing events lets the widget lay out and paint as it would on screen.
        QCoreApplication::processEvents();
        // The widget is destroyed before freeNow releases the form it was built on.
        widget.reset();
        stages.dialogs.freeNow();
    }
};

double msSince(const QElapsedTimer &timer) {
    // Elapsed nanoseconds as fractional milliseconds.
    return timer.nsecsElapsed() / 1e6;
}

void stockComparison(benchmark::State &state) {
    Office o;
    if (!o.load())
        return state.SkipWithError("the references did not load");
    // A quantity of 999999 on each of the 300 picked lines, so every one of them should come out
    // short.
    for (const int j : o.spreadLines())
        o.state.ar_rez[j].quantity = QStringLiteral("999999");
    // The baseline keeps the fastest run, starting above any real value so the first run replaces
    // it.
    double baseline = 1e9;
    double check = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(baselineLines(o.goodsFile));
        baseline = qMin(baseline, msSince(t));
        t.restart();
        // Only this comparison is reported as the iteration time; the baseline read above is not.
        const StockComparison result = compareStockFile(o.goodsFile, o.state.ar_rez);
        const double ms = msSince(t);
        check += ms;
        // The shortfall text has one newline per short line, so exactly 300 are expected.
        if (!result.read || result.shortfall.count(QLatin1Char('\n')) != OrderLines)
            return state.SkipWithError("the comparison did not find every short line");
        state.SetIterationTime(ms / 1000);
    }
    state.counters["baseline_ms"] = baseline;
    // Mean comparison time over the fastest baseline: 600 ms over 3 iterations against a 50 ms
    // baseline gives 4.0.
    state.counters["x_baseline"] = check / state.iterations() / baseline;
}

void repeatOrder(benchmark::State &state) {
    Office o;
    if (!o.load())
        return state.SkipWithError("the references did not load");
    // Head line for client 17, then one line of quantity 10 per picked good.
    QStringList text{QStringLiteral("@17;авто|")};
    for (const int j : o.spreadLines())
        text << o.state.ar_rez[j].code + QStringLiteral(";10;2;");
    for (auto _ : state) {
        o.clearOrder();
        // A history form with one record holding the whole order text, and its single item
        // selected, as when a past order is chosen.
        UniForm &form = o.stages.dialogs.create();
        form.VidForm = UniModes::History;
        form.ar_Uni = {{QStringLiteral("a"), text.join(QStringLiteral("\r\n")), QString()}};
        form.ListViewAll.setItems({{QStringLiteral("a"), QString(), {}, false}});
        form.ListViewAll.setSelected(0);
        QElapsedTimer t;
        t.start();
        // Only the OK press, which fills the order from the record, is timed.
        o.stages.dialogs.ButtonOkClick();
        state.SetIterationTime(msSince(t) / 1000);
        // The form is disposed of after timing.
        o.stages.disposal.TimerNILFormTimer();
        // Exactly one alert, carrying the success text, must come from each repeat; the list is
        // cleared for the next.
        if (o.feedback.alerts.size() != 1 || !o.feedback.alerts.first().contains(QStringLiteral("успешно")))
            return state.SkipWithError("the order was not filled");
        o.feedback.alerts.clear();
    }
}

void basket(benchmark::State &state) {
    Office o;
    if (!o.load())
        return state.SkipWithError("the references did not load");
    QString shortfall;
    for (const int j : o.spreadLines()) {
        OrderLine &line = o.state.ar_rez[j];
        line.quantity = QStringLiteral("5");
        line.name = QStringLiteral("Товар ") + line.code;
        // Each short line reads "code|5|1", matching the quantity 5 set on the order line.
        shortfall += line.code + QStringLiteral("|5|1\r\n");
    }
    o.state.ButtOKTagString = shortfall;
    o.state.comboKlient_Enabled = true;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // The time covers building the basket, showing it and taking it down.
        o.stages.dialogs.ButtonViewDocClick();
        o.showAndFree();
        state.SetIterationTime(msSince(t) / 1000);
    }
}

void noteDialog(benchmark::State &state) {
    Office o;
    if (!o.load())
        return state.SkipWithError("the references did not load");
    QStringList presets;
    // 7919 shares no factor with 5000, so the presets carry every number from 0 to 4999 once,
    // scrambled: i = 1 gives 2919, i = 2 gives 838.
    for (int i = 0; i < 5000; ++i)
        presets << QStringLiteral("Примечание номер %1: доставить до обеда").arg((i * 7919) % 5000);
    // The note dialog reads its presets from this file in the working folder.
    if (!writeTextLines(o.state.PathSaveNowZ + QStringLiteral("DopolnKL.txt"), presets))
        return state.SkipWithError("the presets were not written");
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        o.stages.dialogs.DialogPrimZakaz();
        o.showAndFree();
        state.SetIterationTime(msSince(t) / 1000);
    }
}
} // namespace

int main(int argc, char **argv) {
    // Runs without a display by default; a platform already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application exists before any widget is created.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // With manual time, the reported time is only what SetIterationTime receives.
    benchmark::RegisterBenchmark("StockCheck/300_of_100000_goods", stockComparison)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RepeatOrder/300_lines_of_100000", repeatOrder)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Basket/300_short_lines_of_100000", basket)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("NoteDialog/5000_presets", noteDialog)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
