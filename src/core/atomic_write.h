#pragma once
// The one way the system writes a file: into a temporary file in the same folder, written, flushed
// to the disk and checked at every step, then renamed over the target. A crash, a dropped
// connection or a full disk never leaves a half-written file, and a failure keeps the old one.
// (QSaveFile is not used: on a full disk it was seen to report success for an empty file.)
#include <QByteArray>
#include <QString>
#include <functional>

// Whether the finished file may take the place of one already there. A document (an order, a
// payment) is created, never replaced: two writers that chose the same name must not both succeed.
enum class WriteMode { Replace, CreateNew };

// How far a finished write reaches the disk before commit returns. Each sync costs a few
// milliseconds on a phone's storage, so a file that is moved on or used at once skips what it
// does not need.
enum class Durability {
    Durable, // the bytes and the file's name in its folder
    Staged,  // the bytes only: the file is moved on, and the mover syncs the folder it lands in
    // Neither: a file used at once and never trusted after a crash (an archive unpacked right
    // after its download, and downloaded again when a crash cut that short).
    Transient,
};

class AtomicWriter {
public:
    explicit AtomicWriter(const QString &path, WriteMode mode = WriteMode::Replace,
                          Durability durability = Durability::Durable);
    AtomicWriter(const AtomicWriter &) = delete;
    AtomicWriter &operator=(const AtomicWriter &) = delete;
    // An unfinished write is cancelled: its temporary file goes, the target stays as it was.
    ~AtomicWriter();

    [[nodiscard]] bool open();
    [[nodiscard]] bool write(const char *data, qint64 size);
    [[nodiscard]] bool write(const QByteArray &data) { return write(data.constData(), data.size()); }
    // Flushes, checks the size on disk and renames the finished file over the target; false keeps
    // the target as it was and removes the temporary file.
    [[nodiscard]] bool commit();
    // Drops everything written; the target stays as it was.
    void cancel();
    // Why the last step failed, in the agent's language with the system's own words after it.
    QString errorString() const { return error_; }
    // The last step failed because a file of that name was there already (CreateNew only).
    bool targetExisted() const { return targetExisted_; }

    // The steps a write goes through; tests make one of them fail.
    enum class Step { Open, Write, Sync, Close, Rename };
    using FaultHook = std::function<bool(Step, const QString &target)>;
    // Installs a hook asked before every step: true makes the step fail as a full disk would.
    // An empty hook removes it. For tests only.
    static void setFaultHook(FaultHook hook);

private:
    bool fail(int code);

    QString path_;
    WriteMode mode_;
    Durability durability_;
    bool targetExisted_ = false;
    QString tempPath_;
    int fd_ = -1;
    qint64 written_ = 0;
    qint64 writebackFrom_ = 0; // written bytes before this are on their way to the disk
    QString error_;
};

// Makes the names created, renamed or removed in folder reach the disk; a folder that cannot be
// synced is left to the file system.
void syncFolder(const QString &folder);

// The name part that marks the writer's temporary files; a start-up sweep removes leftovers.
QString atomicTempSuffix();
// Removes the temporary files a killed writer left in folder; returns how many went.
int removeAtomicLeftovers(const QString &folder);

[[nodiscard]] bool writeFileAtomic(const QString &path, const QByteArray &data, QString *error = nullptr,
                                   WriteMode mode = WriteMode::Replace, bool *targetExisted = nullptr);
