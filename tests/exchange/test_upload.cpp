// Sending documents from the work folder: a file leaves the folder only once the office has it.
#include "control_names.h"
#include "exchange_rig.h"
#include "job_names.h"
#include "remove_fault.h"

#include <QtTest>

using namespace rig;

namespace {
const QString order = QStringLiteral("1220143005.001");
const QString connectAlert = QStringLiteral("Ошибка connect\r\n\r\nОшибка при соединении с сервером:\r\n\r\n"
                                            "-отсутствует Internet соединение;\r\n-неправильный пароль;\r\n"
                                            "-неправильный логин;\r\n\r\n127.0.0.1");
// A drop folder for agents: files may be put there, but neither renamed nor deleted.
const QString dropFolder = QStringLiteral("RNFR,RNTO,DELE");

QString leftText(const QString &temporary) {
    return QStringLiteral("на сервере остался временный файл: ") + temporary;
}

// The names the server was asked to store, in order, from its command log.
QStringList storedNames(const QString &log) {
    QStringList names;
    for (const QByteArray &line : readAll(log).split('\n')) {
        if (line.startsWith("STOR "))
            names << QString::fromUtf8(line.mid(5).trimmed());
    }
    return names;
}
} // namespace

class TestUpload : public QObject {
    Q_OBJECT
private slots:
    void oneFileIsSentAndLeavesTheOutbox_data();
    void oneFileIsSentAndLeavesTheOutbox();
    void oneFileStaysWhenItCannotBeSent_data();
    void oneFileStaysWhenItCannotBeSent();
    void missingFileIsNotSent();
    void uploadJobSendsTheFileItWasPostedFor();
    void severalFilesStopAtTheFirstFailure();
    void emptyFileIsNeverSent();
    void sentFileThatStaysInTheOutboxIsTold_data();
    void sentFileThatStaysInTheOutboxIsTold();
    void eachDocumentIsSentOnceWhenRenamesAreRefused_data();
    void eachDocumentIsSentOnceWhenRenamesAreRefused();
    void brokenDocumentIsNotLeftHalfUnderItsName_data();
    void brokenDocumentIsNotLeftHalfUnderItsName();
    void documentsGoOneAfterAnotherInTheOrderOfTheirNames_data();
    void documentsGoOneAfterAnotherInTheOrderOfTheirNames();
    void documentsShareTwoConnectionsWhereAllowedAndWorthIt_data();
    void documentsShareTwoConnectionsWhereAllowedAndWorthIt();
};

void TestUpload::oneFileIsSentAndLeavesTheOutbox_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("left"); // the temporary file the server would not let go
    QTest::newRow("upload folder") << QStringLiteral("upload") << QStringList() << QString();
    QTest::newRow("start folder") << QString() << QStringList() << QString();
    QTest::newRow("server refuses renames")
        << QStringLiteral("upload") << QStringList{"--no-rename"} << QString();
    QTest::newRow("server refuses renames and deletions")
        << QStringLiteral("upload") << QStringList{"--refuse", dropFolder} << "." + order + ".part";
}

void TestUpload::oneFileIsSentAndLeavesTheOutbox() {
    QFETCH(QString, folder);
    QFETCH(QStringList, options);
    QFETCH(QString, left);
    Rig rig;
    QVERIFY(rig.startFtp(options));
    rig.state.FolderUploadFTP = folder;
    const QByteArray text =
        "@4711;авто|TimeStart=20.12.2021 14:28:51|\r\n" + QByteArray("A1;10;1;\r\n").repeated(5000);
    rig.putDocument(order, text);
    rig.putDocument(QStringLiteral("K1220142000.001"));

    rig.exchange.pFTPLoadUploadOneFile(rig.local(order));

    QVERIFY2(rig.feedback.alerts.isEmpty(), qPrintable(rig.feedback.alerts.join('\n')));
    const QString landed = folder.isEmpty() ? rig.remote(order) : rig.remote(folder + '/' + order);
    QCOMPARE(readAll(landed), text);
    QStringList onServer{order};
    if (!left.isEmpty())
        onServer.prepend(left);
    QCOMPARE(filesIn(QFileInfo(landed).path()), onServer);
    QVERIFY(!QFile::exists(rig.local(order)));
    QCOMPARE(readAll(rig.archive(order)), text);
    // Only the file the call was for; the payment still waits.
    QVERIFY(QFile::exists(rig.local(QStringLiteral("K1220142000.001"))));
    QCOMPARE(rig.state.view.text(ControlNames::LabelGlavnInfo),
             left.isEmpty() ? QStringLiteral("Файл заявки отправлен: ") + rig.local(order) : leftText(left));
    QCOMPARE(rig.state.view.text(ControlNames::LabelInfoSinhr),
             QStringLiteral("Заявки сегодня: 1 (неотправ.): 0\r\nОплаты сегодня: 1 (неотправ.): 1"));
    QVERIFY(!rig.exchange.isBusy());
}

