#pragma once
// One program per documents folder: two would both write the settings, the outbox and the
// archive, and each could place an order over the other's. The lock is a file in the folder; a
// lock left by a program that was killed is taken over.
#include <QLockFile>
#include <QString>
#include <memory>

class InstanceLock {
public:
    // Takes the lock of folder; false with the agent's message when another program holds it.
    [[nodiscard]] bool acquire(const QString &folder, QString *message);

private:
    std::unique_ptr<QLockFile> lock_;
};
