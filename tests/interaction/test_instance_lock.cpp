// One program per documents folder: a second start is refused with a message; a lock left behind
// by a program that was killed is taken over.
#include "instance_lock.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/wait.h>
#include <unistd.h>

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
        QVERIFY(second.acquire(other.path(), &message));
    }

    void killedProgramsLockTakenOver() {
        QTemporaryDir dir;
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
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("kavrio.lock"))));
        QString message;
        InstanceLock next;
        QVERIFY2(next.acquire(dir.path(), &message), qPrintable(message));
    }
};

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "test_instance_lock.moc"
