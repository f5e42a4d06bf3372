// FtpSession against servers that misbehave: it must give up in time and lose nothing.
#include "ftp_session.h"
#include "script_server.h"
#include "small_disk.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Short limits so each case ends in about a second.
const FtpTimeouts quick{1000, 1, 1};
// Room for a loaded machine above the limit that should have ended the wait.
constexpr qint64 slackMs = 2500;

// Loopback endpoint with fixed credentials, on the given port.
FtpEndpoint local(int port) {
    return {QStringLiteral("127.0.0.1"), port, QStringLiteral("agent"), QStringLiteral("secret")};
}

// Listens on a free port and closes it again when probe is destroyed, giving a port nobody listens
// on.
int closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort(); // closed again when probe goes away
}

const QByteArray previousGoods = "yesterday's goods";

// True only when the whole marker content was written.
bool putPrevious(const QString &target) {
    QFile previous(target);
    return previous.open(QIODevice::WriteOnly) && previous.write(previousGoods) == previousGoods.size();
}

// The download left the previous file as it was, and nothing beside it.
void checkPreviousKept(const QString &target) {
    QFile kept(target);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), previousGoods);
    // Filtering the folder on "spr_tov" catches any partial or temporary file left beside the
    // target, hidden ones included.
    QCOMPARE(QDir(QFileInfo(target).absolutePath())
                 .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
                 .filter(QStringLiteral("spr_tov")),
             QStringList{QStringLiteral("spr_tov.txt")});
}

} // namespace

class TestFtpFaults : public QObject {
    Q_OBJECT
private slots:
    void connectFails_data();
    void connectFails();
    void unansweredCommandTimesOut_data();
    void unansweredCommandTimesOut();
    void brokenDownloadKeepsPreviousFile_data();
    void brokenDownloadKeepsPreviousFile();
    void tricklingTransferIsGivenUp_data();
    void tricklingTransferIsGivenUp();
    void endlessFileIsRefusedAtTheCap_data();
    void endlessFileIsRefusedAtTheCap();
    void downloadStopsAtTheFreeSpaceOfTheDisk();
    void unansweredQuitEndsTheSessionSoon();
    void connectionIsGivenUpOnTheFlag_data();
    void connectionIsGivenUpOnTheFlag();
};

void TestFtpFaults::connectFails_data() {
    QTest::addColumn<QStringList>("server");
    QTest::addColumn<FtpSession::Error>("kind");
    QTest::newRow("greeting never comes")
        << QStringList{QStringLiteral("--mode"), QStringLiteral("silent")} << FtpSession::Error::Timeout;
    QTest::newRow("login refused") << QStringList{QStringLiteral("--mode"), QStringLiteral("refuse-login")}
                                   << FtpSession::Error::Login;
    // An empty list starts no server, so the session meets the closed port.
    QTest::newRow("nobody listening") << QStringList() << FtpSession::Error::Connect;
}

void TestFtpFaults::connectFails() {
    QFETCH(QStringList, server);
    QFETCH(FtpSession::Error, kind);
    ScriptServer fault;
    int port = closedPort();
    if (!server.isEmpty()) {
        QVERIFY2(fault.startFault(server), qPrintable(fault.error()));
        port = fault.port();
    }
    FtpSession session(local(port), quick);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!session.connect());
    // Every failure, even a timed-out greeting, must come within the connect limit plus slack.
    QVERIFY2(clock.elapsed() < quick.connectMs + slackMs, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(session.lastErrorKind(), kind);
    QVERIFY(!session.lastError().isEmpty());
}

void TestFtpFaults::unansweredCommandTimesOut_data() {
    QTest::addColumn<QString>("hang");
    QTest::newRow("RETR") << QStringLiteral("RETR");
    QTest::newRow("TYPE") << QStringLiteral("TYPE");
}

// The server hangs on either TYPE or RETR, and both must end as a Timeout within one reply limit.
void TestFtpFaults::unansweredCommandTimesOut() {
    QFETCH(QString, hang);
    ScriptServer fault;
    QVERIFY2(
        fault.startFault({QStringLiteral("--mode"), QStringLiteral("hang"), QStringLiteral("--hang"), hang}),
        qPrintable(fault.error()));
    QTemporaryDir work;
    const QString target = work.filePath(QStringLiteral("spr_tov.txt"));
    FtpSession session(local(fault.port()), quick);
    QVERIFY(session.connect());
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!session.download(QStringLiteral("spr_tov.txt"), target));
    QVERIFY2(clock.elapsed() < quick.responseSeconds * 1000 + slackMs,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(session.lastErrorKind(), FtpSession::Error::Timeout);
    // No previous file existed, and a failed download must not create one.
    QVERIFY(!QFile::exists(target));
}

