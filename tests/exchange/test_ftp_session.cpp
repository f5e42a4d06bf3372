// FtpSession against a real FTP server (pyftpdlib), in its full and its vsftpd-like form.
#include "ftp_session.h"
#include "script_server.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The login name the script server is started with and the session sends; password is the matching
// secret, and wrongPasswordIsRefused swaps in another to get a refusal.
const QString user = QStringLiteral("agent");
const QString password = QStringLiteral("secret");

// Returns "<missing>" when the file can't be opened, so a comparison against expected content
// fails and shows that marker.
QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void put(const QString &path, const QByteArray &data) {
    // Creates the parent folders first, so tests can place files at nested paths such as
    // "download/kl-1234-5550001/spr_kl.txt" without preparing them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

// A server root with the office's two folders and the agent's own work folder beside it.
struct Office {
    QTemporaryDir dir;
    ScriptServer server;
    QString root() const { return dir.filePath(QStringLiteral("root")); }
    // Builds a path on the server's side under root, e.g. remote("upload/x") gives
    // "<tmp>/root/upload/x", which lets tests check directly on disk what the session did.
    QString remote(const QString &path) const { return root() + QLatin1Char('/') + path; }
    QString local(const QString &name) const { return dir.filePath(QStringLiteral("work/") + name); }

    // Creates the two server folders and the local work folder before the server starts. Options
    // such as "--no-rename", "--no-mlsd" or "--busy N" are passed to the server unchanged.
    bool start(const QStringList &options = {}) {
        QDir().mkpath(remote(QStringLiteral("upload")));
        QDir().mkpath(remote(QStringLiteral("download")));
        QDir().mkpath(local(QString()));
        if (!server.startFtp(root(), user, password, options))
            qWarning() << server.error();
        // Success is judged by whether the server got a port; a failed start is only logged, and
        // the caller's QVERIFY stops the test.
        return server.port() > 0;
    }
    FtpSession session(const QString &pass = password) const {
        return FtpSession({QStringLiteral("127.0.0.1"), server.port(), user, pass}, {1000, 5, 5});
    }
};

QStringList entriesOf(const QString &folder) {
    // Hidden files are listed too, so a leftover temporary name starting with a dot would still
    // fail the exact-list comparisons. Sorting by name makes the order stable.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestFtpSession : public QObject {
    Q_OBJECT
private slots:
    void uploadLandsUnderFinalName_data();
    void uploadLandsUnderFinalName();
    void downloadReplacesTargetOnlyWhenComplete();
    void listingAndTimeStamp_data();
    void listingAndTimeStamp();
    void changeDirIntoMissingFolderFails();
    void wrongPasswordIsRefused();
    void busyServerIsAskedAgain_data();
    void busyServerIsAskedAgain();
};

void TestFtpSession::uploadLandsUnderFinalName_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("server renames") << QStringList();
    // The same upload must leave the file under its final name both when the server allows a
    // rename and when it refuses one.
    QTest::newRow("server refuses renames") << QStringList{QStringLiteral("--no-rename")};
}

void TestFtpSession::uploadLandsUnderFinalName() {
    QFETCH(QStringList, options);
    Office office;
    QVERIFY(office.start(options));
    // About 300 KB, so the transfer covers many reads on the data connection rather than a single
    // one.
    const QByteArray order = "1220143005;order;\r\n" + QByteArray(300000, 'z');
    put(office.local(QStringLiteral("1220143005.001")), order);
    // An older file already sits under the target name, so the upload has to replace it, not add
    // beside it.
    put(office.remote(QStringLiteral("upload/1220143005.001")), "an older copy");

    FtpSession session = office.session();
    QVERIFY2(session.connect(), qPrintable(session.lastError()));
    QVERIFY2(session.changeDir(QStringLiteral("upload")), qPrintable(session.lastError()));
    QVERIFY2(session.upload(office.local(QStringLiteral("1220143005.001")), QStringLiteral("1220143005.001")),
             qPrintable(session.lastError()));

    QCOMPARE(readAll(office.remote(QStringLiteral("upload/1220143005.001"))), order);
    // No temporary name is left for the office to pick up.
    QCOMPARE(entriesOf(office.remote(QStringLiteral("upload"))),
             QStringList{QStringLiteral("1220143005.001")});
    // Every command went over the one control connection.
    QCOMPARE(session.connectionsOpened(), 1);
}

