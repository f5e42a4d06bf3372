#include "instance_lock.h"

#include "paths.h"
#include "system_error_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString FolderAdvice =
    QStringLiteral("Проверьте путь к папке и доступ к ней и запустите программу снова.");

struct LockAttempt {
    enum Outcome { Taken, Busy, NotAFile, Failed };
    Outcome outcome = Failed;
    qintptr handle = -1; // Taken: the open lock file
    bool folder = false; // NotAFile: a folder stands in its place
    QString reason;      // Failed: why, in the agent's words
};

// What people find in the file: which program on which computer holds the folder.
QByteArray lockHolderNote() {
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

#ifdef Q_OS_WIN

QString makeLockFolder(const QString &folder) {
    if (QDir().mkpath(folder))
        return QString();
    return QStringLiteral("не удалось создать папку. ") + FolderAdvice;
}

LockAttempt takeLockFile(const QString &path) {
    LockAttempt attempt;
    const QString native = QDir::toNativeSeparators(path);
    const auto *name = reinterpret_cast<const wchar_t *>(native.utf16());
    const DWORD attributes = GetFileAttributesW(name);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        attempt.outcome = LockAttempt::NotAFile;
        attempt.folder = true;
        return attempt;
    }
    // Shared, so that people can read the note while the program runs.
    const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, sharing, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD code = GetLastError();
    // A read-only lock file still locks; only the note is not written.
    if (file == INVALID_HANDLE_VALUE && code == ERROR_ACCESS_DENIED)
        file =
            CreateFileW(name, GENERIC_READ, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        attempt.reason = qt_error_string(int(code));
        return attempt;
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        attempt.outcome = LockAttempt::NotAFile;
        return attempt;
    }
    // The locked byte lies far past the note, so reading the note never runs into the lock.
    OVERLAPPED where = {};
    where.Offset = 0xFFFFFFFE;
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)) {
        code = GetLastError();
        CloseHandle(file);
        if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING)
            attempt.outcome = LockAttempt::Busy;
        else
            attempt.reason = qt_error_string(int(code));
        return attempt;
    }
    attempt.outcome = LockAttempt::Taken;
    attempt.handle = reinterpret_cast<qintptr>(file);
    return attempt;
}

void writeLockNote(qintptr handle) {
    const auto file = reinterpret_cast<HANDLE>(handle);
    LARGE_INTEGER start = {};
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN) || !SetEndOfFile(file))
        return;
    const QByteArray note = lockHolderNote();
    DWORD written = 0;
    WriteFile(file, note.constData(), DWORD(note.size()), &written, nullptr);
}

void closeLockFile(qintptr handle) {
    // Closing the handle releases the lock.
    CloseHandle(reinterpret_cast<HANDLE>(handle));
}

#else