void TestFtpFaults::brokenDownloadKeepsPreviousFile_data() {
    QTest::addColumn<QString>("cut");
    QTest::addColumn<FtpSession::Error>("kind");
    QTest::newRow("data connection closed, 426") << QStringLiteral("close") << FtpSession::Error::Transfer;
    QTest::newRow("data connection closed, 226 anyway")
        << QStringLiteral("lie") << FtpSession::Error::Transfer;
    QTest::newRow("data connection stalls") << QStringLiteral("stall") << FtpSession::Error::TooSlow;
}

void TestFtpFaults::brokenDownloadKeepsPreviousFile() {
    QFETCH(QString, cut);
    QFETCH(FtpSession::Error, kind);
    ScriptServer fault;
    QVERIFY2(
        fault.startFault({QStringLiteral("--mode"), QStringLiteral("cut"), QStringLiteral("--cut"), cut}),
        qPrintable(fault.error()));
    QTemporaryDir work;
    const QString target = work.filePath(QStringLiteral("spr_tov.txt"));
    QVERIFY(putPrevious(target));
    FtpSession session(local(fault.port()), quick);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!session.download(QStringLiteral("spr_tov.txt"), target));
    // A stall is only noticed after stallSeconds without data, so that limit bounds the wait.
    QVERIFY2(clock.elapsed() < quick.stallSeconds * 1000 + slackMs,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(session.lastErrorKind(), kind);
    checkPreviousKept(target);
    // Exactly one file is left in the work folder, hidden ones counted.
    QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("spr_tov.txt")});
}

void TestFtpFaults::tricklingTransferIsGivenUp_data() {
    QTest::addColumn<QString>("every"); // seconds between two bytes
    QTest::newRow("a byte every 2 s") << QStringLiteral("2");
    QTest::newRow("five bytes a second") << QStringLiteral("0.2");
}

void TestFtpFaults::tricklingTransferIsGivenUp() {
    // Every byte comes before any reasonable reply time-out, yet the file would take days.
    QFETCH(QString, every);
    ScriptServer fault;
    QVERIFY2(fault.startFault(
                 {QStringLiteral("--mode"), QStringLiteral("trickle"), QStringLiteral("--every"), every}),
             qPrintable(fault.error()));
    QTemporaryDir work;
    const QString target = work.filePath(QStringLiteral("spr_tov.txt"));
    QVERIFY(putPrevious(target));
    // A 10 s reply limit is longer than any gap between bytes, so only the rate check can end the
    // transfer.
    FtpTimeouts timeouts{1000, 10, 3};
    timeouts.minBytesPerSecond = 100;
    FtpSession session(local(fault.port()), timeouts);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!session.download(QStringLiteral("spr_tov.txt"), target));
    // Three times the 3 s window, 9000 ms, leaves room for the rate check to fire once.
    QVERIFY2(clock.elapsed() < 3 * timeouts.stallSeconds * 1000,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(session.lastErrorKind(), FtpSession::Error::TooSlow);
    // The message names the file, the rate and the 3 s window.
    QCOMPARE(session.lastError(), QStringLiteral("spr_tov.txt: передача медленнее 100 байт/с в течение 3 с"));
    checkPreviousKept(target);
}

void TestFtpFaults::endlessFileIsRefusedAtTheCap_data() {
    QTest::addColumn<QString>("announced"); // the size the server gives, "0" for none
    // 10737418240 = 10 × 2^30 bytes.
    QTest::newRow("10 GB announced") << QStringLiteral("10737418240");
    QTest::newRow("no size announced") << QStringLiteral("0");
}