void TestUpload::oneFileStaysWhenItCannotBeSent_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("alert"); // %1: the server's port
    QTest::newRow("wrong password") << QStringLiteral("password") << connectAlert;
    QTest::newRow("missing folder")
        << QStringLiteral("folder")
        << QStringLiteral("Ошибка ChangeDir\r\n\r\nОшибка при смене директории!\r\n\r\nno-such");
    QTest::newRow("server stopped") << QStringLiteral("stopped")
                                    << QStringLiteral("Ошибка соединения с сервером! 127.0.0.1:%1");
}

void TestUpload::oneFileStaysWhenItCannotBeSent() {
    QFETCH(QString, fault);
    QFETCH(QString, alert);
    Rig rig;
    QVERIFY(rig.startFtp());
    const int port = rig.server.port();
    if (fault == QLatin1String("password"))
        rig.state.PasswordFTP = QStringLiteral("wrong");
    else if (fault == QLatin1String("folder"))
        rig.state.FolderUploadFTP = QStringLiteral("no-such");
    else
        rig.server.stop();
    rig.putDocument(order);

    rig.exchange.pFTPLoadUploadOneFile(rig.local(order));

    QCOMPARE(rig.feedback.alerts,
             QStringList{QString(alert).replace(QStringLiteral("%1"), QString::number(port))});
    QVERIFY(QFile::exists(rig.local(order)));
    QVERIFY(filesIn(rig.remote(QStringLiteral("upload"))).isEmpty());
    QVERIFY(!rig.exchange.isBusy());
    // The status lines no longer say it is connecting: the file was not sent.
    const QString status = QStringLiteral("ошибка отправки: ") + rig.local(order);
    QCOMPARE(rig.state.view.text(ControlNames::LabelGlavnInfo), status);
    QCOMPARE(rig.state.view.text(ControlNames::labelFullName), status);
}

void TestUpload::missingFileIsNotSent() {
    Rig rig;
    rig.state.IPServerFTP = QStringLiteral("127.0.0.1:%1").arg(closedPort());
    rig.exchange.pFTPLoadUploadOneFile(rig.local(order));
    // Not even a connection attempt, so no message either.
    QVERIFY(rig.feedback.alerts.isEmpty());
    QCOMPARE(rig.state.view.text(ControlNames::LabelGlavnInfo), QString());
}

void TestUpload::uploadJobSendsTheFileItWasPostedFor() {
    Rig rig;
    QVERIFY(rig.startFtp());
    rig.putDocument(order);
    rig.putDocument(QStringLiteral("1220143006.001"));
    rig.jobs.post(JobNames::upload(rig.local(order)));
    rig.jobs.post(JobNames::upload(rig.local(QStringLiteral("1220150000.001")))); // never written
    rig.drain();
    QCOMPARE(filesIn(rig.remote(QStringLiteral("upload"))), QStringList{order});
    QVERIFY(QFile::exists(rig.local(QStringLiteral("1220143006.001"))));
    QVERIFY(rig.feedback.alerts.isEmpty());
}

void TestUpload::severalFilesStopAtTheFirstFailure() {
    Rig rig;
    QVERIFY(rig.startFtp());
    const QStringList names{QStringLiteral("1220140000.001"), QStringLiteral("1220140100.001"),
                            QStringLiteral("K1220140200.001")};
    for (const QString &name : names)
        rig.putDocument(name);
    // The office cannot take the second: its name is taken by a folder.
    QDir().mkpath(rig.remote(QStringLiteral("upload/") + names.at(1)));

    QVERIFY(rig.exchange.pFTPLoadUploadFiles(names));

    QCOMPARE(readAll(rig.remote(QStringLiteral("upload/") + names.at(0))), readAll(rig.archive(names.at(0))));
    QVERIFY(!QFile::exists(rig.local(names.at(0))));
    QVERIFY(QFile::exists(rig.local(names.at(1))));
    QVERIFY(QFile::exists(rig.local(names.at(2))));
    QVERIFY(!QFile::exists(rig.remote(QStringLiteral("upload/") + names.at(2))));
    // The stop is silent: the files simply wait for the next synchronisation.
    QVERIFY(rig.feedback.alerts.isEmpty());
    QCOMPARE(rig.state.view.text(ControlNames::LabelGlavnInfo),
             QStringLiteral("Файл заявки отправлен: ") + names.at(0));

    QDir(rig.remote(QStringLiteral("upload/") + names.at(1))).removeRecursively();
    QVERIFY(rig.exchange.pFTPLoadUploadFiles(names.mid(1)));
    QVERIFY(filesIn(rig.state.PathSaveNowZ).isEmpty());
    QCOMPARE(rig.state.view.text(ControlNames::LabelGlavnInfo), QStringLiteral("файлы отправлены успешно"));
}