void TestFtpSession::downloadReplacesTargetOnlyWhenComplete() {
    Office office;
    QVERIFY(office.start());
    // 13 bytes repeated 20000 times gives 260000 bytes, larger than the old local "old goods" it
    // must fully replace.
    const QByteArray goods = QByteArray("fresh goods\r\n").repeated(20000);
    put(office.remote(QStringLiteral("download/spr_tov.txt")), goods);
    // Lies in a subfolder of download, and is fetched below by a relative path from the current
    // remote folder.
    put(office.remote(QStringLiteral("download/kl-1234-5550001/spr_kl.txt")), "personal clients");
    put(office.local(QStringLiteral("spr_tov.txt")), "old goods");
    // Exists only locally. The server has no spr_nast.txt, which sets up the refused download
    // further down.
    put(office.local(QStringLiteral("spr_nast.txt")), "old settings");
    put(office.local(QStringLiteral("spr_kl.txt")), "old clients");

    FtpSession session = office.session();
    QVERIFY(session.changeDir(QStringLiteral("download")));
    QVERIFY2(session.download(QStringLiteral("spr_tov.txt"), office.local(QStringLiteral("spr_tov.txt"))),
             qPrintable(session.lastError()));
    QCOMPARE(readAll(office.local(QStringLiteral("spr_tov.txt"))), goods);

    QVERIFY2(session.download(QStringLiteral("kl-1234-5550001/spr_kl.txt"),
                              office.local(QStringLiteral("spr_kl.txt"))),
             qPrintable(session.lastError()));
    QCOMPARE(readAll(office.local(QStringLiteral("spr_kl.txt"))), QByteArray("personal clients"));

    // A file the server does not have leaves the local copy as it was, with nothing beside it.
    QVERIFY(!session.download(QStringLiteral("spr_nast.txt"), office.local(QStringLiteral("spr_nast.txt"))));
    // A missing remote file is reported as a refusal by the server, not as a connection failure.
    QCOMPARE(session.lastErrorKind(), FtpSession::Error::Refused);
    QCOMPARE(readAll(office.local(QStringLiteral("spr_nast.txt"))), QByteArray("old settings"));
    // Exactly the three original names: no partial or temporary file is left in the work folder by
    // the failed or the successful downloads.
    QCOMPARE(entriesOf(office.local(QString())),
             (QStringList{QStringLiteral("spr_kl.txt"), QStringLiteral("spr_nast.txt"),
                          QStringLiteral("spr_tov.txt")}));

    // The session is still usable after the refusal.
    QVERIFY(session.remove(QStringLiteral("spr_tov.txt")));
    // The relative name resolves against the current remote folder, download, so that is where the
    // file must be gone.
    QVERIFY(!QFile::exists(office.remote(QStringLiteral("download/spr_tov.txt"))));
    QCOMPARE(session.connectionsOpened(), 1);
}

void TestFtpSession::listingAndTimeStamp_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("machineListing");
    QTest::newRow("MLSD offered") << QStringList() << true;
    // With "--no-mlsd" the server answers MLSD with 500. listMachine must then return false and
    // report the command as unsupported.
    QTest::newRow("MLSD answered 500") << QStringList{QStringLiteral("--no-mlsd")} << false;
}

