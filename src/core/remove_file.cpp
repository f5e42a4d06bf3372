/*
 * Removes a file, counting an already absent file as removed, and turns a failure into readable
 * text. Tests may install a hook that makes chosen removals fail as if access were denied.
 */
#include "remove_file.h"

#include "system_error_text.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_WIN
#include <cwchar>
#endif

namespace {
QMutex removalHookMutex;
// The hook is shared by all threads and read under the mutex, and it runs while the mutex is held.
std::function<bool(const QString &)> removalFaultHook;

bool injectedFault(const QString &path) {
    const QMutexLocker lock(&removalHookMutex);
    return removalFaultHook && removalFaultHook(path);
}

int removeNow(const QString &path) {
#ifdef Q_OS_WIN
    return _wremove(reinterpret_cast<const wchar_t *>(path.utf16()));
#else
    return std::remove(QFile::encodeName(path).constData());
#endif
}
} // namespace

bool removeFile(const QString &path, QString *error) {
    if (!QFileInfo::exists(path))
        return true;
    int code = 0;
    // A file that vanished between the existence check and the removal (ENOENT) counts as removed.
    if (injectedFault(path))
        code = EACCES;
    else if (removeNow(path) != 0 && errno != ENOENT)
        code = errno;
    if (code == 0)
        return true;
    if (error)
        *error = systemErrorText(code);
    return false;
}

void setRemoveFaultHook(std::function<bool(const QString &)> hook) {
    const QMutexLocker lock(&removalHookMutex);
    removalFaultHook = std::move(hook);
}
