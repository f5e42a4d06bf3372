// The exchange sealed with TLS against a real office server, Debian's vsftpd (run as root, with a
// generated certificate and a local account): documents go and references come only over a
// connection whose certificate or pinned key checks out, and with data sessions resumed as vsftpd
// requires by default; any doubt ends the exchange before the login is sent, with the documents
// kept and the cause named. The clear default is unchanged.
#include "control_names.h"
#include "exchange_rig.h"
#include "job_names.h"

#include <QFile>
#include <QProcess>
#include <QtTest>
#include <unistd.h>

using namespace rig;

namespace {
// Password of the local account vsftpd is started with; the tests log in with it as kavrioftp.
const QString ftpsPassword = QStringLiteral("Kavrio-ftps-1");

QString readText(const QString &path) {
    return QString::fromUtf8(readAll(path));
}

// What vsftpd's log says the client sent, in order ("AUTH TLS", "USER kavrioftp", ...).
QStringList commandsSent(const QString &log) {
    QStringList commands;
    for (const QString &line : readText(log).split(QLatin1Char('\n'))) {
        const qsizetype at = line.indexOf(QStringLiteral("FTP command: Client \"127.0.0.1\", \""));
        if (at >= 0)
            commands << line.mid(at + 34).chopped(1);
    }
    return commands;
}
} // namespace

class TestFtps : public QObject {
    Q_OBJECT
private slots:
    void synchronisation_data();
    void synchronisation();
    void droppedProtectedDataConnectionKeepsTheDocuments();
};

void TestFtps::synchronisation_data() {
    QTest::addColumn<QString>("certificate"); // vsftpd's: none, self, trusted, expired
    QTest::addColumn<QString>("reuse");       // require_ssl_reuse
    QTest::addColumn<QString>("encryption");  // "Шифрование FTP"
    QTest::addColumn<QString>("key");         // "Ключ сервера FTP": pin, other or none
    QTest::addColumn<QString>("refusal");     // how the message names the cause; empty: all went
    // The client pins the self-signed server's key and vsftpd requires data sessions to resume the
    // control session's TLS session.
    QTest::newRow("pinned key, resumed sessions required") << "self"
                                                           << "yes"
                                                           << "TLS"
                                                           << "pin"
                                                           << "";
    QTest::newRow("pinned key, resumption not required") << "self"
                                                         << "no"
                                                         << "TLS"
                                                         << "pin"
                                                         << "";
    QTest::newRow("trusted certificate") << "trusted"
                                         << "yes"
                                         << "TLS"
                                         << "none"
                                         << "";
    // Encryption "Нет" keeps the exchange in clear. The server has no certificate, and all must
    // still go.
    QTest::newRow("clear, the default") << "none"
                                        << "yes"
                                        << "Нет"
                                        << "none"
                                        << "";
    // The client asks for TLS but the server offers none, so the exchange must stop before USER.
    QTest::newRow("no TLS on the server") << "none"
                                          << "yes"
                                          << "TLS"
                                          << "none"
                                          << "сервер не поддерживает шифрование (TLS)";
    // A pin of the right shape, "sha256//" plus base64 of 32 bytes, that can't match the server's
    // key.
    QTest::newRow("another key") << "self"
                                 << "yes"
                                 << "TLS"
                                 << "other"
                                 << "ключ сервера не тот, что задан в настройке «Ключ сервера FTP»";
    QTest::newRow("self-signed, not pinned")
        << "self"
        << "yes"
        << "TLS"
        << "none"
        << "сертификат сервера не доверенный, просрочен или выдан на другое имя";
    // Expired but issued by the CA bundle given below, so only the expiry can be the cause of the
    // refusal.
    QTest::newRow("expired certificate")
        << "expired"
        << "yes"
        << "TLS"
        << "none"
        << "сертификат сервера не доверенный, просрочен или выдан на другое имя";
}

