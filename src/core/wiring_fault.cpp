/*
 * Logs each distinct fault or not-built text once per run, keyed on the full text in a
 * mutex-guarded set. Faults also go to a handler that is held atomically and swapped by
 * setWiringFaultHandler.
 */
#include "wiring_fault.h"

#include <QMutex>
#include <QSet>
#include <atomic>

namespace {
std::atomic<WiringFaultHandler> handler{nullptr};

// A fault inside a loop would otherwise fill the log with the same line.
void logOnce(LogCategory category, const QString &text) {
    static QMutex mutex;
    static QSet<QString> logged;
    {
        const QMutexLocker lock(&mutex);
        if (logged.contains(text))
            return;
        logged.insert(text);
    }
    qCWarning(category).noquote() << text;
}
} // namespace

void reportWiringFault(LogCategory category, const QString &fault) {
    logOnce(category, fault);
    // The handler gets every occurrence, including those whose log line was already skipped.
    if (const WiringFaultHandler h = handler.load())
        h(fault);
}

void reportNotBuiltYet(LogCategory category, const QString &what) {
    logOnce(category, what + QStringLiteral(": not built yet"));
}

WiringFaultHandler setWiringFaultHandler(WiringFaultHandler h) {
    return handler.exchange(h);
}