bool isFolder(const QByteArray &path) {
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes folder and the folders above it: 0, or the errno of the first part that could not be made
// (*failed names that part).
int makeFolderTree(const QByteArray &folder, QByteArray *failed) {
    if (::mkdir(folder.constData(), 0777) == 0)
        return 0;
    int code = errno;
    const qsizetype slash = folder.lastIndexOf('/');
    if (code == ENOENT && slash > 0) {
        code = makeFolderTree(folder.left(slash), failed);
        if (code != 0)
            return code;
        if (::mkdir(folder.constData(), 0777) == 0)
            return 0;
        code = errno;
    }
    if (code == EEXIST)
        code = isFolder(folder) ? 0 : ENOTDIR;
    if (code != 0)
        *failed = folder;
    return code;
}

QString makeLockFolder(const QString &folder) {
    QByteArray failed;
    const int code = makeFolderTree(QFile::encodeName(QDir::cleanPath(QDir(folder).absolutePath())), &failed);
    if (code == 0)
        return QString();
    if (code == ENOTDIR) {
        // A file stands somewhere on the way: that is what the agent has to move.
        QByteArray part = failed;
        struct stat st {};
        while (part.lastIndexOf('/') > 0 && ::stat(part.constData(), &st) != 0)
            part.truncate(part.lastIndexOf('/'));
        if (::stat(part.constData(), &st) == 0 && !S_ISDIR(st.st_mode))
            return QStringLiteral("на месте папки ") + QFile::decodeName(part) +
                   QStringLiteral(
                       " находится файл. Удалите или переименуйте его и запустите программу снова.");
    }
    return QStringLiteral("не удалось создать папку ") + QFile::decodeName(failed) + QStringLiteral(" (") +
           systemErrorText(code) + QStringLiteral("). ") + FolderAdvice;
}

int openRetrying(const QByteArray &path, int flags) {
    int fd;
    do
        fd = ::open(path.constData(), flags, 0644);
    while (fd < 0 && errno == EINTR);
    return fd;
}

LockAttempt takeLockFile(const QString &path) {
    LockAttempt attempt;
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking so that a pipe put in its place cannot hang the start; that is refused below.
    int fd = openRetrying(name, O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK);
    int code = errno;
    // A read-only lock file (left by a run as another user, or by hand) still locks; only the note
    // is not written.
    if (fd < 0 && code == EACCES)
        fd = openRetrying(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (code == EISDIR) {
            attempt.outcome = LockAttempt::NotAFile;
            attempt.folder = true;
        } else {
            attempt.reason = systemErrorText(code);
        }
        return attempt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        attempt.reason = systemErrorText(errno);
        ::close(fd);
        return attempt;
    }
    if (!S_ISREG(st.st_mode)) {
        attempt.outcome = LockAttempt::NotAFile;
        attempt.folder = S_ISDIR(st.st_mode);
        ::close(fd);
        return attempt;
    }
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        code = errno;
        ::close(fd);
        // A disk that cannot lock at all is said so, not run unguarded.
        if (code == EWOULDBLOCK)
            attempt.outcome = LockAttempt::Busy;
        else
            attempt.reason = systemErrorText(code);
        return attempt;
    }
    attempt.outcome = LockAttempt::Taken;
    attempt.handle = fd;
    return attempt;
}

void writeLockNote(qintptr handle) {
    const int fd = int(handle);
    if (::ftruncate(fd, 0) != 0)
        return;
    const QByteArray note = lockHolderNote();
    // Only a note for people: the lock holds whether it was written or not.
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, note.constData(), size_t(note.size()), 0);
}

void closeLockFile(qintptr handle) {
    // The file stays: removing it would let a second program lock a new file of the same name
    // while a third still holds the old one.
    ::flock(int(handle), LOCK_UN);
    ::close(int(handle));
}

#endif

QString cannotTakeFolder(const QString &folder, const QString &path, const QString &why) {
    return QStringLiteral("Не удалось занять папку ") + folder + QStringLiteral(": ") +
           QDir::toNativeSeparators(path) + QStringLiteral(" — ") + why;
}

} // namespace

InstanceLock::~InstanceLock() {
    release();
}

void InstanceLock::release() {
    if (handle_ == -1)
        return;
    closeLockFile(handle_);
    handle_ = -1;
}

bool InstanceLock::acquire(const QString &folder, QString *message) {
    release();
    const QString path = joinPath(folder, QStringLiteral("kavrio.lock"));
    QString text;
    const QString notMade = makeLockFolder(folder);
    if (!notMade.isEmpty()) {
        text = cannotTakeFolder(folder, path, notMade);
    } else {
        const LockAttempt attempt = takeLockFile(path);
        switch (attempt.outcome) {
        case LockAttempt::Taken:
            handle_ = attempt.handle;
            writeLockNote(handle_);
            return true;
        case LockAttempt::Busy:
            text = QStringLiteral("Программа уже запущена с папкой ") + folder +
                   QStringLiteral(". Закройте ее и запустите снова.");
            break;
        case LockAttempt::NotAFile:
            text =
                cannotTakeFolder(folder, path,
                                 attempt.folder ? QStringLiteral("не файл (папка). Удалите или переименуйте "
                                                                 "ее и запустите программу снова.")
                                                : QStringLiteral("не файл. Удалите или переименуйте его и "
                                                                 "запустите программу снова."));
            break;
        case LockAttempt::Failed:
            text = cannotTakeFolder(folder, path, attempt.reason + QStringLiteral(". ") + FolderAdvice);
            break;
        }
    }
    if (message)
        *message = text;
    return false;
}
