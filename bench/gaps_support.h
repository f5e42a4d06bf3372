#pragma once
// What the programs that watch the screen's stalls share: a 1 ms heartbeat on the screen's thread
// that notes the longest interval between its firings while an action runs, the median of those
// over the iterations, and the real main window on the large references.
#include "paths.h"

#include <QObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QVector>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

class QWidget;
class Tmain;

// The account of the local FTP office.
namespace OfficeLogin {
inline const QString user = QStringLiteral("agent");
inline const QString password = QStringLiteral("secret");
} // namespace OfficeLogin

// Counts the paints of one widget, so an action can wait for its window's first picture.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *watched);
    int count = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QPointer<QWidget> watched_;
};

struct Stall {
    double worstMs = 0;
    double atMs = 0;    // how far into the action the longest stall began
    double untilMs = 0; // from the start to the action's end, without the moment after
    bool finished = false;
};

// Runs an action from inside the event loop and watches a 1 ms heartbeat until done() holds and
// settleMs more have passed. Events the action lets in itself (a nested loop, processEvents) fire
// the heartbeat too: for the agent the screen is alive then. done() is given the milliseconds
// since the action's start.
Stall measure(const std::function<void()> &action, const std::function<bool(double sinceStartMs)> &done,
              int settleMs, int timeoutMs = 120000);
inline Stall measure(const std::function<void()> &action, const std::function<bool()> &done, int settleMs,
                     int timeoutMs = 120000) {
    return measure(
        action, [done](double) { return done(); }, settleMs, timeoutMs);
}

// Lets the window settle after a step that is not measured.
void settle(int ms);

// A documents folder on the large set; with an office, the connection reaches it.
struct Installation {
    QTemporaryDir docs;
    QString work = joinPath(docs.path(), QStringLiteral("work"));

    bool write(const QString &dataFolder, int ftpPort = 0);
    // The large references copied into the connection's own folder, which then takes documents.
    bool ownFolder();
};

std::unique_ptr<Tmain> startWindow();
bool onOrderTab(Tmain &w);
// The order tab open with the references loaded and the second client chosen, its goods shown.
bool openOrder(Tmain &w);
// The window on the installation with the order tab open; null once the benchmark was told why not.
std::unique_ptr<Tmain> orderWindow(benchmark::State &state, Installation &inst, const QString &dataFolder);

// The longest stall of every iteration; the iteration's time is the action's.
struct Stalls {
    QVector<Stall> all;

    bool take(benchmark::State &state, const Stall &s, const char *what);
    void report(benchmark::State &state) const;
};

// The median of some figures of the iterations.
double median(QVector<double> values);

void manual(benchmark::internal::Benchmark *b, int iterations);
