#include "disposal_queue.h"

#include "dialog_names.h"

DisposalQueue::DisposalQueue() {
    timer_.setObjectName(DialogNames::TimerNILForm);
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, &DisposalQueue::TimerNILFormTimer);
}

void DisposalQueue::registerToken(const QString &token, std::function<void()> dispose) {
    disposals_.append({token, std::move(dispose)});
}

void DisposalQueue::append(const QString &token) {
    tag_ += token;
    timer_.start();
}

void DisposalQueue::TimerNILFormTimer() {
    timer_.stop();
    for (const auto &disposal : disposals_) {
        if (!tag_.contains(disposal.first))
            continue;
        // Removed first: a disposal that resumes the order flow may close another window, whose
        // token must stay for the next tick.
        tag_.remove(disposal.first);
        disposal.second();
    }
    // A token nobody disposes of would keep the timer ticking for nothing.
    for (const auto &disposal : disposals_)
        if (tag_.contains(disposal.first)) {
            timer_.start();
            return;
        }
    tag_.clear();
}
