#pragma once
// A job the agent may ask for again while it runs (the screen breathes inside it, so a second tap
// arrives): the request that comes meanwhile is not run inside the running one but once more right
// after it, and the running one can see it is outdated, so only the latest is ever shown.
#include <QScopedValueRollback>

class LatestRequest {
public:
    template <typename Job> void run(Job &&job) {
        if (running_) {
            askedAgain_ = true;
            return;
        }
        const QScopedValueRollback<bool> busy(running_, true);
        do {
            askedAgain_ = false;
            job();
        } while (askedAgain_);
    }
    // True once the running job was asked for again.
    bool askedAgain() const { return askedAgain_; }

private:
    bool running_ = false;
    bool askedAgain_ = false;
};
