// Placing an order of 200 lines with the local stock update of the 100,000-line goods file: the
// whole RecOK, and the goods-file rewrite inside it on its own.
#include "bench_data.h"
#include "order_screen.h"
#include "paths.h"
#include "text_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The goods file is copied into the temporary folder, so RecOK and the rewrite change only the
// copy.
struct Office : OrderScreen<QuietFeedback> {
    QTemporaryDir dir;
    QString goodsFile;

    // Returns true only if the copy and the client file are written, the goods load, and more than
    // 100,000 goods lines are present.
    bool load() {
        const QString source = benchDataFolder(false);
        goodsFile = joinPath(dir.path(), QStringLiteral("spr_tov.txt"));
        if (!QFile::copy(joinPath(source, QStringLiteral("spr_tov.txt")), goodsFile))
            return false;
        const QString clients = joinPath(dir.path(), QStringLiteral("spr_kl.txt"));
        if (!writeTextLines(clients, {QStringLiteral("Бенчмарк|0|17|Опт||")}))
            return false;
        state.PathSaveNowZ = withTrailingSeparator(dir.path());
        // A path relative to the temporary folder; clearOutbox joins it onto dir.path().
        state.pReservMail = QStringLiteral("reservMail") + pathSeparator() + QStringLiteral("2021");
        state.KodFileEx = QStringLiteral("001");
        state.otpravkaFTP = true;
        state.NotAutoOtprav = true;
        state.OstControl = true;
        refs.clients.KlientZagruzk(clients);
        const bool loaded = refs.goods.TovarZagruzk(goodsFile);
        state.parallelZagruz = false;
        return loaded && state.ar_sprTov.size() > 100000;
    }

    // 200 goods spread over the file, one piece each.
    void fillOrder() {
        // E.g. 100,001 lines give a step of 500. Lines with an empty code are skipped forward, so
        // fewer than 200 lines may be filled if the end is reached.
        const int step = state.ar_rez.size() / 200;
        int filled = 0;
        for (int i = 1; i < state.ar_rez.size() && filled < 200; i += step) {
            while (i < state.ar_rez.size() && state.ar_rez[i].code.isEmpty())
                ++i;
            if (i >= state.ar_rez.size())
                break;
            state.ar_rez[i].quantity = QStringLiteral("1");
            ++filled;
        }
        state.comboKlient_Enabled = true;
        state.zTimeStart = QStringLiteral("20.12.2021 14:28:51");
    }

    // The outbox and the archive copies: the next order may fall in the same second.
    void clearOutbox() {
        // Deletes the *.001 files, matching KodFileEx "001", from the outbox and from its archive
        // folder.
        for (const QString &folder : {dir.path(), joinPath(dir.path(), state.pReservMail)})
            for (const QString &name : QDir(folder).entryList({QStringLiteral("*.001")}, QDir::Files))
                QFile::remove(joinPath(folder, name));
    }
};

void recOk(benchmark::State &state) {
    Office o;
    if (!o.load())
        return state.SkipWithError("the references did not load");
    for (auto _ : state) {
        // Clearing and refilling are untimed, so each timed iteration covers only RecOK.
        state.PauseTiming();
        o.clearOutbox();
        o.fillOrder();
        state.ResumeTiming();
        o.writer.RecOK();
    }
    // The first alert raised by the feedback is reported as the error.
    if (!o.feedback.alerts.isEmpty())
        state.SkipWithError(qPrintable(o.feedback.alerts.first()));
}

void goodsFileRewrite(benchmark::State &state) {
    Office o;
    if (!o.load())
        return state.SkipWithError("the references did not load");
    for (auto _ : state) {
        state.PauseTiming();
        o.fillOrder();
        state.ResumeTiming();
        // Only the rewrite is timed; the order is refilled untimed before each call.
        if (!o.order.session.RefreshOstTovarTFromAr_Rez())
            return state.SkipWithError("the goods file was not written");
    }
}

} // namespace

// Real time is used because the work is mostly file writing, which CPU time would not count.
BENCHMARK(recOk)->Name("RecOK/200_lines_100000_goods")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(goodsFileRewrite)
    ->Name("RefreshOstTovarTFromAr_Rez/200_lines_100000_goods")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
