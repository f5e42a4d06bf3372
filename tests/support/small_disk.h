#pragma once
// A real, small file system for tests of what happens when the disk is full: a tmpfs mounted on a
// temporary folder. Mounting needs root; where it is refused the test is skipped with the reason.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>

class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes) {
        if (!dir_.isValid())
            return;
        const int rc =
            QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=%1").arg(bytes), QStringLiteral("tmpfs"), dir_.path()});
        mounted_ = rc == 0;
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    ~SmallDisk() {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), dir_.path()});
    }

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

    // Fills the disk until fewer than leave bytes are free.
    void fill(qint64 leave = 0) {
        QFile filler(filePath(QStringLiteral("filler.bin")));
        if (!filler.open(QIODevice::Append))
            return;
        const QByteArray block(4096, 'x');
        while (QStorageInfo(path()).bytesAvailable() > leave + block.size())
            if (filler.write(block) != block.size() || !filler.flush())
                break;
        const QByteArray tail(qMax<qint64>(0, QStorageInfo(path()).bytesAvailable() - leave), 'x');
        filler.write(tail);
        filler.flush();
    }
    // Frees the room taken by fill.
    void empty() { QFile::remove(filePath(QStringLiteral("filler.bin"))); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

#define SKIP_UNLESS_MOUNTED(disk)                                                                            \
    do {                                                                                                     \
        if (!(disk).mounted())                                                                               \
            QSKIP("a small tmpfs could not be mounted here (needs root and mount rights)");                  \
    } while (false)
