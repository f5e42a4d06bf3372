// FtpSession over a slow link: a mobile network's round trip and a server that is slow to greet are
// not a dead server. Only opening the TCP connection has the short limit.
#include "ftp_session.h"
#include "script_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString user = QStringLiteral("agent");
const QString password = QStringLiteral("secret");
// Room for a loaded machine above the limit that should have ended the wait.
constexpr qint64 slackMs = 2500;

QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool put(const QString &path, const QByteArray &data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

bool canListenOn(const QHostAddress &address) {
    QTcpServer probe;
    return probe.listen(address);
}

// The office's server behind a slow link; the session talks to the link.
struct SlowOffice {
    QTemporaryDir dir;
    ScriptServer server;
    ScriptServer link;
    QString remote(const QString &path) const { return dir.filePath(QStringLiteral("root/") + path); }
    QString local(const QString &name) const { return dir.filePath(QStringLiteral("work/") + name); }

    bool start(const QString &host, int oneWayMs, int greetingMs) {
        QDir().mkpath(remote(QStringLiteral("office")));
        QDir().mkpath(local(QString()));
        if (!server.startFtp(dir.filePath(QStringLiteral("root")), user, password,
                             {QStringLiteral("--host"), host})) {
            qWarning() << server.error();
            return false;
        }
        if (!link.startSlowLink(host, server.port(), oneWayMs, greetingMs))
            qWarning() << link.error();
        return link.port() > 0;
    }
};

// A listener whose queue is full: the system drops further connection requests unanswered, as a
// host behind a dead link does.
class DeafListener {
public:
    DeafListener() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        auto *any = reinterpret_cast<sockaddr *>(&address);
        if (listener_ < 0 || filler_ < 0 || ::bind(listener_, any, length) != 0 ||
            ::listen(listener_, 0) != 0 || ::getsockname(listener_, any, &length) != 0 ||
            ::connect(filler_, any, length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~DeafListener() {
        for (int fd : {filler_, listener_}) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    DeafListener(const DeafListener &) = delete;
    DeafListener &operator=(const DeafListener &) = delete;
    int port() const { return port_; }

private:
    int listener_ = -1;
    int filler_ = -1;
    int port_ = 0;
};

} // namespace

class TestFtpSlowLink : public QObject {
    Q_OBJECT
private slots:
    void wholeExchangeSucceeds_data();
    void wholeExchangeSucceeds();
    void unansweredConnectGivesUpAfterConnectLimit();
};

void TestFtpSlowLink::wholeExchangeSucceeds_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("oneWayMs");
    QTest::addColumn<int>("greetingMs");
    QTest::newRow("300 ms round trip") << QStringLiteral("127.0.0.1") << 150 << 0;
    QTest::newRow("500 ms round trip") << QStringLiteral("127.0.0.1") << 250 << 0;
    QTest::newRow("greeting after 0.9 s, 100 ms round trip") << QStringLiteral("127.0.0.1") << 50 << 900;
    QTest::newRow("greeting after 1.5 s") << QStringLiteral("127.0.0.1") << 0 << 1500;
    QTest::newRow("IPv6, greeting after 1.5 s") << QStringLiteral("::1") << 0 << 1500;
}

void TestFtpSlowLink::wholeExchangeSucceeds() {
    QFETCH(QString, host);
    QFETCH(int, oneWayMs);
    QFETCH(int, greetingMs);
    if (!canListenOn(QHostAddress(host)))
        QSKIP("this machine has no such loopback address");
    SlowOffice office;
    QVERIFY(office.start(host, oneWayMs, greetingMs));
    const QByteArray goods = QByteArray("fresh goods\r\n").repeated(20000);
    const QByteArray order = "1220143005;order;\r\n" + QByteArray(100000, 'z');
    QVERIFY(put(office.remote(QStringLiteral("office/spr_tov.txt")), goods));
    QVERIFY(put(office.local(QStringLiteral("1220143005.001")), order));

    // The limits every exchange uses.
    FtpSession session({host, office.link.port(), user, password});
    QVERIFY2(session.connect(), qPrintable(session.lastError()));
    QVERIFY2(session.changeDir(QStringLiteral("office")), qPrintable(session.lastError()));
    QStringList lines;
    QVERIFY2(session.listMachine(&lines), qPrintable(session.lastError()));
    QCOMPARE(lines.filter(QStringLiteral(" spr_tov.txt")).size(), 1);
    QVERIFY2(session.download(QStringLiteral("spr_tov.txt"), office.local(QStringLiteral("spr_tov.txt"))),
             qPrintable(session.lastError()));
    QCOMPARE(readAll(office.local(QStringLiteral("spr_tov.txt"))), goods);
    QVERIFY2(session.upload(office.local(QStringLiteral("1220143005.001")), QStringLiteral("1220143005.001")),
             qPrintable(session.lastError()));
    QCOMPARE(readAll(office.remote(QStringLiteral("office/1220143005.001"))), order);
    // A slow reply is waited for, not taken for a broken connection.
    QCOMPARE(session.connectionsOpened(), 1);
    session.quit();
}

void TestFtpSlowLink::unansweredConnectGivesUpAfterConnectLimit() {
    // The long reply limit is for a server that answered the connection; a host that does not
    // answer at all is given up after the connect limit.
    DeafListener deaf;
    QVERIFY(deaf.port() > 0);
    const FtpTimeouts timeouts{1000, 30, 30};
    FtpSession session({QStringLiteral("127.0.0.1"), deaf.port(), user, password}, timeouts);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!session.connect());
    QVERIFY2(clock.elapsed() < timeouts.connectMs + slackMs, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(session.lastErrorKind(), FtpSession::Error::Connect);
}

QTEST_GUILESS_MAIN(TestFtpSlowLink)
#include "test_ftp_slow_link.moc"
