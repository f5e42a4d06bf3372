#include "off_thread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

void runOffUiThread(const std::function<void()> &work) {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    QFuture<void> future = QtConcurrent::run(QThreadPool::globalInstance(), work);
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
