#include "atomic_write.h"

#include "core_log.h"
#include "system_error_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// How much a durable write lets pile up before the disk is asked to start on it.
constexpr qint64 WritebackStretch = 1 << 20;

QMutex writeHookMutex;
AtomicWriter::FaultHook writeFaultHook;

bool injectedFault(AtomicWriter::Step step, const QString &path) {
    const QMutexLocker lock(&writeHookMutex);
    return writeFaultHook && writeFaultHook(step, path);
}

const QString TempSuffix = QStringLiteral(".kvtmp");

QString randomTag() {
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)]);
    return tag;
}

#ifdef Q_OS_WIN
int openNew(const QString &path) {
    return _wopen(reinterpret_cast<const wchar_t *>(path.utf16()), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                  _S_IREAD | _S_IWRITE);
}
qint64 writeSome(int fd, const char *data, qint64 size) {
    return _write(fd, data, unsigned(qMin<qint64>(size, 1 << 30)));
}
int syncFile(int fd) {
    return _commit(fd);
}
int closeFile(int fd) {
    return _close(fd);
}
qint64 fileSize(int fd) {
    struct _stat64 st;
    return _fstat64(fd, &st) == 0 ? qint64(st.st_size) : -1;
}
[[nodiscard]] bool renameOver(const QString &from, const QString &to) {
    if (MoveFileExW(reinterpret_cast<const wchar_t *>(from.utf16()),
                    reinterpret_cast<const wchar_t *>(to.utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = GetLastError() == ERROR_DISK_FULL ? ENOSPC : EACCES;
    return false;
}
[[nodiscard]] bool renameNew(const QString &from, const QString &to) {
    if (MoveFileExW(reinterpret_cast<const wchar_t *>(from.utf16()),
                    reinterpret_cast<const wchar_t *>(to.utf16()), MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD code = GetLastError();
    errno = code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS ? EEXIST
            : code == ERROR_DISK_FULL                                 ? ENOSPC
                                                                      : EACCES;
    return false;
}
void startWriteback(int, qint64, qint64) {}
void syncFolderNow(const QString &) {}
#else
int openNew(const QString &path) {
    int fd;
    do
        fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}
qint64 writeSome(int fd, const char *data, qint64 size) {
    return ::write(fd, data, size_t(size));
}
int syncFile(int fd) {
    return ::fsync(fd);
}
// Starts writing a stretch already written out to the disk without waiting for it, so that the
// sync at the end waits only for the last stretch: a 5 MB reference then costs little more to
// sync than a small one. Elsewhere the sync at the end does it all.
void startWriteback(int fd, qint64 from, qint64 length) {
#ifdef Q_OS_LINUX
    ::sync_file_range(fd, from, length, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(fd);
    Q_UNUSED(from);
    Q_UNUSED(length);
#endif
}
int closeFile(int fd) {
    return ::close(fd);
}
qint64 fileSize(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 ? qint64(st.st_size) : -1;
}
[[nodiscard]] bool renameOver(const QString &from, const QString &to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}
// The finished file takes the name only if nobody holds it: a hard link fails on a name that
// exists, in one step, and the temporary name is dropped after.
[[nodiscard]] bool renameNew(const QString &from, const QString &to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return true;
    }
    // A file system without hard links (a memory card's) gets the check and the rename as two steps.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return false;
    struct stat st;
    if (::lstat(target.constData(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(source.constData(), target.constData()) == 0;
}
// The rename itself reaches the disk only with its folder; a folder that cannot be synced (some
// file systems refuse) still holds the renamed file.
void syncFolderNow(const QString &folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
#endif

} // namespace

void syncFolder(const QString &folder) {
    syncFolderNow(folder);
}

AtomicWriter::AtomicWriter(const QString &path, WriteMode mode, Durability durability)
    : path_(path), mode_(mode), durability_(durability) {}

AtomicWriter::~AtomicWriter() {
    cancel();
}

void AtomicWriter::setFaultHook(FaultHook hook) {
    const QMutexLocker lock(&writeHookMutex);
    writeFaultHook = std::move(hook);
}

bool AtomicWriter::fail(int code) {
    error_ = systemErrorText(code);
    cancel();
    return false;
}

bool AtomicWriter::open() {
    cancel();
    targetExisted_ = false;
    written_ = 0;
    writebackFrom_ = 0;
    error_.clear();
    if (injectedFault(Step::Open, path_))
        return fail(ENOSPC);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString candidate = path_ + QLatin1Char('.') + randomTag() + TempSuffix;
        fd_ = openNew(candidate);
        if (fd_ >= 0) {
            tempPath_ = candidate;
            return true;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

bool AtomicWriter::write(const char *data, qint64 size) {
    if (fd_ < 0)
        return error_.isEmpty() ? fail(EBADF) : false;
    if (injectedFault(Step::Write, path_))
        return fail(ENOSPC);
    while (size > 0) {
        const qint64 done = writeSome(fd_, data, size);
        if (done < 0 && errno == EINTR)
            continue;
        // A write that takes nothing without saying why is a full disk for all we can tell.
        if (done <= 0)
            return fail(done < 0 ? errno : ENOSPC);
        data += done;
        size -= done;
        written_ += done;
    }
    if (durability_ != Durability::Transient && written_ - writebackFrom_ >= WritebackStretch) {
        startWriteback(fd_, writebackFrom_, written_ - writebackFrom_);
        writebackFrom_ = written_;
    }
    return true;
}

bool AtomicWriter::commit() {
    if (fd_ < 0)
        return error_.isEmpty() ? fail(EBADF) : false;
    if (injectedFault(Step::Sync, path_))
        return fail(ENOSPC);
    if (durability_ != Durability::Transient && syncFile(fd_) != 0)
        return fail(errno);
    // The disk holds what was written, or the write is not done.
    if (fileSize(fd_) != written_)
        return fail(ENOSPC);
    const int fd = fd_;
    fd_ = -1;
    if (injectedFault(Step::Close, path_))
        return fail(ENOSPC);
    if (closeFile(fd) != 0)
        return fail(errno);
    if (injectedFault(Step::Rename, path_))
        return fail(ENOSPC);
    if (!(mode_ == WriteMode::CreateNew ? renameNew(tempPath_, path_) : renameOver(tempPath_, path_))) {
        const int code = errno;
        targetExisted_ = code == EEXIST;
        return fail(code);
    }
    tempPath_.clear();
    if (durability_ == Durability::Durable)
        syncFolder(QFileInfo(path_).absolutePath());
    return true;
}

void AtomicWriter::cancel() {
    if (fd_ >= 0) {
        closeFile(fd_);
        fd_ = -1;
    }
    if (!tempPath_.isEmpty()) {
        // A temporary file that stays is swept at the next start.
        if (!QFile::remove(tempPath_))
            qCWarning(lcCore).noquote() << "temporary file not removed:" << tempPath_;
        tempPath_.clear();
    }
}

QString atomicTempSuffix() {
    return TempSuffix;
}

int removeAtomicLeftovers(const QString &folder) {
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return 0;
    // Earlier versions left the target's name and six letters ("spr_tov.txt.nxZNFe"); only such
    // names of the system's own files are taken, as the documents folder is the user's too. A
    // document's leftover of those versions may be its only copy, so it stays.
    static const QRegularExpression earlier(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    static const QStringList systemFiles{
        QStringLiteral("spr_tov.txt"),  QStringLiteral("spr_kl.txt"), QStringLiteral("spr_nast.txt"),
        QStringLiteral("repDost.txt"),  QStringLiteral("spr.zip"),    QStringLiteral("tovars.txt"),
        QStringLiteral("klients.txt"),  QStringLiteral("oneZ.txt"),   QStringLiteral("zakaz.txt"),
        QStringLiteral("DopolnKL.txt"), QStringLiteral("kavrio.ini")};
    int removed = 0;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        bool leftover = name.endsWith(TempSuffix);
        if (!leftover) {
            const QRegularExpressionMatch m = earlier.match(name);
            leftover = m.hasMatch() && systemFiles.contains(m.captured(1), Qt::CaseInsensitive);
        }
        if (!leftover)
            continue;
        if (dir.remove(name))
            ++removed;
        else
            qCWarning(lcCore).noquote() << "leftover not removed:" << dir.filePath(name);
    }
    return removed;
}

bool writeFileAtomic(const QString &path, const QByteArray &data, QString *error, WriteMode mode,
                     bool *targetExisted) {
    AtomicWriter writer(path, mode);
    const bool ok = writer.open() && writer.write(data) && writer.commit();
    if (!ok && error)
        *error = writer.errorString();
    if (targetExisted)
        *targetExisted = !ok && writer.targetExisted();
    return ok;
}