void TestFtpSession::listingAndTimeStamp() {
    QFETCH(QStringList, options);
    QFETCH(bool, machineListing);
    Office office;
    QVERIFY(office.start(options));
    const QString goodsPath = office.remote(QStringLiteral("download/SPR_TOV.TXT"));
    put(goodsPath, "goods");
    put(office.remote(QStringLiteral("download/spr_kl.txt")), "clients");
    {
        QFile goods(goodsPath);
        QVERIFY(goods.open(QIODevice::ReadWrite));
        // The block closes the file before the session starts. The time is set in UTC so the
        // expected stamp doesn't depend on the machine's zone.
        QVERIFY(goods.setFileTime(QDateTime(QDate(2021, 12, 20), QTime(7, 36, 52), Qt::UTC),
                                  QFileDevice::FileModificationTime));
    }

    FtpSession session = office.session();
    QVERIFY(session.changeDir(QStringLiteral("/download")));

    QStringList lines;
    // Starts as true so the MLSD row proves that listMachine actively sets the flag to false.
    bool unsupported = true;
    QCOMPARE(session.listMachine(&lines, &unsupported), machineListing);
    QCOMPARE(unsupported, !machineListing);
    if (machineListing) {
        // The leading space matches the name at the end of an MLSD line ("facts; NAME") and not
        // inside another field.
        const QStringList goodsLines = lines.filter(QStringLiteral(" SPR_TOV.TXT"));
        QCOMPARE(goodsLines.size(), 1);
        // Lowercased because fact names may come in any case. 2021-12-20 07:36:52 UTC becomes
        // modify=20211220073652.
        QVERIFY2(goodsLines.first().toLower().contains(QStringLiteral("modify=20211220073652;")),
                 qPrintable(goodsLines.first()));
    }

    QStringList names;
    QVERIFY2(session.listNames(&names), qPrintable(session.lastError()));
    // NLST order is up to the server. A QString sort compares code points, so "SPR_TOV.TXT" ('S'
    // 0x53) comes before "spr_kl.txt" ('s' 0x73).
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("SPR_TOV.TXT"), QStringLiteral("spr_kl.txt")}));
    QVERIFY(session.listDetailed(&lines));
    QCOMPARE(lines.filter(QStringLiteral(" spr_kl.txt")).size(), 1);

    QString stamp;
    QVERIFY2(session.modifyTime(QStringLiteral("SPR_TOV.TXT"), &stamp), qPrintable(session.lastError()));
    QCOMPARE(stamp, QStringLiteral("20211220073652"));
    // MDTM on a file the server lacks must fail, not return a stale or empty stamp.
    QVERIFY(!session.modifyTime(QStringLiteral("spr_nast.txt"), &stamp));
    QCOMPARE(session.connectionsOpened(), 1);
}

void TestFtpSession::changeDirIntoMissingFolderFails() {
    Office office;
    QVERIFY(office.start());
    put(office.remote(QStringLiteral("download/spr_tov.txt")), "goods");
    FtpSession session = office.session();
    QVERIFY(session.changeDir(QStringLiteral("download")));

    QVERIFY(!session.changeDir(QStringLiteral("no-such-folder")));
    QCOMPARE(session.lastErrorKind(), FtpSession::Error::Refused);
    QVERIFY(session.lastError().contains(QStringLiteral("no-such-folder")));
    // A refused CWD leaves the remembered folder as it was, matching where the server still is.
    QCOMPARE(session.currentDir(), QStringLiteral("download"));
    // An absolute path whose first part exists but whose end doesn't is refused the same way.
    QVERIFY(!session.changeDir(QStringLiteral("/upload/deeper")));

    // Still in the folder it was in before the failures.
    QVERIFY2(session.download(QStringLiteral("spr_tov.txt"), office.local(QStringLiteral("spr_tov.txt"))),
             qPrintable(session.lastError()));
    QCOMPARE(readAll(office.local(QStringLiteral("spr_tov.txt"))), QByteArray("goods"));
}

void TestFtpSession::wrongPasswordIsRefused() {
    Office office;
    QVERIFY(office.start());
    FtpSession session = office.session(QStringLiteral("wrong"));
    QVERIFY(!session.connect());
    // A rejected password is told apart from a server that could not be reached.
    QCOMPARE(session.lastErrorKind(), FtpSession::Error::Login);
}

// An office that still counts a connection just closed greets the next with 421 for a moment:
// the session asks again a few times rather than failing the exchange; a server that stays busy
// fails it as a connection that could not be made.
void TestFtpSession::busyServerIsAskedAgain_data() {
    QTest::addColumn<int>("busy");
    QTest::addColumn<bool>("connects");
    // The server greets the first two connections with 421. The session's repeated attempts
    // outlast that and log in.
    QTest::newRow("busy twice") << 2 << true;
    // 100 busy greetings outlast the session's attempts, so connect fails with Error::Connect.
    QTest::newRow("busy for good") << 100 << false;
}

void TestFtpSession::busyServerIsAskedAgain() {
    QFETCH(int, busy);
    QFETCH(bool, connects);
    Office office;
    QVERIFY(office.start({QStringLiteral("--busy"), QString::number(busy)}));
    FtpSession session = office.session();
    QCOMPARE(session.connect(), connects);
    if (!connects)
        QCOMPARE(session.lastErrorKind(), FtpSession::Error::Connect);
}

QTEST_GUILESS_MAIN(TestFtpSession)
#include "test_ftp_session.moc"
