// The program's own lists read on the screen's thread, grown or damaged: adding a payment to the
// list of unsent payments "neotprav.txt" at a synchronisation, and bringing back the order draft
// when the references of its company have loaded, each on files from a megabyte to a hundred. The
// time of one call is how long the screen stands still for it.
#include "atomic_write.h"
#include "bench_data.h"
#include "codepage.h"
#include "order_screen.h"
#include "paths.h"
#include "text_file.h"
#include "unsent_payments.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Lines of the given kind until the bytes reach kilobytes.
QByteArray linesOf(qint64 kilobytes, const std::function<QByteArray(int)> &line) {
    QByteArray bytes;
    bytes.reserve(kilobytes << 10);
    for (int i = 0; bytes.size() < (kilobytes << 10); ++i)
        bytes += line(i) + "\r\n";
    return bytes;
}

void unsentListAdd(benchmark::State &state) {
    QTemporaryDir dir;
    const QByteArray list = linesOf(
        state.range(0), [](int i) -> QByteArray { return "K12" + QByteArray::number(1000000 + i) + ".001"; });
    if (!writeFileAtomic(unsentPaymentsPath(dir.path()), list))
        return state.SkipWithError("the list was not written");
    int added = 0;
    for (auto _ : state) {
        QString error;
        const bool ok = addUnsentPayments(
            dir.path(), {QStringLiteral("K1219%1.001").arg(++added, 6, 10, QLatin1Char('0'))}, &error);
        benchmark::DoNotOptimize(ok);
    }
}

struct Keeper : OrderScreen<QuietFeedback> {
    QTemporaryDir dir;
    QString connection = QStringLiteral("Бенч");

    bool load() {
        qputenv("KAVRIO_DOCUMENTS", dir.path().toUtf8());
        const QString goods = joinPath(benchDataFolder(false), QStringLiteral("spr_tov.txt"));
        const QString clients = joinPath(dir.path(), QStringLiteral("spr_kl.txt"));
        if (!writeTextLines(clients, {QStringLiteral("Бенчмарк|0|17|Опт||")}))
            return false;
        state.PathSaveNowZ = withTrailingSeparator(dir.path());
        state.pReservMail = QStringLiteral("reservMail") + pathSeparator() + QStringLiteral("2021");
        state.KodFileEx = QStringLiteral("001");
        state.CurrSelUrConfigName = connection;
        refs.clients.KlientZagruzk(clients);
        const bool loaded = refs.goods.TovarZagruzk(goods);
        state.parallelZagruz = false;
        return loaded && QDir().mkpath(orderDraftFolder());
    }

    // A draft of the goods of the references, over and over, up to the size asked for.
    QByteArray draft(qint64 megabytes) const {
        QStringList codes;
        for (const OrderLine &line : state.ar_rez)
            if (!line.code.isEmpty())
                codes << line.code;
        OrderDraft head;
        head.connection = connection;
        head.client = QStringLiteral("17");
        QByteArray bytes;
        for (const QString &line : orderDraftText(head))
            bytes += toCp1251(line) + "\r\n";
        return bytes + linesOf(megabytes << 10, [&codes](int i) -> QByteArray {
                   return codes.at(i % codes.size()).toLatin1() + ";10;1;";
               });
    }
};

void draftBringBack(benchmark::State &state) {
    Keeper k;
    if (!k.load())
        return state.SkipWithError("the references did not load");
    const QByteArray draft = k.draft(state.range(0));
    const QString path = orderDraftPath(k.connection);
    for (auto _ : state) {
        state.PauseTiming();
        k.order.session.initNewZaiavk();
        const bool written = writeFileAtomic(path, draft);
        state.ResumeTiming();
        if (!written)
            return state.SkipWithError("the draft was not written");
        benchmark::DoNotOptimize(k.order.keeper.bringBack());
    }
}

} // namespace

BENCHMARK(unsentListAdd)
    ->Name("UnsentPayments/add_one/kilobytes")
    ->Arg(512)
    ->Arg(100 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(draftBringBack)
    ->Name("OrderDraft/bring_back/megabytes")
    ->Arg(1)
    ->Arg(4)
    ->Arg(15)
    ->Arg(100)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
