// The small pieces around the FTP session: the reachability probe, off-thread waiting, the
// service server setting.
#include "folder_listing.h"
#include "ftp_security.h"
#include "off_thread.h"
#include "service_server.h"
#include "tcp_probe.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A port on 127.0.0.1 that takes no more connections: its accept queue is full, so the kernel
// drops further connection requests and only the probe's time-out ends the attempt.
class FullListener {
public:
    // Backlog 0 leaves the kernel its smallest accept queue; the address is bound with port 0 so
    // the kernel picks a free one, read back by getsockname.
    FullListener() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(listener_, 0) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        for (int &client : clients_) {
            // Non-blocking, so each connect returns at once instead of waiting while the queue is
            // full; four attempts are more than a backlog of 0 admits.
            client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address);
        }
        QThread::msleep(50); // let the handshakes that fit settle into the queue
    }
    FullListener(const FullListener &) = delete;
    FullListener &operator=(const FullListener &) = delete;
    // Clients are closed before the listener.
    ~FullListener() {
        for (int client : clients_)
            ::close(client);
        ::close(listener_);
    }
    int port() const { return port_; }

private:
    int listener_ = -1;
    // Four clients to overflow the queue, -1 until the constructor opens them.
    int clients_[4] = {-1, -1, -1, -1};
    int port_ = 0;
};

} // namespace

class TestExchangeHelpers : public QObject {
    Q_OBJECT
private slots:
    void probeFindsListeningServer();
    void probeGivesUpQuickly_data();
    void probeGivesUpQuickly();
    void offThreadKeepsEventLoopAlive();
    void offThreadFromWorkerRunsInPlace();
    void ftpSecurity_data();
    void ftpSecurity();
    void serviceServer_data();
    void serviceServer();
    void serviceServerFromEnvironment();
    void referenceLine_data();
    void referenceLine();
};

void TestExchangeHelpers::probeFindsListeningServer() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // The probe must succeed both on the literal address and on a host name, and also from a
    // worker thread through callOffUiThread.
    QVERIFY(Aviable(QStringLiteral("127.0.0.1"), server.serverPort()));
    QVERIFY(callOffUiThread([&] { return Aviable(QStringLiteral("localhost"), server.serverPort()); }));
}

void TestExchangeHelpers::probeGivesUpQuickly_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("server");
    QTest::newRow("nothing listening") << QStringLiteral("127.0.0.1") << QStringLiteral("closed");
    QTest::newRow("connection requests dropped") << QStringLiteral("127.0.0.1") << QStringLiteral("full");
    QTest::newRow("empty host") << QString() << QString();
}

void TestExchangeHelpers::probeGivesUpQuickly() {
    QFETCH(QString, host);
    QFETCH(QString, server);
    // Default port; only the "empty host" row keeps it, where the host alone must make the probe
    // fail.
    int port = 21;
    // Built in every row, even where it is unused, so its clients stay connected until the test
    // ends.
    FullListener full;
    if (server == QLatin1String("closed")) {
        // The server is destroyed at the end of this block, so its port is closed again when
        // Aviable runs.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    } else if (server == QLatin1String("full")) {
        QVERIFY(full.port() > 0);
        port = full.port();
    }
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!Aviable(host, port));
    // Whether refused, dropped or given no host, the probe must fail within 1200 ms.
    QVERIFY2(clock.elapsed() < 1200, qPrintable(QString::number(clock.elapsed())));
}

void TestExchangeHelpers::offThreadKeepsEventLoopAlive() {
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
    timer.start(10);
    QThread *worker = nullptr;
    // The work sleeps 300 ms on another thread; with a 10 ms timer, at least 5 ticks show that the
    // caller's event loop kept running meanwhile.
    const int answer = callOffUiThread([&] {
        worker = QThread::currentThread();
        QThread::msleep(300);
        return 42;
    });
    QCOMPARE(answer, 42);
    QVERIFY(worker != QThread::currentThread());
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));

    // Work that is done before the wait begins must not leave the caller waiting.
    bool ran = false;
    // Work that finishes at once must still have run when the call returns.
    runOffUiThread([&] { ran = true; });
    QVERIFY(ran);
}

void TestExchangeHelpers::offThreadFromWorkerRunsInPlace() {
    QThread *inner = nullptr;
    QThread *outer = nullptr;
    runOffUiThread([&] {
        outer = QThread::currentThread();
        // A call made from the worker runs in that same thread instead of starting another.
        runOffUiThread([&] { inner = QThread::currentThread(); });
    });
    QVERIFY(outer != QThread::currentThread());
    QCOMPARE(inner, outer);
}

