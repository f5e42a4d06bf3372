// Choosing the office's server from the "Адрес FTP" list, and the built-in service server.
#include "exchange_rig.h"
#include "server_list.h"

#include <QtTest>

using namespace rig;

// Each test with a _data twin runs once per row added there; the others build a Rig whose FTP
// server listens on the standard port, so an exchange succeeds only if it dials that port.
class TestServerChoice : public QObject {
    Q_OBJECT
private slots:
    void entryParsing_data();
    void entryParsing();
    void standardPort_data();
    void standardPort();
    void serviceServerValue_data();
    void serviceServerValue();
    void firstAnsweringServerIsKept_data();
    void firstAnsweringServerIsKept();
    void exchangeUsesTheStandardPort_data();
    void exchangeUsesTheStandardPort();
    void serviceServerIsUsedWithoutProbe();
};

void TestServerChoice::entryParsing_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("hosts");
    QTest::addColumn<QList<int>>("probePorts"); // 2100 stands for the standard port
    QTest::newRow("address with port, host without")
        << "10.0.0.1:2121;office.example" << QStringList{"10.0.0.1", "office.example"}
        << QList<int>{2121, 2100};
    // Worked row: " a.example : 2200 " is trimmed to host a.example with probe port 2200, the
    // empty and all-blank entries yield nothing, and b.example without a port gets 2100.
    QTest::newRow("blank entries skipped, blanks trimmed")
        << " ; a.example : 2200 ;;  ;b.example;" << QStringList{"a.example", "b.example"}
        << QList<int>{2200, 2100};
    // "ftp" is not a number, 0 and 70000 fall outside the TCP port range, and "d:" has nothing
    // after the colon, so all four fall back to 2100 while keeping their hosts.
    QTest::newRow("port not a number or out of range means the standard port")
        << "a:ftp;b:0;c:70000;d:" << QStringList{"a", "b", "c", "d"} << QList<int>{2100, 2100, 2100, 2100};
    QTest::newRow("empty setting") << "" << QStringList() << QList<int>();
}

void TestServerChoice::entryParsing() {
    QFETCH(QString, list);
    QFETCH(QStringList, hosts);
    QFETCH(QList<int>, probePorts);
    QStringList gotHosts;
    QList<int> gotPorts;
    // The 2100 passed here is the fallback that the probePorts column expects.
    for (const ServerEntry &entry : parseServerList(list, 2100)) {
        gotHosts << entry.host;
        gotPorts << entry.probePort;
    }
    QCOMPARE(gotHosts, hosts);
    QCOMPARE(gotPorts, probePorts);
}

void TestServerChoice::standardPort_data() {
    QTest::addColumn<QByteArray>("variable"); // KAVRIO_FTP_PORT; null: not set
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("warns");
    QTest::newRow("not set") << QByteArray() << 21 << false;
    QTest::newRow("a port") << QByteArray("2121") << 2121 << false;
    QTest::newRow("blanks around") << QByteArray(" 2121 ") << 2121 << false;
    QTest::newRow("not a number") << QByteArray("ftp") << 21 << true;
    QTest::newRow("zero") << QByteArray("0") << 21 << true;
    QTest::newRow("out of range") << QByteArray("70000") << 21 << true;
}

void TestServerChoice::standardPort() {
    QFETCH(QByteArray, variable);
    QFETCH(int, port);
    QFETCH(bool, warns);
    // A null QByteArray marks an unset variable, so "not set" is tested apart from any set value.
    if (variable.isNull())
        qunsetenv("KAVRIO_FTP_PORT");
    else
        qputenv("KAVRIO_FTP_PORT", variable);
    // The expected warning is registered before the call; if it is registered but never emitted,
    // the row fails.
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("KAVRIO_FTP_PORT")));
    const int got = standardFtpPort();
    // The variable is cleared before comparing, because a failing QCOMPARE returns at once and
    // would leave it set for later rows.
    qunsetenv("KAVRIO_FTP_PORT");
    QCOMPARE(got, port);
}

void TestServerChoice::serviceServerValue_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("service");
    // Only the whole value counts, after trimming and regardless of case; a list or a host name
    // that merely contains it does not.
    QTest::newRow("upper case") << "KVFTP" << true;
    QTest::newRow("mixed case with blanks") << "  kvFtp \t" << true;
    QTest::newRow("part of a list") << "kvftp;10.0.0.1" << false;
    QTest::newRow("a host") << "kvftp.example" << false;
}

void TestServerChoice::serviceServerValue() {
    QFETCH(QString, value);
    QFETCH(bool, service);
    QCOMPARE(isServiceServerValue(value), service);
}

void TestServerChoice::firstAnsweringServerIsKept_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("kept"); // IPServerFTP afterwards; empty: unchanged, and the message shown
    QTest::newRow("unreachable first, blank entry, then the server") << "localhost:%1; ;127.0.0.1:%2"
                                                                     << "127.0.0.1";
    QTest::newRow("the server alone, blanks around") << "  127.0.0.1:%2 ;"
                                                     << "127.0.0.1";
    QTest::newRow("no port: probed on the standard port") << "localhost:%1;127.0.0.1"
                                                          << "127.0.0.1";
    QTest::newRow("port not a number: probed on the standard port") << "127.0.0.1:ftp"
                                                                    << "127.0.0.1";
    // Both entries point at the closed port and the blank between them is skipped, so no entry
    // answers.
    QTest::newRow("nobody answers") << "127.0.0.1:%1;;localhost:%1" << QString();
    QTest::newRow("empty setting") << "" << QString();
}