// An empty document is what a full disk left of one in an earlier version: the office must not get
// it as the agent's order, and the agent's outbox keeps it for a look.
void TestUpload::emptyFileIsNeverSent() {
    Rig rig;
    QVERIFY(rig.startFtp());
    const QString empty = QStringLiteral("1220140000.001");
    rig.putDocument(empty, QByteArray());
    rig.putDocument(order);

    rig.exchange.pFTPLoadUploadOneFile(rig.local(empty));
    QVERIFY(rig.exchange.pFTPLoadUploadFiles({empty, order}));

    QCOMPARE(filesIn(rig.remote(QStringLiteral("upload"))), QStringList{order});
    QVERIFY(QFile::exists(rig.local(empty)));
    QVERIFY(rig.feedback.alerts.isEmpty());
}

// A document the office has and the outbox keeps would go a second time: the agent gets a box that
// names it, whichever way it was sent; the documents after it still go.
void TestUpload::sentFileThatStaysInTheOutboxIsTold_data() {
    QTest::addColumn<bool>("alone");
    QTest::newRow("its own upload") << true;
    QTest::newRow("with the others") << false;
}

void TestUpload::sentFileThatStaysInTheOutboxIsTold() {
    QFETCH(bool, alone);
    Rig rig;
    QVERIFY(rig.startFtp());
    const QString payment = QStringLiteral("K1220142000.001");
    rig.putDocument(order);
    rig.putDocument(payment);
    {
        const RemoveFault fault(order);
        if (alone)
            rig.exchange.pFTPLoadUploadOneFile(rig.local(order));
        else
            QVERIFY(rig.exchange.pFTPLoadUploadFiles({order, payment}));
    }
    QCOMPARE(rig.feedback.alerts,
             QStringList{QStringLiteral("Файл заявки отправлен, но не удален из папки отправки и будет "
                                        "отправлен еще раз: ") +
                         rig.local(order) + QStringLiteral(": нет доступа к файлу (Permission denied)")});
    QVERIFY(QFile::exists(rig.local(order)));
    QStringList sent{order};
    if (!alone)
        sent << payment;
    QCOMPARE(filesIn(rig.remote(QStringLiteral("upload"))), sent);
    QCOMPARE(QFile::exists(rig.local(payment)), alone);
}

// A server that refuses renames makes the first document of an exchange go twice (under the
// temporary name, then under its own); the rest of the exchange goes once, under its own name.
void TestUpload::eachDocumentIsSentOnceWhenRenamesAreRefused_data() {
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QStringList>("stored"); // what the server was asked to store, in order
    QTest::addColumn<QString>("left");       // the temporary file the server would not let go

    const QStringList viaTemporary{".1220140000.001.part", ".1220140100.001.part", ".K1220140200.001.part"};
    const QStringList direct{".1220140000.001.part", "1220140000.001", "1220140100.001", "K1220140200.001"};
    const QString first = QStringLiteral(".1220140000.001.part");
    QTest::newRow("renames allowed") << QString() << viaTemporary << QString();
    QTest::newRow("deletions refused") << QStringLiteral("DELE") << viaTemporary << QString();
    QTest::newRow("RNFR refused") << QStringLiteral("RNFR") << direct << QString();
    QTest::newRow("RNTO refused") << QStringLiteral("RNTO") << direct << QString();
    QTest::newRow("RNFR and deletions refused") << QStringLiteral("RNFR,DELE") << direct << first;
    QTest::newRow("RNTO and deletions refused") << QStringLiteral("RNTO,DELE") << direct << first;
    QTest::newRow("drop folder") << dropFolder << direct << first;
}

