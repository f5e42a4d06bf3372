#include "instance_lock.h"

#include "paths.h"

#include <QDir>

bool InstanceLock::acquire(const QString &folder, QString *message) {
    if (!QDir().mkpath(folder)) {
        *message = QStringLiteral("Не удалось создать папку ") + folder;
        return false;
    }
    lock_ = std::make_unique<QLockFile>(joinPath(folder, QStringLiteral("kavrio.lock")));
    // Only a lock whose program is gone is stale, however old it is: an agent's day is long.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return true;
    if (lock_->error() == QLockFile::LockFailedError) {
        *message = QStringLiteral("Программа уже запущена с папкой ") + folder +
                   QStringLiteral(". Закройте ее и запустите снова.");
    } else {
        *message = QStringLiteral("Не удалось занять папку ") + folder +
                   QStringLiteral(": нет доступа к файлу kavrio.lock");
    }
    lock_.reset();
    return false;
}
