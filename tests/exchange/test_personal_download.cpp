// The agent's own clients file from the personal folder: found, missing, refused, cut. Whatever
// fails leaves the clients file the device had, and shows nothing but the server choice's message.
#include "exchange_rig.h"
#include "job_names.h"

#include <QtTest>

namespace {
// The same kl-<code>-<phone> shape of personal folder as the login pad builds.
const QString folder = QStringLiteral("kl-12345-9001234567");
const QByteArray clients = "Иванов Иван|1|\r\nООО Ромашка|2|\r\n";
// The device's earlier clients file; every result except Fetched must leave these bytes in place.
const QByteArray old = "old clients\r\n";
} // namespace

class TestPersonalDownload : public QObject {
    Q_OBJECT

private slots:
    void download_data() {
        QTest::addColumn<QString>("server");
        // The PersonalDownload result expected from the call.
        QTest::addColumn<int>("result");
        // How many alerts are shown; only a server that cannot be connected to at all raises one.
        QTest::addColumn<int>("alerts");
        const int fetched = int(PersonalDownload::Fetched);
        const int notFound = int(PersonalDownload::NotFound);
        const int unreachable = int(PersonalDownload::Unreachable);
        QTest::newRow("found") << "found" << fetched << 0;
        // An empty file and an HTML page are refused rather than taken as clients.
        QTest::newRow("empty file") << "empty" << int(PersonalDownload::Refused) << 0;
        QTest::newRow("file of an error page") << "page" << int(PersonalDownload::Refused) << 0;
        QTest::newRow("no personal folder") << "no folder" << notFound << 0;
        QTest::newRow("folder without the file") << "no file" << notFound << 0;
        // A file whose name only contains spr_kl.txt does not count.
        QTest::newRow("only xspr_kl.txt") << "xspr" << notFound << 0;
        // The address is taken from the service environment variable instead of the state.
        QTest::newRow("kvftp") << "kvftp" << fetched << 0;
        // The file is on the server, yet without a work folder nothing is fetched.
        QTest::newRow("empty work folder") << "no work folder" << notFound << 0;
        // A refused login, a silent server and a cut transfer all count as unreachable without an
        // alert.
        QTest::newRow("refused login") << "refuse-login" << unreachable << 0;
        QTest::newRow("silent server") << "silent" << unreachable << 0;
        QTest::newRow("transfer cut") << "cut" << unreachable << 0;
        QTest::newRow("no server answers") << "closed" << unreachable << 1;
    }
    void download() {
        QFETCH(QString, server);
        QFETCH(int, result);
        QFETCH(int, alerts);
        rig::Rig r;
        // Only the rows that put a file fill the personal folder; the "no folder" row puts nothing
        // there.
        const QString personal = r.remote(QStringLiteral("download/") + folder);
        if (server == QStringLiteral("found") || server == QStringLiteral("kvftp") ||
            server == QStringLiteral("no work folder"))
            QVERIFY(rig::put(personal + QStringLiteral("/spr_kl.txt"), clients));
        if (server == QStringLiteral("empty"))
            QVERIFY(rig::put(personal + QStringLiteral("/spr_kl.txt"), QByteArray()));
        if (server == QStringLiteral("page"))
            QVERIFY(rig::put(personal + QStringLiteral("/spr_kl.txt"), "<html>Not found</html>"));
        if (server == QStringLiteral("no file"))
            QVERIFY(rig::put(personal + QStringLiteral("/spr_tov.txt"), "goods"));
        if (server == QStringLiteral("xspr"))
            QVERIFY(rig::put(personal + QStringLiteral("/xspr_kl.txt"), clients));
        // The old clients file is in place in every row, so the keep-or-replace check works the
        // same for each.
        QVERIFY(rig::put(r.local(QStringLiteral("spr_kl.txt")), old));

        // The fault server plays the named failure instead of the normal FTP server.
        if (server == QStringLiteral("refuse-login") || server == QStringLiteral("silent"))
            QVERIFY(r.startFault({QStringLiteral("--mode"), server}));
        else if (server == QStringLiteral("cut"))
            QVERIFY(r.startFault({QStringLiteral("--mode"), QStringLiteral("cut"), QStringLiteral("--list"),
                                  QStringLiteral("spr_kl.txt")}));
        else if (server == QStringLiteral("closed"))
            r.state.IPServerFTP = QStringLiteral("127.0.0.1:%1").arg(rig::closedPort());
        else
            QVERIFY(r.startFtp());
        if (server == QStringLiteral("kvftp")) {
            // The value is host:port;user;password, taken from the running server.
            qputenv("KAVRIO_SERVICE_FTP", QStringLiteral("127.0.0.1:%1;%2;%3")
                                              .arg(r.server.port())
                                              .arg(rig::user, rig::password)
                                              .toUtf8());
            // The spaces around the name are accepted; the row still fetches.
            r.state.IPServerFTP = QStringLiteral(" kvftp ");
        }
        // Kept before the "no work folder" row clears it, so the checks read the real folder.
        const QString work = r.state.PathSaveNowZ;
        if (server == QStringLiteral("no work folder"))
            r.state.PathSaveNowZ.clear();

        QCOMPARE(int(r.exchange.pFTPLoginPersonal(folder)), result);
        // Unset straight after the call, so the variable reaches no later row.
        qunsetenv("KAVRIO_SERVICE_FTP");
        QCOMPARE(r.feedback.alerts.size(), alerts);
        // The new clients only for Fetched; otherwise the old bytes, byte for byte.
        QCOMPARE(rig::readAll(joinPath(work, QStringLiteral("spr_kl.txt"))),
                 result == int(PersonalDownload::Fetched) ? clients : old);
        // spr_kl.txt is the only file left in the work folder, with no partial or temporary copy
        // beside it.
        QCOMPARE(rig::filesIn(work), QStringList{QStringLiteral("spr_kl.txt")});
    }