// A connection's protection is clear, TLS, or TLS with a pinned key; anything else is refused with
// the key named, never read as clear.
void TestExchangeHelpers::ftpSecurity_data() {
    QTest::addColumn<QString>("encryption");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("result"); // "clear", "tls", "pinned", or the key the refusal names
    // 32 bytes encode to 44 base64 characters after the 8-character "sha256//" prefix, which is
    // why pin.mid(8) is the bare key.
    const QString pin = QStringLiteral("sha256//") + QString::fromLatin1(QByteArray(32, 'k').toBase64());
    QTest::newRow("the default") << QString() << QString() << "clear";
    // Surrounding spaces are tolerated, and this word also means clear.
    QTest::newRow("Нет") << QStringLiteral(" нет ") << QString() << "clear";
    QTest::newRow("TLS") << QStringLiteral("tls") << QString() << "tls";
    // Mode letters are matched without regard to case: "tls" and "TLS" both count.
    QTest::newRow("TLS with a key") << QStringLiteral("TLS") << pin << "pinned";
    QTest::newRow("an unknown mode") << QStringLiteral("SSL") << QString() << "Шифрование FTP";
    QTest::newRow("a key without sha256//") << QStringLiteral("TLS") << pin.mid(8) << "Ключ сервера FTP";
    // 31 bytes also encode to 44 characters, so only the decoded length tells this key apart.
    QTest::newRow("a key of 31 bytes")
        << QStringLiteral("TLS")
        << QStringLiteral("sha256//") + QString::fromLatin1(QByteArray(31, 'k').toBase64())
        << "Ключ сервера FTP";
    // The last four characters are replaced with letters outside the base64 alphabet.
    QTest::newRow("a key that is no base64")
        << QStringLiteral("TLS") << pin.chopped(4) + QStringLiteral("ЖЖЖ=") << "Ключ сервера FTP";
    QTest::newRow("a key with clear FTP") << QStringLiteral("Нет") << pin << "Ключ сервера FTP";
}

void TestExchangeHelpers::ftpSecurity() {
    QFETCH(QString, encryption);
    QFETCH(QString, key);
    QFETCH(QString, result);
    FtpSecurity security;
    QString error;
    // "Север" stands for the server's name; any refusal must quote it in «» and name the setting
    // at fault.
    const bool ok = parseFtpSecurity(encryption, key, QStringLiteral("Север"), &security, &error);
    if (result == QLatin1String("clear") || result == QLatin1String("tls") ||
        result == QLatin1String("pinned")) {
        QVERIFY2(ok, qPrintable(error));
        // Success means TLS is on for "tls" and "pinned", and the pinned key is kept only in the
        // "pinned" row.
        QCOMPARE(security.tls, result != QLatin1String("clear"));
        QCOMPARE(security.pinnedKey, result == QLatin1String("pinned") ? key : QString());
        return;
    }
    QVERIFY(!ok);
    QVERIFY2(error.contains(QStringLiteral("«Север»")) && error.contains(result), qPrintable(error));
}

void TestExchangeHelpers::serviceServer_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("host and port") << "ftp.office.example:2121;agent;secret" << true << "ftp.office.example"
                                   << 2121 << "agent"
                                   << "secret";
    QTest::newRow("no port: the standard one")
        << "10.0.0.5;agent;secret" << true << "10.0.0.5" << 2100 << "agent"
        << "secret";
    // Only the first two ';' split the fields; the rest, separators included, is the password.
    QTest::newRow("password with separators") << "h;agent;se;cr;et" << true << "h" << 2100 << "agent"
                                              << "se;cr;et";
    QTest::newRow("empty password") << "h:21;agent;" << true << "h" << 21 << "agent"
                                    << "";
    // The brackets of an IPv6 address are removed from the host.
    QTest::newRow("bracketed IPv6") << "[::1]:2121;a;b" << true << "::1" << 2121 << "a"
                                    << "b";
    QTest::newRow("port not a number") << "h:ftp;a;b" << false << "" << 0 << ""
                                       << "";
    QTest::newRow("port out of range") << "h:70000;a;b" << false << "" << 0 << ""
                                       << "";
    QTest::newRow("empty port") << "h:;a;b" << false << "" << 0 << ""
                                << "";
    QTest::newRow("no host") << ":2121;a;b" << false << "" << 0 << ""
                             << "";
    QTest::newRow("no password field") << "h;a" << false << "" << 0 << ""
                                       << "";
}

