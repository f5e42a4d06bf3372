/*
 * Opens queued message boxes one at a time. post enqueues a box, and showNext opens nothing while
 * one is open. Each box's finished handler clears open_, runs closed, then opens the next box.
 */
#include "message_box_queue.h"

#include <QEventLoop>
#include <QMessageBox>

MessageBoxQueue::MessageBoxQueue(QWidget *window) : QObject(window), window_(window) {}

void MessageBoxQueue::post(Make make, Closed closed) {
    waiting_.enqueue({std::move(make), std::move(closed)});
    showNext();
}

void MessageBoxQueue::showNext() {
    if (open_ || waiting_.isEmpty())
        return;
    const Entry entry = waiting_.dequeue();
    QMessageBox *box = entry.make(window_);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    open_ = box;
    connect(box, &QMessageBox::finished, this, [this, box, closed = entry.closed] {
        open_ = nullptr;
        if (closed)
            closed(box);
        // The next box opens before the idle check, so a box posted from closed holds allClosed
        // back.
        showNext();
        if (isIdle())
            emit allClosed();
    });
    box->open();
}

void MessageBoxQueue::waitUntilAllClosed() {
    if (isIdle())
        return;
    QEventLoop loop;
    connect(this, &MessageBoxQueue::allClosed, &loop, &QEventLoop::quit);
    // A nested event loop keeps events flowing until allClosed quits it.
    loop.exec();
}
