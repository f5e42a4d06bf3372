// The payment tab of a client with 2,000 open documents, the archive holding 12,000 payment files
// of which 300 are today's payments of that client: choosing the client (which corrects the
// documents by today's payments), checking one document, opening the list. Choosing the client
// reports the bare listing of the archive measured in the same iterations (listing_ms).
#include "bench_data.h"
#include "clock.h"
#include "codepage.h"
#include "date_stamp.h"
#include "paths.h"
#include "payment_screen.h"
#include "text_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// A fixed moment for the whole fixture: prepare installs it as the clock, so the year folder, the
// stamps of today's payments and the screen's idea of today all come from this one value.
const QDateTime Now(QDate(2026, 12, 20), QTime(18, 0, 0));
constexpr int Documents = 2000;
constexpr int ArchiveFiles = 12000;
// The other 11,700 archive files are all dated before this day.
constexpr int TodaysPayments = 300;

// Document numbers run from 100000 for i = 0 to 101999 for i = 1999, so every document has a
// distinct six-digit number.
QString documentNumber(int i) {
    return QString::number(100000 + i);
}

// A payment screen over its own temporary folder; archive is the absolute path of the year folder
// that holds the payment files.
struct Cashier : PaymentScreen<QuietFeedback> {
    QTemporaryDir dir;
    QString archive;