void TestFtpFaults::endlessFileIsRefusedAtTheCap() {
    QFETCH(QString, announced);
    ScriptServer fault;
    QVERIFY2(fault.startFault(
                 {QStringLiteral("--mode"), QStringLiteral("endless"), QStringLiteral("--size"), announced}),
             qPrintable(fault.error()));
    QTemporaryDir work;
    const QString target = work.filePath(QStringLiteral("spr_tov.txt"));
    QVERIFY(putPrevious(target));
    // A small cap stands in for the real one, so the test writes a megabyte, not gigabytes.
    FtpTimeouts timeouts = quick;
    // 1 << 20 = 1048576 bytes, shown as "1 МБ" in the message.
    timeouts.maxFileBytes = quint64(1) << 20;
    FtpSession session(local(fault.port()), timeouts);
    QVERIFY(!session.download(QStringLiteral("spr_tov.txt"), target));
    QCOMPARE(session.lastErrorKind(), FtpSession::Error::TooLarge);
    QCOMPARE(session.lastError(), QStringLiteral("spr_tov.txt больше допустимого (1 МБ)"));
    checkPreviousKept(target);
}

void TestFtpFaults::downloadStopsAtTheFreeSpaceOfTheDisk() {
    // A 2 << 20 = 2 MiB disk with no byte cap set: only the free space can stop the endless file,
    // and that is also reported as TooLarge.
    SmallDisk disk(2 << 20);
    // Skips the test when the small disk could not be mounted.
    SKIP_UNLESS_MOUNTED(disk);
    ScriptServer fault;
    QVERIFY2(fault.startFault({QStringLiteral("--mode"), QStringLiteral("endless"), QStringLiteral("--size"),
                               QStringLiteral("0")}),
             qPrintable(fault.error()));
    const QString target = disk.filePath(QStringLiteral("spr_tov.txt"));
    QVERIFY(putPrevious(target));
    FtpSession session(local(fault.port()), quick);
    QVERIFY(!session.download(QStringLiteral("spr_tov.txt"), target));
    QCOMPARE(session.lastErrorKind(), FtpSession::Error::TooLarge);
    QVERIFY2(
        session.lastError().startsWith(QStringLiteral("spr_tov.txt: не хватает места на диске, свободно ")),
        qPrintable(session.lastError()));
    checkPreviousKept(target);
}

void TestFtpFaults::unansweredQuitEndsTheSessionSoon() {
    // A server that takes the goodbye and never answers it: the work is done, so the session must
    // not wait for it as long as for the reply to a real command.
    ScriptServer fault;
    QVERIFY2(fault.startFault({QStringLiteral("--mode"), QStringLiteral("hang"), QStringLiteral("--hang"),
                               QStringLiteral("QUIT")}),
             qPrintable(fault.error()));
    // Reply limits of 30 s, yet quit must return within 2000 ms.
    FtpSession session(local(fault.port()), FtpTimeouts{1000, 30, 30});
    QVERIFY(session.connect());
    QStringList names;
    // Listing first shows the session works, so only the unanswered QUIT can cause a delay.
    QVERIFY2(session.listNames(&names), qPrintable(session.lastError()));
    QElapsedTimer clock;
    clock.start();
    session.quit();
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
}

void TestFtpFaults::connectionIsGivenUpOnTheFlag_data() {
    QTest::addColumn<int>("raiseAfterMs"); // -1: raised before the connect
    QTest::newRow("raised while the greeting is awaited") << 200;
    QTest::newRow("raised before") << -1;
}

void TestFtpFaults::connectionIsGivenUpOnTheFlag() {
    // A server that never greets, and the whole reply time-out of a slow link: only the flag ends
    // the wait early.
    QFETCH(int, raiseAfterMs);
    ScriptServer fault;
    QVERIFY2(fault.startFault({QStringLiteral("--mode"), QStringLiteral("silent")}),
             qPrintable(fault.error()));
    FtpSession session(local(fault.port()), FtpTimeouts{1000, 30, 30});
    // Starts raised in the "raised before" row; otherwise the thread raises it after the delay.
    std::atomic<bool> giveUp{raiseAfterMs < 0};
    // The session is given the flag's address, so the flag must outlive every call on the session.
    session.setGiveUp(&giveUp);
    std::thread raiser([&] {
        if (raiseAfterMs >= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(raiseAfterMs));
            giveUp = true;
        }
    });
    QElapsedTimer clock;
    clock.start();
    const bool connected = session.connect();
    // Joined before the checks, so the thread never outlives the row's variables it captures.
    raiser.join();
    QVERIFY(!connected);
    QCOMPARE(session.lastErrorKind(), FtpSession::Error::GivenUp);
    // With raiseAfterMs of -1, qMax makes the bound the slack alone, 2500 ms.
    QVERIFY2(clock.elapsed() < qMax(raiseAfterMs, 0) + slackMs, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(TestFtpFaults)
#include "test_ftp_faults.moc"
