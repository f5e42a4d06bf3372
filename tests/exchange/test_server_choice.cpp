// Choosing the office's server from the "Адрес FTP" list, and the built-in service server.
#include "exchange_rig.h"
#include "server_list.h"

#include <QtTest>

using namespace rig;

class TestServerChoice : public QObject {
    Q_OBJECT
private slots:
    void entryParsing_data();
    void entryParsing();
    void serviceServerValue_data();
    void serviceServerValue();
    void firstAnsweringServerIsKept_data();
    void firstAnsweringServerIsKept();
    void exchangeUsesTheChosenServer();
    void serviceServerIsUsedWithoutProbe();
};

void TestServerChoice::entryParsing_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("hosts");
    QTest::addColumn<QList<int>>("ports");
    QTest::addColumn<QStringList>("addresses"); // what IPServerFTP keeps when the entry is chosen
    QTest::newRow("address with port, host without")
        << "10.0.0.1:2121;office.example" << QStringList{"10.0.0.1", "office.example"} << QList<int>{2121, 21}
        << QStringList{"10.0.0.1:2121", "office.example"};
    QTest::newRow("blank entries skipped, blanks trimmed")
        << " ; a.example : 2100 ;;  ;b.example;" << QStringList{"a.example", "b.example"}
        << QList<int>{2100, 21} << QStringList{"a.example:2100", "b.example"};
    QTest::newRow("port not a number or out of range means 21")
        << "a:ftp;b:0;c:70000;d:" << QStringList{"a", "b", "c", "d"} << QList<int>{21, 21, 21, 21}
        << QStringList{"a", "b", "c", "d"};
    QTest::newRow("empty setting") << "" << QStringList() << QList<int>() << QStringList();
}

void TestServerChoice::entryParsing() {
    QFETCH(QString, list);
    QFETCH(QStringList, hosts);
    QFETCH(QList<int>, ports);
    QFETCH(QStringList, addresses);
    QStringList gotHosts, gotAddresses;
    QList<int> gotPorts;
    for (const ServerEntry &entry : parseServerList(list)) {
        gotHosts << entry.host;
        gotPorts << entry.port;
        gotAddresses << entry.address();
    }
    QCOMPARE(gotHosts, hosts);
    QCOMPARE(gotPorts, ports);
    QCOMPARE(gotAddresses, addresses);
}

void TestServerChoice::serviceServerValue_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("service");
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
    QTest::newRow("unreachable first, blank entry, then the server") << "127.0.0.1:%1; ;127.0.0.1:%2"
                                                                     << "127.0.0.1:%2";
    QTest::newRow("the server alone, blanks around") << "  127.0.0.1:%2 ;"
                                                     << "127.0.0.1:%2";
    QTest::newRow("nobody answers") << "127.0.0.1:%1;;localhost:%1" << QString();
    QTest::newRow("empty setting") << "" << QString();
}

void TestServerChoice::firstAnsweringServerIsKept() {
    QFETCH(QString, list);
    QFETCH(QString, kept);
    Rig rig;
    QVERIFY(rig.startFtp());
    // "%1" a port nobody listens on, "%2" the live server's port.
    const int closed = closedPort();
    auto ports = [&](QString text) {
        return text.replace(QStringLiteral("%1"), QString::number(closed))
            .replace(QStringLiteral("%2"), QString::number(rig.server.port()));
    };
    rig.state.IPServerFTP = ports(list);

    const bool chosen = rig.exchange.multiConnectFTP();
    QCOMPARE(chosen, !kept.isEmpty());
    if (chosen) {
        QCOMPARE(rig.state.IPServerFTP, ports(kept));
        QVERIFY(rig.feedback.alerts.isEmpty());
    } else {
        QCOMPARE(rig.state.IPServerFTP, ports(list));
        QCOMPARE(rig.feedback.alerts,
                 QStringList{QStringLiteral("Ошибка соединения с сервером! ") + ports(list)});
    }
}

void TestServerChoice::exchangeUsesTheChosenServer() {
    // The chosen entry's port carries the FTP connection too: the office here is not on port 21.
    Rig rig;
    QVERIFY(rig.startFtp());
    rig.state.IPServerFTP =
        QStringLiteral("127.0.0.1:%1;127.0.0.1:%2").arg(closedPort()).arg(rig.server.port());
    rig.putDocument(QStringLiteral("1220143005.001"));

    rig.exchange.pFTPLoadUploadOneFile(rig.local(QStringLiteral("1220143005.001")));
    QVERIFY2(rig.feedback.alerts.isEmpty(), qPrintable(rig.feedback.alerts.join('\n')));
    QCOMPARE(filesIn(rig.remote(QStringLiteral("upload"))), QStringList{QStringLiteral("1220143005.001")});
    QCOMPARE(rig.state.IPServerFTP, QStringLiteral("127.0.0.1:%1").arg(rig.server.port()));
}

void TestServerChoice::serviceServerIsUsedWithoutProbe() {
    Rig rig;
    QVERIFY(rig.startFtp());
    qputenv("KAVRIO_SERVICE_FTP",
            QStringLiteral("127.0.0.1:%1;%2;%3").arg(rig.server.port()).arg(user, password).toUtf8());
    // Credentials of the connection do not matter for the service server.
    rig.state.UserNameFTP = QStringLiteral("nobody");
    rig.state.IPServerFTP = QStringLiteral(" kvFtp ");
    rig.putDocument(QStringLiteral("1220143005.001"));

    rig.exchange.pFTPLoadUploadOneFile(rig.local(QStringLiteral("1220143005.001")));
    qunsetenv("KAVRIO_SERVICE_FTP");
    QVERIFY2(rig.feedback.alerts.isEmpty(), qPrintable(rig.feedback.alerts.join('\n')));
    QCOMPARE(filesIn(rig.remote(QStringLiteral("upload"))), QStringList{QStringLiteral("1220143005.001")});
    QCOMPARE(rig.state.IPServerFTP, QStringLiteral(" kvFtp "));
}

QTEST_MAIN(TestServerChoice)
#include "test_server_choice.moc"