    // The job the login window posts: its result, and that it is over.
    // An empty clients file from the office never logs in without clients: with the device's own
    // clients the agent goes on and is told, without them the login fails and says why.
    void job_data() {
        QTest::addColumn<QString>("personalFolder");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("local"); // the device's clients file before, "" for none
        // Whether the login goes on.
        QTest::addColumn<bool>("tryVxod");
        // Whether the server answered.
        QTest::addColumn<bool>("reached");
        QTest::addColumn<QString>("refusal");
        const QString empty = QStringLiteral("Офис прислал пустой файл spr_kl.txt, клиенты не обновлены");
        // The file is in the asked folder: the login goes on without a refusal.
        QTest::newRow("found") << folder << clients << QByteArray() << true << true << QString();
        // The asked folder differs from the one holding the file: the server answered, but the
        // login does not go on.
        QTest::newRow("wrong PIN") << QStringLiteral("kl-54321-9001234567") << clients << QByteArray()
                                   << false << true << QString();
        // With the device's own clients, the login goes on despite the empty file, and the agent
        // is told.
        QTest::newRow("empty, clients on the device")
            << folder << QByteArray() << QByteArray("Иванов Иван|1|\r\n") << true << true << empty;
        // Without clients on the device, the same empty file makes the login fail.
        QTest::newRow("empty, no clients on the device")
            << folder << QByteArray() << QByteArray() << false << true << empty;
        // A file holding only a line break counts as no clients.
        QTest::newRow("empty, an empty file on the device")
            << folder << QByteArray() << QByteArray("\r\n") << false << true << empty;
    }
    void job() {
        QFETCH(QString, personalFolder);
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, local);
        QFETCH(bool, tryVxod);
        QFETCH(bool, reached);
        QFETCH(QString, refusal);
        rig::Rig r;
        QVERIFY(
            rig::put(r.remote(QStringLiteral("download/") + folder + QStringLiteral("/spr_kl.txt")), sent));
        // An empty local column means no file is created at all.
        if (!local.isEmpty())
            QVERIFY(rig::put(r.local(QStringLiteral("spr_kl.txt")), local));
        QVERIFY(r.startFtp());
        r.state.PersonalFolder = personalFolder;
        // Set as the login window does before posting; the job has to clear it when it is over.
        r.state.personalDownloadBusy = true;
        r.jobs.post(JobNames::PersonalLogin);
        // Runs the posted job to its end before the checks.
        r.drain();
        QCOMPARE(r.state.TryVxod, tryVxod);
        QCOMPARE(r.state.personalServerReached, reached);
        QCOMPARE(r.state.personalDownloadRefusal, refusal);
        // The refusal is shown as an alert only when the login goes on despite it; a failed login
        // leaves the message to the window.
        QCOMPARE(r.feedback.alerts, tryVxod && !refusal.isEmpty() ? QStringList{refusal} : QStringList());
        // A file is there afterwards when the login went on or the device already had one, even
        // one holding only a line break.
        QCOMPARE(QFileInfo::exists(r.local(QStringLiteral("spr_kl.txt"))), tryVxod || !local.isEmpty());
        // After a refusal the device's own file keeps its bytes.
        if (!local.isEmpty() && !refusal.isEmpty())
            QCOMPARE(rig::readAll(r.local(QStringLiteral("spr_kl.txt"))), local);
        QVERIFY(!r.state.personalDownloadBusy);
    }
};

// QTEST_MAIN runs every private slot, once for each data row.
QTEST_MAIN(TestPersonalDownload)
#include "test_personal_download.moc"
