// One program per documents folder: a second start is refused with a message while the first
// lives; once it is gone, however it ended and whatever it left in the lock file, the folder is
// free again. A lock path that cannot be a file is reported with the path.
#include "instance_lock.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The exact refusal a second start gets for a folder; the tests compare it in full, so any change
// to the lock's wording must be made here too.
QString busyText(const QString &folder) {
    return QStringLiteral("Программа уже запущена с папкой ") + folder +
           QStringLiteral(". Закройте ее и запустите снова.");
}

// As root no file mode stops an open; the cases about modes run with an ordinary user's rights.
class AsOrdinaryUser {
public:
    // Rights are dropped only when a case asks for it and the process runs as root. If seteuid
    // fails, switched_ stays false and the caller's geteuid check still sees root, so that case is
    // skipped rather than run with the wrong rights.
    explicit AsOrdinaryUser(bool wanted) {
        if (wanted && ::geteuid() == 0)
            switched_ = ::seteuid(65534) == 0;
    }
    // Takes root's rights back when the case ends, so later cases run as before; if that fails the
    // whole run stops, since every later case would run as another user.
    ~AsOrdinaryUser() {
        if (switched_ && ::seteuid(0) != 0)
            qFatal("could not take back root's rights");
    }
    // Not copyable: two copies would each try to take root's rights back.
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;

private:
    // True only after a successful switch; the destructor restores rights only then.
    bool switched_ = false;
};

// Ends a child the test left running, so that a failed check does not leave it waiting for ever.
struct ChildGuard {
    // 0 means there is no child to end. The test sets it back to 0 once it has reaped the child
    // itself, so the guard never kills or waits on a pid a second time.
    pid_t pid = 0;
    ~ChildGuard() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// How the child holding the lock ends: it leaves the scope that owns the InstanceLock, it calls
// _exit inside that scope so no destructor runs, or it is killed with SIGKILL.
enum class HolderEnd { LetsGo, ExitsHolding, Killed };

} // namespace

// Lets the QTest data column carry this enum.
Q_DECLARE_METATYPE(HolderEnd)

class TestInstanceLock : public QObject {
    Q_OBJECT
private slots:
    void secondProgramRefused() {
        QTemporaryDir dir;
        QString message;
        InstanceLock first;
        QVERIFY(first.acquire(dir.path(), &message));
        QTemporaryDir other;
        InstanceLock second;
        QVERIFY(!second.acquire(dir.path(), &message));
        QVERIFY2(message.startsWith(QStringLiteral("Программа уже запущена с папкой ") + dir.path()),
                 qPrintable(message));
        // A refused InstanceLock object can still take another folder afterwards.
        QVERIFY(second.acquire(other.path(), &message));
    }