void TestUpload::eachDocumentIsSentOnceWhenRenamesAreRefused() {
    QFETCH(QString, refused);
    QFETCH(QStringList, stored);
    QFETCH(QString, left);
    Rig rig;
    const QString log = rig.dir.filePath(QStringLiteral("commands.log"));
    QStringList options{QStringLiteral("--log"), log};
    if (!refused.isEmpty())
        options << QStringLiteral("--refuse") << refused;
    QVERIFY(rig.startFtp(options));
    const QStringList names{QStringLiteral("1220140000.001"), QStringLiteral("1220140100.001"),
                            QStringLiteral("K1220140200.001")};
    for (const QString &name : names)
        rig.putDocument(name,
                        "@4711;" + name.toLatin1() + "|\r\n" + QByteArray("A1;10;1;\r\n").repeated(3000));

    QVERIFY(rig.exchange.pFTPLoadUploadFiles(names));

    QVERIFY2(rig.feedback.alerts.isEmpty(), qPrintable(rig.feedback.alerts.join('\n')));
    for (const QString &name : names) {
        QCOMPARE(readAll(rig.remote(QStringLiteral("upload/") + name)), readAll(rig.archive(name)));
        QVERIFY(!QFile::exists(rig.local(name)));
    }
    QStringList onServer = names;
    if (!left.isEmpty())
        onServer.prepend(left);
    QCOMPARE(filesIn(rig.remote(QStringLiteral("upload"))), onServer);
    QCOMPARE(storedNames(log), stored);
    QCOMPARE(rig.state.view.text(ControlNames::LabelGlavnInfo),
             left.isEmpty() ? QStringLiteral("файлы отправлены успешно") : leftText(left));
}

// Where renames are refused documents go under their final names, and a link that breaks in the
// middle of one leaves part of it there: the half is deleted, or the agent is told it stayed, and
// the document waits to go again.
void TestUpload::brokenDocumentIsNotLeftHalfUnderItsName_data() {
    QTest::addColumn<QStringList>("server");
    QTest::addColumn<bool>("told");
    // The first document goes to a temporary name (stored), is refused the rename and goes again
    // under its own (stored again); the second goes under its own at once: the third store.
    const QStringList cutSecond{"--no-rename", "--cut-stor", "1:3:40000"};
    QTest::newRow("renames refused") << cutSecond << false;
    QTest::newRow("renames and deletions refused") << cutSecond + QStringList{"--refuse", "DELE"} << true;
}

void TestUpload::brokenDocumentIsNotLeftHalfUnderItsName() {
    QFETCH(QStringList, server);
    QFETCH(bool, told);
    Rig rig;
    QVERIFY(rig.startFtp(server));
    // The reachability probe goes to a port of its own: the server counts connections.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    rig.state.IPServerFTP = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
    const QByteArray text =
        "@4711;авто|TimeStart=20.12.2021 14:28:51|\r\n" + QByteArray("A1;10;1;\r\n").repeated(20000);
    const QStringList names{QStringLiteral("1220140000.001"), QStringLiteral("1220140001.001")};
    for (const QString &name : names)
        rig.putDocument(name, text);

    QVERIFY(rig.exchange.pFTPLoadUploadFiles(names));

    QCOMPARE(readAll(rig.remote(QStringLiteral("upload/") + names[0])), text);
    QVERIFY(!QFile::exists(rig.local(names[0])));
    QVERIFY(QFile::exists(rig.local(names[1])));
    const QString half = rig.remote(QStringLiteral("upload/") + names[1]);
    QCOMPARE(QFile::exists(half), told);
    if (told)
        QVERIFY(readAll(half).size() < text.size());
    const bool toldOfIt = rig.feedback.alerts.join('\n').contains(
        QStringLiteral("На сервере осталась неполная копия документа ") + names[1]);
    QVERIFY2(toldOfIt == told, qPrintable(rig.feedback.alerts.join('\n')));
}

// One connection unless the settings allow more, and even then a single sender: the office gets
// the documents in the order of their names, and a failure keeps the failing one and all later
// ones, none of which reached the server.
void TestUpload::documentsGoOneAfterAnotherInTheOrderOfTheirNames_data() {
    QTest::addColumn<int>("connections"); // "Соединений FTP"
    QTest::addColumn<QStringList>("server");
    QTest::addColumn<int>("sent");
    for (int connections : {1, 2}) {
        QTest::addRow("%d allowed", connections) << connections << QStringList() << 16;
        QTest::addRow("%d allowed, the link breaks at the fifth", connections)
            << connections << QStringList{"--break", "1:5"} << 4;
    }
}

