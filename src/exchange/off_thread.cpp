#include "off_thread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {
bool onUiThread() {
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
} // namespace

void runOffUiThread(const std::function<void()> &work) {
    if (!onUiThread()) {
        work();
        return;
    }
    awaitOffUiThread(startOffUiThread(work));
}

QFuture<void> startOffUiThread(const std::function<void()> &work) {
    return QtConcurrent::run(QThreadPool::globalInstance(), work);
}

void awaitOffUiThread(QFuture<void> future) {
    if (!onUiThread()) {
        future.waitForFinished();
        return;
    }
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
    // The loop also ends when the application quits; the work must still finish before the
    // caller's data it refers to goes away.
    future.waitForFinished();
}
