/*
 * Supports benchmarks that time how long the window stays unresponsive. measure runs an action
 * inside a local event loop driven by a 1 ms timer. It records the longest gap between beats as
 * the worst stall, and the moment a done test first holds. Stalls gathers those results across
 * iterations and reports them as counters. Installation writes the settings and copies the
 * references into a working folder. startWindow, openOrder and orderWindow then bring a Tmain up
 * to an order with rows.
 */
#include "gaps_support.h"

#include "bench_data.h"
#include "control_names.h"
#include "goods_list_model.h"
#include "main_window.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <algorithm>

PaintCounter::PaintCounter(QWidget *watched) : watched_(watched) {
    watched->installEventFilter(this);
}

// Returning false lets every event, paint included, reach the widget.
bool PaintCounter::eventFilter(QObject *o, QEvent *e) {
    if (o == watched_ && e->type() == QEvent::Paint)
        ++count;
    return false;
}

Stall measure(const std::function<void()> &action, const std::function<bool(double)> &done, int settleMs,
              int timeoutMs) {
    Stall result;
    QElapsedTimer clock;
    clock.start();
    qint64 started = -1;
    qint64 last = 0;
    qint64 doneAt = -1;
    QEventLoop loop;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(1);
    // Each beat measures the gap since the previous one. Beats at 1, 2 and 50 ms give a worst of
    // 48 ms at 2 ms. The loop quits settleMs after done first holds, with finished set, or after
    // timeoutMs without it.
    auto note = [&] {
        const qint64 now = clock.nsecsElapsed();
        if (started < 0)
            return;
        if (now - last > qint64(result.worstMs * 1e6)) {
            result.worstMs = double(now - last) / 1e6;
            result.atMs = double(last - started) / 1e6;
        }
        last = now;
        if (doneAt < 0 && done(double(now - started) / 1e6)) {
            doneAt = now;
            result.untilMs = double(now - started) / 1e6;
        }
        if (doneAt >= 0 && now - doneAt >= qint64(settleMs) * 1000000) {
            result.finished = true;
            loop.quit();
        }
        if (now - started > qint64(timeoutMs) * 1000000)
            loop.quit();
    };
    QObject::connect(&beat, &QTimer::timeout, &loop, note);
    // The action starts only once loop.exec runs. Its own blocking time appears as the gap that
    // the note right after it records.
    QTimer::singleShot(0, &loop, [&] {
        beat.start();
        started = last = clock.nsecsElapsed();
        action();
        note();
    });
    loop.exec();
    beat.stop();
    return result;
}

void settle(int ms) {
    // done holds at the first note, so this just processes events for ms milliseconds.
    measure([] {}, [] { return true; }, ms);
}

bool Installation::write(const QString &dataFolder, int ftpPort) {
    QStringList office;
    // The FTP lines are written only for a positive port.
    if (ftpPort > 0)
        office << QStringLiteral("Адрес FTP=127.0.0.1:%1").arg(ftpPort)
               << QStringLiteral("Login FTP=") + OfficeLogin::user
               << QStringLiteral("Passw FTP=") + OfficeLogin::password << QStringLiteral("Upload FTP=upload")
               << QStringLiteral("DownLoad FTP=download") << QStringLiteral("Принимать ZIP файлы=Да");
    return writeBenchSettings(docs.path(), dataFolder, {}, office);
}

bool Installation::ownFolder() {
    if (!QDir().mkpath(work))
        return false;
    // QFile::copy fails when the target exists, so a second call on the same folder returns false.
    for (const QString &name :
         {QStringLiteral("spr_kl.txt"), QStringLiteral("spr_tov.txt"), QStringLiteral("spr_nast.txt")})
        if (!QFile::copy(joinPath(benchDataFolder(false), name), joinPath(work, name)))
            return false;
    return true;
}

std::unique_ptr<Tmain> startWindow() {
    auto w = std::make_unique<Tmain>();
    w->resize(600, 960);
    w->show();
    settle(200);
    w->jobs().drain();
    return w;
}

bool onOrderTab(Tmain &w) {
    const QWidget *page = w.tabs()->currentWidget();
    return page && page->objectName() == ControlNames::TabZaiav;
}

bool openOrder(Tmain &w) {
    w.selectTab(ControlNames::TabZaiav);
    w.jobs().drain();
    // At least two clients are needed, because the second entry is chosen. Success also needs rows
    // in the order model after 300 ms.
    if (!w.state().allZagruz || w.state().ComboKlients.count() < 2)
        return false;
    w.state().ComboKlients.setCurrentIndex(1);
    settle(300);
    return w.order().model.count() > 0;
}

std::unique_ptr<Tmain> orderWindow(benchmark::State &state, Installation &inst, const QString &dataFolder) {
    if (!inst.write(dataFolder)) {
        state.SkipWithError("the settings were not written");
        return nullptr;
    }
    std::unique_ptr<Tmain> w = startWindow();
    if (!openOrder(*w)) {
        state.SkipWithError("the order tab did not open");
        return nullptr;
    }
    return w;
}

bool Stalls::take(benchmark::State &state, const Stall &s, const char *what) {
    if (!s.finished) {
        state.SkipWithError(what);
        return false;
    }
    // An unfinished measure skips the benchmark. Otherwise the time until done is the iteration
    // time, in seconds.
    state.SetIterationTime(s.untilMs / 1000);
    all << s;
    return true;
}

void Stalls::report(benchmark::State &state) const {
    if (all.isEmpty())
        return;
    QVector<double> worst;
    const Stall *longest = &all.first();
    for (const Stall &s : all) {
        worst << s.worstMs;
        if (s.worstMs > longest->worstMs)
            longest = &s;
    }
    // Reports the median worst stall, the largest, and when the largest began.
    state.counters["worst_stall_ms"] = median(worst);
    state.counters["worst_stall_max_ms"] = longest->worstMs;
    state.counters["stall_at_ms"] = longest->atMs;
}

// Sorts its own copy. For an even count it returns the upper middle: {1, 2, 3, 4} gives 3.
double median(QVector<double> values) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

void manual(benchmark::internal::Benchmark *b, int iterations) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
}
