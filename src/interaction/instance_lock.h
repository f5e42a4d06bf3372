#pragma once
// One program per documents folder: two would both write the settings, the outbox and the
// archive, and each could place an order over the other's. The lock is the system's own lock on
// the open file "kavrio.lock" in the folder, so it ends with the program however that ends
// (killed, crashed, power cut) and a lock left behind by a dead program is simply taken. What the
// file says never counts: damage or an old version's text in it must not keep the agent out. The
// program's pid and host name are written into it only for people who look.
#include <QString>
#include <QtGlobal>

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Takes the lock of folder; false with the agent's message when another program holds it or
    // the lock file cannot be opened. A lock held before is let go first.
    [[nodiscard]] bool acquire(const QString &folder, QString *message);

private:
    void release();

    // The open lock file: a descriptor, or a HANDLE on Windows; -1 while nothing is held (which is
    // also INVALID_HANDLE_VALUE there).
    qintptr handle_ = -1;
};