    bool put(const QString &path, const QStringList &lines) {
        // Set up as plain files: the benchmark measures the reading, not 12,000 synced writes.
        QFile f(path);
        // Lines are joined with CRLF, a CRLF also ends the last line, and the text is encoded with
        // toCp1251.
        const QByteArray bytes = toCp1251(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        // False when the file cannot be opened or fewer bytes are written than encoded.
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    bool prepare() {
        // The clock is set before anything reads it, so yearFolder and documentStamp below see the
        // same date as the screen.
        setClockForTests([] { return Now; });
        state.PathSaveNowZ = withTrailingSeparator(dir.path());
        state.pReservMail = yearFolder(Now.date());
        state.KodFileEx = QStringLiteral("001");
        archive = joinPath(dir.path(), state.pReservMail);
        if (!QDir().mkpath(archive))
            return false;
        // The debt field starts with "-1;" and then holds one entry per document; for i = 0 the
        // entry is "100000 01.11.2026 -1000,5;".
        QString debt = QStringLiteral("-1;");
        for (int i = 0; i < Documents; ++i)
            debt += documentNumber(i) + QStringLiteral(" 01.11.2026 -") + QString::number(1000 + i) +
                    QStringLiteral(",5;");
        const QString clients = joinPath(dir.path(), QStringLiteral("spr_kl.txt"));
        // One client whose second '|' field is the whole debt list and whose third is code 17, the
        // code the payment files name.
        if (!writeTextLines(clients, {QStringLiteral("Бенчмарк|") + debt + QStringLiteral("|17|||")}))
            return false;
        // The head line of every payment file names client 17.
        const QString payment = QStringLiteral("@17;авто;");
        // Today's payments cover part of every seventh document; the rest are of earlier days.
        for (int i = 0; i < TodaysPayments; ++i) {
            // Payments are i seconds after 08:00 today, so no two of them share a time.
            const QDateTime at = QDateTime(Now.date(), QTime(8, 0, 0)).addSecs(i);
            // Document i*7 % 2000 runs 100000, 100007, … up to 101995 at i = 285, then wraps to
            // 100002 at i = 286.
            if (!put(joinPath(archive, QStringLiteral("K") + documentStamp(at) + QStringLiteral(".001")),
                     {payment, QStringLiteral("100"), documentNumber(i * 7 % Documents),
                      QStringLiteral("01.11.2026")}))
                return false;
        }
        for (int i = 0; i < ArchiveFiles - TodaysPayments; ++i) {
            // Files are 97 seconds apart from 1 December; the last, i = 11,699, falls about 13
            // days later, well before the 20th.
            const QDateTime at = QDateTime(QDate(2026, 12, 1), QTime(8, 0, 0)).addSecs(i * 97);
            // If the spacing ever carried a stamp into today, it would add payments of today, so
            // preparing fails instead.
            if (at.date() >= Now.date())
                return false;
            if (!put(joinPath(archive, QStringLiteral("K") + documentStamp(at) + QStringLiteral(".001")),
                     {payment, QStringLiteral("100"), documentNumber(i % Documents),
                      QStringLiteral("01.11.2026")}))
                return false;
        }
        refs.clients.KlientZagruzk(clients);
        // Selecting the only client fills the document box, which the check below counts.
        state.ComboMoney_klient.setCurrentIndex(0);
        // Exactly 12,000 files means no two stamps produced the same name; the document box holds
        // one item more than there are documents.
        return QDir(archive).entryList(QDir::Files).size() == ArchiveFiles &&
               state.ComboPrivMoney.count() == Documents + 1;
    }
};

// Prepared once for the three benchmarks; nullptr when the archive could not be written.
Cashier *cashier() {
    // A function-local static is built once, on first call, and is then shared by all three
    // benchmarks, so selections one leaves behind stay for the next.
    static const std::unique_ptr<Cashier> c = [] {
        auto made = std::make_unique<Cashier>();
        // When preparing fails the fixture is dropped, its temporary folder with it, and every
        // benchmark then skips.
        return made->prepare() ? std::move(made) : nullptr;
    }();
    return c.get();
}

void chooseClient(benchmark::State &state) {
    if (!cashier())
        return state.SkipWithError("the archive could not be prepared");
    Cashier &c = *cashier();
    qint64 listingNs = 0;
    for (auto _ : state) {
        // Only this call is timed; it rereads the client's documents and corrects them by today's
        // payments in the archive.
        c.binding.ComboMoney_klientChange();
        state.PauseTiming();
        QElapsedTimer listing;
        listing.start();
        // The listing runs with timing paused, so it is measured but never enters the reported
        // time.
        benchmark::DoNotOptimize(QDir(c.archive).entryList(QDir::Files));
        listingNs += listing.nsecsElapsed();
        state.ResumeTiming();
    }
    // After the loop, the box must still offer every document.
    if (c.state.ComboPrivMoney.count() != Documents + 1)
        state.SkipWithError("the documents were not offered");
    // Average listing time per iteration: 30,000,000 ns over 3 iterations gives 10 ms.
    state.counters["listing_ms"] = benchmark::Counter(double(listingNs) / 1e6 / double(state.iterations()));
}

void checkOneDocument(benchmark::State &state) {
    if (!cashier())
        return state.SkipWithError("the archive could not be prepared");
    Cashier &c = *cashier();
    // The client is chosen once before the loop, so iterations time only the check.
    c.binding.ComboMoney_klientChange();
    int item = 1;
    for (auto _ : state) {
        // Open, select and close: the same order of events a user causes when picking from the
        // box.
        c.binding.ComboPrivMoneyPopup();
        c.state.ComboPrivMoney.setCurrentIndex(item);
        c.binding.ComboPrivMoneyClosePopup();
        // Indexes cycle through 1 to 2000: at 2000, 2000 % 2000 + 1 gives 1, so index 0 is never
        // chosen.
        item = item % Documents + 1;
    }
}

void openTheList(benchmark::State &state) {
    if (!cashier())
        return state.SkipWithError("the archive could not be prepared");
    Cashier &c = *cashier();
    c.binding.ComboMoney_klientChange();
    // Indexes 1, 500 and 1999 are selected in turn before timing, leaving 1999 current.
    for (int item : {1, 500, 1999})
        c.state.ComboPrivMoney.setCurrentIndex(item);
    // Only opening the list is timed.
    for (auto _ : state)
        c.binding.ComboPrivMoneyPopup();
}
} // namespace

// The three benchmarks run in the order registered and share the one prepared cashier.
BENCHMARK(chooseClient)->Unit(benchmark::kMillisecond);
BENCHMARK(checkOneDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(openTheList)->Unit(benchmark::kMillisecond);