    void killedProgramsLockTakenOver() {
        QTemporaryDir dir;
        // The child takes the lock and ends through _exit, which skips destructors, so the lock is
        // never let go and kavrio.lock stays behind.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            QString message;
            InstanceLock lock;
            // Ends at once, as a killed program does: the lock file stays behind.
            _exit(lock.acquire(dir.path(), &message) ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        // Exit status 0 shows the child really took the lock before it ended; without that, the
        // takeover checked below would prove nothing.
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("kavrio.lock"))));
        QString message;
        InstanceLock next;
        QVERIFY2(next.acquire(dir.path(), &message), qPrintable(message));
    }

    void damagedLockTakenOver_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("readOnly");
        // The note used as lock file content by several rows; it names another host.
        const QByteArray otherHost("4242\nother-host\nkavrio\n");
        QTest::newRow("empty") << QByteArray() << qint64(0) << false;
        // The explicit length 16 keeps the embedded NUL bytes, which the plain char-pointer
        // constructor would stop at.
        QTest::newRow("garbage") << QByteArray("\0\xff\xfe\x01garbage\r\n\0\0\x80", 16) << qint64(0) << false;
        QTest::newRow("another host's text") << otherHost << qint64(0) << false;
        // A pid that lives on this very computer: the contents are never taken for a holder.
        QTest::newRow("live pid of this host")
            << QByteArray("1\nkavrio\n" + QSysInfo::machineHostName().toUtf8() + "\n") << qint64(0) << false;
        // The text is written, then the file is grown by resize to 64 * 1024 * 1024 = 67108864
        // bytes, far larger than the note the lock writes.
        QTest::newRow("huge") << otherHost << qint64(64) * 1024 * 1024 << false;
        QTest::newRow("read-only") << otherHost << qint64(0) << true;
    }

    void damagedLockTakenOver() {
        QFETCH(QByteArray, content);
        QFETCH(qint64, size);
        QFETCH(bool, readOnly);
        // This is built before the skip check, and it swaps rights only for the read-only row, so
        // the check sees whether leaving root worked.
        const AsOrdinaryUser user(readOnly);
        if (readOnly && ::geteuid() == 0)
            QSKIP("as root a read-only file opens for writing, and root's rights cannot be set aside here");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("kavrio.lock"));
        {
            // The inner block closes the QFile before the lock opens it, so the content and the
            // size are already on disk.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(content), content.size());
            if (size > content.size())
                QVERIFY(file.resize(size));
        }
        // The write bits are removed only after the content is in place, because the file could
        // not be written afterwards.
        if (readOnly)
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

        QString message;
        {
            InstanceLock lock;
            // Whatever the file held, the lock is taken; on failure the lock's message is printed
            // as the reason.
            QVERIFY2(lock.acquire(dir.path(), &message), qPrintable(message));
            // Held for real: another start on the folder is refused.
            InstanceLock second;
            QVERIFY(!second.acquire(dir.path(), &message));
            QCOMPARE(message, busyText(dir.path()));
            // Once the lock is held, the file holds exactly this process's pid and host name, each
            // followed by a newline, even after the 64 MiB row, so no old bytes remain. For
            // example, pid 1234 on host box gives "1234\nbox\n". The note is not checked for the
            // read-only file.
            if (!readOnly) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QByteArray note = file.readAll();
                const QByteArray expected = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                            QSysInfo::machineHostName().toUtf8() + '\n';
                QCOMPARE(note, expected);
            }
        }
        // Let go with the program: the next start takes the folder, and the file is left in place.
        QVERIFY(QFileInfo::exists(path));
        // The lock objects of the inner block are gone by now, so a fresh start must take the
        // folder.
        InstanceLock next;
        QVERIFY2(next.acquire(dir.path(), &message), qPrintable(message));
    }

    // Columns: fileAt is an empty file to create, folderAt is a folder to create, folderReadOnly
    // sets folderAt to 0555, documents is the folder passed to acquire, and says is a piece the
    // message must contain.
    void unusableLockPathReported_data() {
        QTest::addColumn<QString>("fileAt");
        QTest::addColumn<QString>("folderAt");
        QTest::addColumn<bool>("folderReadOnly");
        QTest::addColumn<QString>("documents");
        QTest::addColumn<QString>("says");
        // In says, %1 stands for the test's folder.
        QTest::newRow("folder named kavrio.lock")
            << QString() << QStringLiteral("docs/kavrio.lock") << false << QStringLiteral("docs")
            << QStringLiteral("не файл (папка). Удалите или переименуйте ее");
        // A file named docs stands where the documents folder would go.
        QTest::newRow("file in place of the documents folder")
            << QStringLiteral("docs") << QString() << false << QStringLiteral("docs")
            << QStringLiteral("на месте папки %1/docs находится файл. Удалите или переименуйте его");
        // Here the file is one level up: plain is a file, so docs cannot be made inside it.
        QTest::newRow("file above the documents folder")
            << QStringLiteral("plain") << QString() << false << QStringLiteral("plain/docs")
            << QStringLiteral("на месте папки %1/plain находится файл. Удалите или переименуйте его");
        // docs exists but cannot take new files, so the lock file cannot be created in it.
        QTest::newRow("documents folder read-only")
            << QString() << QStringLiteral("docs") << true << QStringLiteral("docs")
            << QStringLiteral("нет доступа");
        // up is read-only and docs does not exist yet, so creating docs fails; the message names
        // the folder it could not create.
        QTest::newRow("documents folder in a read-only one")
            << QString() << QStringLiteral("up") << true << QStringLiteral("up/docs")
            << QStringLiteral("не удалось создать папку %1/up/docs (нет доступа");
    }

    void unusableLockPathReported() {
        QFETCH(QString, fileAt);
        QFETCH(QString, folderAt);
        QFETCH(bool, folderReadOnly);
        QFETCH(QString, documents);
        QFETCH(QString, says);
        const AsOrdinaryUser user(folderReadOnly);
        if (folderReadOnly && ::geteuid() == 0)
            QSKIP("as root a read-only folder takes new files, and root's rights cannot be set aside here");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Opening for writing creates the empty file, and the QFile closes at the end of the
        // block.
        if (!fileAt.isEmpty()) {
            QFile file(dir.filePath(fileAt));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        if (!folderAt.isEmpty())
            QVERIFY(QDir(dir.path()).mkpath(folderAt));
        const QByteArray readOnlyFolder = QFile::encodeName(dir.filePath(folderAt));
        // Only read-only rows change modes, and each of them gives folderAt.
        if (folderReadOnly)
            QCOMPARE(::chmod(readOnlyFolder.constData(), 0555), 0);
        // Gives write rights back on every way out, including a failed check. The guard is
        // declared after dir and user, so it runs before the temporary folder is removed and
        // before root's rights come back.
        const auto writable = qScopeGuard([&] {
            if (folderReadOnly)
                ::chmod(readOnlyFolder.constData(), 0755);
        });

        const QString folder = dir.filePath(documents);
        // Native separators, because the message is expected to show the path that way.
        const QString lockPath =
            QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("kavrio.lock")));
        QString message;
        InstanceLock lock;
        QVERIFY(!lock.acquire(folder, &message));
        // The message has a fixed shape: the folder, the lock file path and a dash, then the
        // reason, then a closing request to start again. The three checks cover the start, the
        // reason and the end.
        QVERIFY2(message.startsWith(QStringLiteral("Не удалось занять папку ") + folder +
                                    QStringLiteral(": ") + lockPath + QStringLiteral(" — ")),
                 qPrintable(message));
        // %1 in says becomes the test folder: with a folder /tmp/x, "%1/docs" becomes
        // "/tmp/x/docs".
        QVERIFY2(message.contains(QString(says).replace(QStringLiteral("%1"), dir.path())),
                 qPrintable(message));
        QVERIFY2(message.endsWith(QStringLiteral("запустите программу снова.")), qPrintable(message));
    }

    void holderKeepsLockUntilItEnds_data() {
        QTest::addColumn<HolderEnd>("end");
        QTest::newRow("lets go") << HolderEnd::LetsGo;
        QTest::newRow("exits holding it") << HolderEnd::ExitsHolding;
        QTest::newRow("killed") << HolderEnd::Killed;
    }

    void holderKeepsLockUntilItEnds() {
        QFETCH(HolderEnd, end);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // ready carries one byte from the child to the parent once the child has tried the lock
        // ('y' if taken, 'n' if not); go carries the parent's word that the child may end.
        int ready[2];
        int go[2];
        QCOMPARE(::pipe(ready), 0);
        QCOMPARE(::pipe(go), 0);
        ChildGuard child;
        child.pid = ::fork();
        QVERIFY(child.pid >= 0);
        // The child closes the pipe ends it does not use. Because it has no copy of go[1], its
        // read also returns if the parent goes away.
        if (child.pid == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            {
                InstanceLock lock;
                QString message;
                const char taken = lock.acquire(dir.path(), &message) ? 'y' : 'n';
                if (::write(ready[1], &taken, 1) != 1)
                    _exit(2);
                // Holds the lock until the parent says so or goes away.
                char byte = 0;
                [[maybe_unused]] const ssize_t got = ::read(go[0], &byte, 1);
                // ExitsHolding calls _exit inside the scope, so the InstanceLock's destructor
                // never runs. LetsGo leaves the scope first, so the lock is let go normally.
                if (end == HolderEnd::ExitsHolding)
                    _exit(0);
            }
            _exit(0);
        }
        ::close(ready[1]);
        ::close(go[0]);
        // The parent closes its unused ends, and the guard closes the rest on any way out.
        const auto closePipes = qScopeGuard([&] {
            ::close(ready[0]);
            ::close(go[1]);
        });
        char taken = 0;
        // Blocks until the child reports, so the parent tries the folder only after the child
        // holds the lock.
        QCOMPARE(::read(ready[0], &taken, 1), ssize_t(1));
        QCOMPARE(taken, 'y');

        QString message;
        InstanceLock parent;
        QVERIFY(!parent.acquire(dir.path(), &message));
        QCOMPARE(message, busyText(dir.path()));

        if (end == HolderEnd::Killed) {
            // The child is killed while it waits in read, so the lock is lost without any cleanup.
            QCOMPARE(::kill(child.pid, SIGKILL), 0);
        } else {
            const char byte = 'x';
            QCOMPARE(::write(go[1], &byte, 1), ssize_t(1));
        }
        int status = 0;
        QCOMPARE(::waitpid(child.pid, &status, 0), child.pid);
        // The child is reaped here, so the guard must not kill or wait on it again.
        child.pid = 0;
        if (end == HolderEnd::Killed)
            QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        else
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // However the holder ended, the same InstanceLock that was refused above now takes the
        // folder.
        QVERIFY2(parent.acquire(dir.path(), &message), qPrintable(message));
    }
};

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "test_instance_lock.moc"
