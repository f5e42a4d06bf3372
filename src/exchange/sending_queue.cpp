/*
 * Hands out document names under one mutex, names given back before untaken ones; after stop, take
 * yields nothing and left reports zero.
 */
#include "sending_queue.h"

#include <QMutexLocker>

std::optional<QString> SendingQueue::take() {
    const QMutexLocker lock(&mutex_);
    if (stopped_)
        return std::nullopt;
    if (!handedBack_.isEmpty())
        return handedBack_.takeFirst();
    if (next_ >= names_.size())
        return std::nullopt;
    return names_.at(next_++);
}

void SendingQueue::giveBack(const QString &name) {
    const QMutexLocker lock(&mutex_);
    handedBack_ << name;
}

void SendingQueue::stop() {
    const QMutexLocker lock(&mutex_);
    stopped_ = true;
}

qsizetype SendingQueue::left() {
    const QMutexLocker lock(&mutex_);
    // For example, 5 names with 2 taken and 1 handed back leave 1 + 5 - 2 = 4.
    return stopped_ ? 0 : handedBack_.size() + names_.size() - next_;
}