void TestFtps::synchronisation() {
    // Skipped unless running as root with vsftpd installed, since the server runs a local account
    // under root.
    if (geteuid() != 0 || !QFile::exists(QStringLiteral("/usr/sbin/vsftpd")))
        QSKIP("needs root and vsftpd (scripts/common.sh installs it; CI runs as root)");
    QFETCH(QString, certificate);
    QFETCH(QString, reuse);
    QFETCH(QString, encryption);
    QFETCH(QString, key);
    QFETCH(QString, refusal);
    Rig rig;
    // vsftpd's account reaches the server's folder through the test's own.
    QFile::setPermissions(rig.dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                              QFile::ExeOther);
    const QString workdir = rig.dir.filePath(QStringLiteral("vsftpd"));
    const QString folder = rig.remote(QStringLiteral("download/"));
    put(folder + "spr_kl.txt", "office clients|0|1|");
    put(folder + "spr_tov.txt", "@office goods");
    put(folder + "spr_nast.txt", "office settings");
    QVERIFY2(rig.server.startVsftpd(rig.root(), ftpsPassword,
                                    {QStringLiteral("--tls"), certificate, QStringLiteral("--reuse"), reuse,
                                     QStringLiteral("--workdir"), workdir}),
             qPrintable(rig.server.error()));
    QVERIFY(rig.useServer());
    rig.state.UserNameFTP = QStringLiteral("kavrioftp");
    rig.state.PasswordFTP = ftpsPassword;
    rig.state.ftpEncryption = encryption;
    // The pin of the server's key is read from the file the vsftpd start leaves in its work
    // folder.
    if (key == QLatin1String("pin"))
        rig.state.ftpServerKey = readText(workdir + QStringLiteral("/pin.txt"));
    else if (key == QLatin1String("other"))
        rig.state.ftpServerKey =
            QStringLiteral("sha256//") + QString::fromLatin1(QByteArray(32, 'x').toBase64());
    if (certificate == QLatin1String("trusted") || certificate == QLatin1String("expired"))
        qputenv("KAVRIO_FTP_CA_BUNDLE", (workdir + QStringLiteral("/ca.pem")).toUtf8());
    // The guard unsets the variable on every exit, including a failed check, so later rows don't
    // inherit the bundle.
    const auto bundle = qScopeGuard([] { qunsetenv("KAVRIO_FTP_CA_BUNDLE"); });
    // Gives the local copies their old content, such as "old spr_tov.txt", so a refused exchange
    // can be shown to have left them unchanged.
    rig.putOldReferences();
    const QStringList names{QStringLiteral("1220090000.001"), QStringLiteral("K1220091500.001")};
    for (const QString &name : names)
        rig.putDocument(name);

    // Runs the whole synchronisation from the button handler. drain then lets the queued work
    // finish before anything is checked.
    rig.exchange.ButtonSinchrClick();
    rig.drain();

    const QStringList commands = commandsSent(workdir + QStringLiteral("/vsftpd.log"));
    // USER's position among the commands vsftpd logged, or -1 if the login was never sent.
    const qsizetype login = commands.indexOf(QStringLiteral("USER kavrioftp"));
    if (refusal.isEmpty()) {
        QVERIFY2(rig.feedback.alerts.isEmpty(), qPrintable(rig.feedback.alerts.join('\n')));
        QCOMPARE(filesIn(rig.remote(QStringLiteral("upload"))), names);
        for (const QString &name : names)
            QVERIFY(!QFile::exists(rig.local(name)));
        QCOMPARE(readAll(rig.local(QStringLiteral("spr_tov.txt"))), QByteArray("@office goods"));
        QCOMPARE(rig.state.view.text(ControlNames::LabelGlavnInfo),
                 QStringLiteral("данные загружены успешно"));
        // Sealed before the login: the password never crosses in clear.
        const qsizetype sealed = commands.indexOf(QStringLiteral("AUTH TLS"));
        QVERIFY2(login >= 0, qPrintable(commands.join(QLatin1Char('|'))));
        // For TLS rows AUTH TLS must come before USER. For the clear row it must be absent or come
        // only after the login.
        QVERIFY2((sealed >= 0 && sealed < login) == (encryption == QLatin1String("TLS")),
                 qPrintable(commands.join(QLatin1Char('|'))));
        return;
    }
    // Nothing went, nothing came, and the login was never sent.
    QCOMPARE(login, qsizetype(-1));
    QVERIFY(filesIn(rig.remote(QStringLiteral("upload"))).isEmpty());
    for (const QString &name : names)
        QVERIFY(QFile::exists(rig.local(name)));
    QCOMPARE(readAll(rig.local(QStringLiteral("spr_tov.txt"))), QByteArray("old spr_tov.txt"));
    // Exactly one alert, opening with the encryption error and naming the row's cause.
    QCOMPARE(rig.feedback.alerts.size(), 1);
    const QString alert = rig.feedback.alerts.first();
    QVERIFY2(alert.startsWith(QStringLiteral("Ошибка шифрования")) && alert.contains(refusal),
             qPrintable(alert));
    // A certificate or key refusal must not be reported as a wrong password.
    QVERIFY(!alert.contains(QStringLiteral("неправильный пароль")));
}

// A server that takes the protected login but breaks every protected data connection: the
// documents stay to go next time, and the synchronisation's last word says they did not go.
void TestFtps::droppedProtectedDataConnectionKeepsTheDocuments() {
    Rig rig;
    const QString pem = rig.dir.filePath(QStringLiteral("server.pem"));
    QProcess make;
    // Makes a two-day self-signed key and certificate in one PEM. It prints the base64 SHA-256 of
    // the DER public key, the same "sha256//" pin form the settings take.
    make.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                        "-keyout '%1' -out '%1.crt' 2>/dev/null && cat '%1.crt' >> '%1' && "
                        "openssl x509 -in '%1.crt' -pubkey -noout | openssl pkey -pubin -outform der | "
                        "openssl dgst -sha256 -binary | base64")
             .arg(pem)});
    // Waits up to 30 s for openssl, and the pin is only trusted on a zero exit.
    QVERIFY(make.waitForFinished(30000) && make.exitCode() == 0);
    const QString pin =
        QStringLiteral("sha256//") + QString::fromLatin1(make.readAllStandardOutput().trimmed());
    // The script server gets the PEM for its TLS. Per the comment above, it then breaks every
    // protected data connection.
    QVERIFY(rig.startFtp({QStringLiteral("--tls-cert"), pem}));
    rig.state.ftpEncryption = QStringLiteral("TLS");
    rig.state.ftpServerKey = pin;
    const QStringList names{QStringLiteral("1220090000.001"), QStringLiteral("1220091500.001")};
    for (const QString &name : names)
        rig.putDocument(name);

    rig.exchange.ButtonSinchrClick();
    rig.drain();

    for (const QString &name : names) {
        QVERIFY(QFile::exists(rig.local(name)));
        QVERIFY(!QFile::exists(rig.remote(QStringLiteral("upload/") + name)));
    }
    const QString last = rig.state.view.text(ControlNames::LabelGlavnInfo);
    // The final status counts the 2 unsent documents, so the user sees they are still waiting.
    QVERIFY2(last.startsWith(QStringLiteral("данные загружены, НЕ отправлено документов: 2 (")),
             qPrintable(last));
}

QTEST_MAIN(TestFtps)
#include "test_ftps.moc"