void TestUpload::documentsGoOneAfterAnotherInTheOrderOfTheirNames() {
    QFETCH(int, connections);
    QFETCH(QStringList, server);
    QFETCH(int, sent);
    Rig rig;
    const QString arrivals = rig.dir.filePath(QStringLiteral("arrivals.log"));
    // Every reply late, as over a mobile link: where more connections were let to pay, they would.
    QVERIFY(rig.startFtp(server + QStringList{"--delay-ms", "10", "--arrivals", arrivals}));
    rig.exchange.setLimits({{1000, 30, 30}, 200});
    rig.state.ftpConnections = connections;
    // The reachability probe goes to a port of its own: the server counts connections.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    rig.state.IPServerFTP = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
    QStringList names;
    for (int n = 0; n < 16; ++n) {
        names << QStringLiteral("12201400%1.001").arg(n, 2, 10, QLatin1Char('0'));
        rig.putDocument(names.last(), "@4711;" + names.last().toLatin1() + "|\r\nA1;10;1;\r\n");
    }

    static_cast<void>(rig.exchange.pFTPLoadUploadFiles(names));

    const Arrivals seen = readArrivals(arrivals);
    QCOMPARE(seen.names, names.mid(0, sent));
    QCOMPARE(seen.mostOpen, 1);
    QCOMPARE(filesIn(rig.remote(QStringLiteral("upload"))), names.mid(0, sent));
    for (int n = 0; n < names.size(); ++n)
        QVERIFY2(QFile::exists(rig.local(names[n])) == (n >= sent), qPrintable(names[n]));
}

void TestUpload::documentsShareTwoConnectionsWhereAllowedAndWorthIt_data() {
    QTest::addColumn<QStringList>("server");
    QTest::addColumn<int>("documents");
    QTest::addColumn<int>("logins");
    QTest::addColumn<bool>("allSent");
    QTest::newRow("two connections") << QStringList() << 16 << 2 << true;
    QTest::newRow("a short list") << QStringList() << 7 << 1 << true;
    QTest::newRow("a server slow to log in") << QStringList{"--login-delay-ms", "1000"} << 16 << 1 << true;
    QTest::newRow("the server takes one") << QStringList{"--max-connections", "1"} << 16 << 1 << true;
    // The second hands its document back to the first.
    QTest::newRow("the second breaks") << QStringList{"--break", "2:1"} << 16 << 2 << true;
    // The first stops the second: what neither sent waits for the next time.
    QTest::newRow("the first breaks") << QStringList{"--break", "1:2"} << 16 << 2 << false;
}

void TestUpload::documentsShareTwoConnectionsWhereAllowedAndWorthIt() {
    QFETCH(QStringList, server);
    QFETCH(int, documents);
    QFETCH(int, logins);
    QFETCH(bool, allSent);
    Rig rig;
    const QString log = rig.dir.filePath(QStringLiteral("commands.log"));
    // Every reply late, as over a mobile link, so that both connections have their share; the
    // time-outs of such a link.
    QVERIFY(rig.startFtp(server + QStringList{"--delay-ms", "10", "--log", log}));
    rig.exchange.setLimits({{1000, 30, 30}, 200});
    rig.state.ftpConnections = 3;
    // The reachability probe goes to a port of its own: the server counts connections.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    rig.state.IPServerFTP = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
    QStringList names;
    for (int n = 0; n < documents; ++n) {
        names << QStringLiteral("12201400%1.001").arg(n, 2, 10, QLatin1Char('0'));
        rig.putDocument(names.last(), "@4711;" + names.last().toLatin1() + "|\r\nA1;10;1;\r\n");
    }

    const bool reached = rig.exchange.pFTPLoadUploadFiles(names);

    QCOMPARE(readAll(log).count("USER agent"), logins);
    // Every document either went whole under its final name and left the outbox, or is still
    // there and not on the server: none lost, none twice.
    QStringList sent;
    for (const QString &name : std::as_const(names)) {
        const bool there = QFile::exists(rig.remote(QStringLiteral("upload/") + name));
        QVERIFY2(there != QFile::exists(rig.local(name)), qPrintable(name));
        if (there) {
            QCOMPARE(readAll(rig.remote(QStringLiteral("upload/") + name)), readAll(rig.archive(name)));
            sent << name;
        }
    }
    QCOMPARE(sent == names, allSent);
    if (allSent) {
        QVERIFY(reached);
        QVERIFY2(rig.feedback.alerts.isEmpty(), qPrintable(rig.feedback.alerts.join('\n')));
        QCOMPARE(rig.state.view.text(ControlNames::LabelGlavnInfo),
                 QStringLiteral("файлы отправлены успешно"));
    }
}

QTEST_MAIN(TestUpload)
#include "test_upload.moc"