void TestExchangeHelpers::serviceServer() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    FtpEndpoint endpoint;
    QCOMPARE(parseServiceServer(text, 2100, &endpoint), valid); // 2100 stands for the standard port
    if (!valid)
        return;
    QTEST(endpoint.host, "host");
    QTEST(endpoint.port, "port");
    QTEST(endpoint.user, "user");
    QTEST(endpoint.password, "password");
}

void TestExchangeHelpers::serviceServerFromEnvironment() {
    // A complete setting in the environment gives both host and port.
    qputenv("KAVRIO_SERVICE_FTP", "ftp.example:2200;svc;pw");
    FtpEndpoint configured = ::serviceServer();
    QCOMPARE(configured.host, QStringLiteral("ftp.example"));
    QCOMPARE(configured.port, 2200);
    qputenv("KAVRIO_SERVICE_FTP", "ftp.example;svc;pw");
    // When the setting has no port, KAVRIO_FTP_PORT supplies it.
    qputenv("KAVRIO_FTP_PORT", "2300");
    QCOMPARE(::serviceServer().port, 2300);
    qunsetenv("KAVRIO_FTP_PORT");

    qunsetenv("KAVRIO_SERVICE_FTP");
    // With no setting the built-in server is used, which has a host.
    const FtpEndpoint builtIn = ::serviceServer();
    QVERIFY(!builtIn.host.isEmpty());

    qputenv("KAVRIO_SERVICE_FTP", "broken");
    // ignoreMessage expects this warning, so the test fails if a broken setting is dropped
    // silently.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("KAVRIO_SERVICE_FTP")));
    configured = ::serviceServer();
    // A broken setting falls back to the built-in host and port.
    QCOMPARE(configured.host, builtIn.host);
    QCOMPARE(configured.port, builtIn.port);
    qunsetenv("KAVRIO_SERVICE_FTP");

    // The service server is sealed by its own setting; one that is neither clear nor TLS leaves it
    // refused, never clear.
    QVERIFY(!builtIn.tls && builtIn.refused.isEmpty());
    const QString pin = QStringLiteral("sha256//") + QString::fromLatin1(QByteArray(32, 'k').toBase64());
    // A single value carries both the mode and the pinned key.
    qputenv("KAVRIO_SERVICE_FTP_SECURITY", (QStringLiteral("TLS ") + pin).toUtf8());
    const FtpEndpoint sealed = ::serviceServer();
    QVERIFY(sealed.tls && sealed.refused.isEmpty());
    QCOMPARE(sealed.pinnedKey, pin);
    qputenv("KAVRIO_SERVICE_FTP_SECURITY", "SSL");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("service server is not used")));
    // An unknown mode leaves the service server refused, with a warning.
    QVERIFY(!::serviceServer().refused.isEmpty());
    qunsetenv("KAVRIO_SERVICE_FTP_SECURITY");
}

void TestExchangeHelpers::referenceLine_data() {
    QTest::addColumn<QStringList>("listing");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("serverName");

    QTest::newRow("machine-readable")
        << QStringList{"type=cdir; .", "type=file;modify=20211220073652; spr_tov.txt"} << 1 << "spr_tov.txt";
    // The name is given as the server spells it, in capitals.
    QTest::newRow("server's own listing, in capitals")
        << QStringList{"-rw-r--r-- 1 ftp ftp 10 Dec 20 07:36 SPR_KL.TXT"} << 0 << "SPR_KL.TXT";
    // Upper-cased, "ß" is two letters: the name must still be cut from the line as it stands.
    QTest::newRow("owner with a sharp s")
        << QStringList{"-rw-r--r-- 1 weiß ftp 10 Dec 20 07:36 spr_kl.txt"} << 0 << "spr_kl.txt";
    // A longer name ending in a reference name does not count: the result is -1 and the name is
    // emptied.
    QTest::newRow("no reference") << QStringList{"type=file; spr.zip", "type=file; myspr_kl.txt"} << -1 << "";
}

void TestExchangeHelpers::referenceLine() {
    QFETCH(QStringList, listing);
    QFETCH(int, line);
    QFETCH(QString, serverName);
    // Starts out non-empty, so the check shows the call overwrites it every time.
    QString name = QStringLiteral("stale");
    QCOMPARE(findReferenceLine(listing, &name), line);
    QCOMPARE(name, serverName);
}

QTEST_GUILESS_MAIN(TestExchangeHelpers)
#include "test_exchange_helpers.moc"