void TestServerChoice::firstAnsweringServerIsKept() {
    QFETCH(QString, list);
    QFETCH(QString, kept);
    Rig rig;
    QVERIFY(rig.startFtp()); // its port is the standard one
    // "%1" a port nobody listens on, "%2" the live server's port.
    const int closed = closedPort();
    // The text is taken by value, so the row's list stays unsubstituted; the lambda is called
    // again below to rebuild the expected unchanged setting.
    auto ports = [&](QString text) {
        return text.replace(QStringLiteral("%1"), QString::number(closed))
            .replace(QStringLiteral("%2"), QString::number(rig.server.port()));
    };
    rig.state.IPServerFTP = ports(list);

    const bool chosen = rig.exchange.multiConnectFTP();
    QCOMPARE(chosen, !kept.isEmpty());
    if (chosen) {
        QCOMPARE(rig.state.IPServerFTP, kept);
        QVERIFY(rig.feedback.alerts.isEmpty());
    } else {
        QCOMPARE(rig.state.IPServerFTP, ports(list));
        // The single alert carries the setting exactly as it was, after substitution.
        QCOMPARE(rig.feedback.alerts,
                 QStringList{QStringLiteral("Ошибка соединения с сервером! ") + ports(list)});
    }
}

void TestServerChoice::exchangeUsesTheStandardPort_data() {
    QTest::addColumn<QString>(
        "list"); // "%1" a port nobody listens on, "%2" a port that answers but is no FTP server
    // The probe succeeds against notFtp, yet the upload still works only because it goes to the
    // rig's server on the standard port.
    QTest::newRow("the probe port answers but serves no FTP") << "127.0.0.1:%2";
    QTest::newRow("unreachable address with a port, then a host without") << "localhost:%1;127.0.0.1";
}

void TestServerChoice::exchangeUsesTheStandardPort() {
    // The port of an entry only says where to probe; the office's FTP server is on the standard port.
    QFETCH(QString, list);
    Rig rig;
    QVERIFY(rig.startFtp());
    QTcpServer notFtp; // takes connections and never greets
    QVERIFY(notFtp.listen(QHostAddress::LocalHost));
    rig.state.IPServerFTP = QString(list)
                                .replace(QStringLiteral("%1"), QString::number(closedPort()))
                                .replace(QStringLiteral("%2"), QString::number(notFtp.serverPort()));
    const QStringList orders{QStringLiteral("1220143005.001"), QStringLiteral("1220143006.001")};
    for (const QString &order : orders)
        rig.putDocument(order);

    rig.exchange.pFTPLoadUploadOneFile(rig.local(orders[0]));
    QVERIFY2(rig.feedback.alerts.isEmpty(), qPrintable(rig.feedback.alerts.join('\n')));
    QCOMPARE(filesIn(rig.remote(QStringLiteral("upload"))), QStringList{orders[0]});
    // After the first exchange the list is narrowed to the host that answered, without the probe
    // port it was given.
    QCOMPARE(rig.state.IPServerFTP, QStringLiteral("127.0.0.1"));

    // The next exchange of the run probes the kept host alone, on the standard port.
    rig.exchange.pFTPLoadUploadOneFile(rig.local(orders[1]));
    QVERIFY2(rig.feedback.alerts.isEmpty(), qPrintable(rig.feedback.alerts.join('\n')));
    // Both orders reaching the upload folder shows the narrowed setting is reused without further
    // alerts.
    QCOMPARE(filesIn(rig.remote(QStringLiteral("upload"))), orders);
}

void TestServerChoice::serviceServerIsUsedWithoutProbe() {
    Rig rig;
    QVERIFY(rig.startFtp());
    // The service server's address, port, user and password come from this variable, pointed here
    // at the rig's live server.
    qputenv("KAVRIO_SERVICE_FTP",
            QStringLiteral("127.0.0.1:%1;%2;%3").arg(rig.server.port()).arg(user, password).toUtf8());
    // Credentials of the connection do not matter for the service server.
    rig.state.UserNameFTP = QStringLiteral("nobody");
    // Blanks and mixed case still match, as serviceServerValue shows, so this value selects the
    // service server instead of a list to probe.
    rig.state.IPServerFTP = QStringLiteral(" kvFtp ");
    rig.putDocument(QStringLiteral("1220143005.001"));

    rig.exchange.pFTPLoadUploadOneFile(rig.local(QStringLiteral("1220143005.001")));
    // Cleared before the checks so a failing verification cannot leak the variable into other
    // tests.
    qunsetenv("KAVRIO_SERVICE_FTP");
    QVERIFY2(rig.feedback.alerts.isEmpty(), qPrintable(rig.feedback.alerts.join('\n')));
    QCOMPARE(filesIn(rig.remote(QStringLiteral("upload"))), QStringList{QStringLiteral("1220143005.001")});
    // Unlike a chosen list entry, the service value is left exactly as typed, blanks included.
    QCOMPARE(rig.state.IPServerFTP, QStringLiteral(" kvFtp "));
}

// Creates the application object and runs the private slots in declaration order.
QTEST_MAIN(TestServerChoice)
#include "test_server_choice.moc"
