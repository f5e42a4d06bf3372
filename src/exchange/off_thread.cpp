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
    awaitOffUiThread(startOffUiThread(work));
}

QFuture<void> startOffUiThread(const std::function<void()> &work) {
    return QtConcurrent::run(QThreadPool::globalInstance(), work);
}

void awaitOffUiThread(QFuture<void> future) {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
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
