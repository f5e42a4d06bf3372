// Servers that refuse, never answer or break off: every exchange ends in time with the agent told,
// and nothing on the device is lost or half-replaced.
#include "control_names.h"
#include "exchange_rig.h"
#include "job_names.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

using namespace rig;

namespace {
const QString connectAlert = QStringLiteral("Ошибка connect\r\n\r\nОшибка при соединении с сервером:\r\n\r\n"
                                            "-отсутствует Internet соединение;\r\n-неправильный пароль;\r\n"
                                            "-неправильный логин;\r\n\r\n127.0.0.1");
// A connection that broke after the login says what broke it, not what might be wrong with it.
QString lostAlert(const QString &reason) {
    return QStringLiteral("Ошибка связи\r\n\r\nОбмен с сервером прерван: ") + reason;
}
const QString noAnswer = QStringLiteral("сервер не ответил вовремя");
// Ends in ": " because the session's own detail follows it, as in the trickling row, where it
// becomes tooSlow + "spr_kl.txt: передача медленнее …".
const QString tooSlow = QStringLiteral("передача слишком медленная: ");

// Room for a loaded machine above the limits that should have ended the wait.
constexpr qint64 slackMs = 4000;

// Builds the fault server's arguments, e.g. mode("cut", {"--cut", "close"}) gives {"--mode",
// "cut", "--cut", "close"}.
QStringList mode(const QString &m, const QStringList &more = {}) {
    return QStringList{QStringLiteral("--mode"), m} + more;
}
} // namespace

class TestExchangeFaults : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls each _data function first and then runs the matching test once per row it adds.
    void refusedConnectionKeepsTheReferences_data();
    void refusedConnectionKeepsTheReferences();
    void unansweredCommandEndsTheSynchronisation_data();
    void unansweredCommandEndsTheSynchronisation();
    void brokenDownloadKeepsTheOldReference_data();
    void brokenDownloadKeepsTheOldReference();
    void unboundedDownloadKeepsTheOldReferences_data();
    void unboundedDownloadKeepsTheOldReferences();
    void brokenUploadIsSentNextTime_data();
    void brokenUploadIsSentNextTime();
};

void TestExchangeFaults::refusedConnectionKeepsTheReferences_data() {
    QTest::addColumn<QStringList>("server");
    QTest::newRow("wrong password") << mode(QStringLiteral("refuse-login"));
    QTest::newRow("greeting never comes") << mode(QStringLiteral("silent"));
}

// Both rows must end within the connect limit plus slack, raise only connectAlert, clear
// ButtonSinchrTag and leave the old spr_tov.txt in place.
void TestExchangeFaults::refusedConnectionKeepsTheReferences() {
    QFETCH(QStringList, server);
    Rig rig;
    QVERIFY(rig.startFault(server));
    rig.putOldReferences();
    // Set to 1 beforehand, so reading 0 afterwards shows that the failed exchange reset the tag
    // rather than leaving it at 0 from the start.
    rig.state.ButtonSinchrTag = 1;
    QElapsedTimer clock;
    clock.start();
    rig.exchange.pFTPLoadDownloadAllFiles();
    // The connect limit bounds the wait because in the "greeting never comes" row only the connect
    // time-out can end the attempt.
    QVERIFY2(clock.elapsed() < rig.exchange.limits().ftp.connectMs + slackMs,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(rig.feedback.alerts, QStringList{connectAlert});
    QCOMPARE(rig.state.ButtonSinchrTag, 0);
    QCOMPARE(readAll(rig.local(QStringLiteral("spr_tov.txt"))), QByteArray("old spr_tov.txt"));
}

void TestExchangeFaults::unansweredCommandEndsTheSynchronisation_data() {
    QTest::addColumn<QString>("hang");
    QTest::newRow("folder change") << QStringLiteral("CWD");
    // Both passive-mode commands hang, so the data connection stalls whichever of the two the
    // client sends.
    QTest::newRow("data connection") << QStringLiteral("PASV,EPSV");
    QTest::newRow("upload") << QStringLiteral("STOR");
}

void TestExchangeFaults::unansweredCommandEndsTheSynchronisation() {
    QFETCH(QString, hang);
    Rig rig;
    QVERIFY(rig.startFault(mode(QStringLiteral("hang"), {QStringLiteral("--hang"), hang})));
    rig.putOldReferences();
    // A pending order gives the synchronisation something to upload; the "upload" row hangs on its
    // STOR.
    rig.putDocument(QStringLiteral("1220090000.001"));
    // The screen stays alive while the exchange waits: its timers keep firing.
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(50);
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start();
    QElapsedTimer clock;
    clock.start();
    rig.exchange.ButtonSinchrClick();
    // Runs before the elapsed check, so the measured time includes whatever work the click queued.
    rig.drain();
    // Up to two reply time-outs are allowed, e.g. a responseSeconds of 5 gives a bound of 2*5*1000
    // + 4000 = 14000 ms.
    QVERIFY2(clock.elapsed() < 2 * rig.exchange.limits().ftp.responseSeconds * 1000 + slackMs,
             qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    // The connection failed: its message, once, with its cause, and not the folder message.
    QCOMPARE(rig.feedback.alerts, QStringList{lostAlert(noAnswer) + QStringLiteral("\r\n\r\n127.0.0.1")});
    // The unsent order must still be on the device.
    QVERIFY(QFile::exists(rig.local(QStringLiteral("1220090000.001"))));
    QCOMPARE(readAll(rig.local(QStringLiteral("spr_kl.txt"))), QByteArray("old spr_kl.txt"));
    // The screen's data is reloaded exactly once, not skipped and not repeated for each failure.
    QCOMPARE(rig.reloads, 1);
    // The screen ends usable: the sync button is enabled again and the busy indicator is hidden.
    QVERIFY(rig.state.view.isEnabled(ControlNames::ButtonSinchr));
    QVERIFY(!rig.state.view.isVisible(ControlNames::AniIndicMain));
}

void TestExchangeFaults::brokenDownloadKeepsTheOldReference_data() {
    QTest::addColumn<QString>("cut");
    QTest::addColumn<bool>("zip");
    QTest::addColumn<QString>("alert"); // how the one message begins; %1: the work folder
    QTest::addColumn<int>("tag");
    // Rows with an empty alert expect no box at all; for plain files the status line says instead
    // that the references were not received.
    QTest::newRow("closed, 426") << QStringLiteral("close") << false << QString() << 1;
    QTest::newRow("closed, 226 anyway") << QStringLiteral("lie") << false << QString() << 1;
    // A stall is a lost connection: one lostAlert box and tag 0, whereas a closed transfer keeps
    // tag 1.
    QTest::newRow("stalled") << QStringLiteral("stall") << false << lostAlert(tooSlow) << 0;
    QTest::newRow("archive closed, 426")
        << QStringLiteral("close") << true
        << QStringLiteral("Ошибка при сохранении файла spr.zip, возможно нет разрешения на работу с "
                          "хранилищем! \r%1")
        << 1;
    QTest::newRow("archive stalled") << QStringLiteral("stall") << true << lostAlert(tooSlow) << 0;
}

void TestExchangeFaults::brokenDownloadKeepsTheOldReference() {
    QFETCH(QString, cut);
    QFETCH(bool, zip);
    QFETCH(QString, alert);
    QFETCH(int, tag);
    Rig rig;
    QVERIFY(rig.startFault(mode(QStringLiteral("cut"), {QStringLiteral("--cut"), cut})));
    rig.putOldReferences();
    rig.state.ZIPyes = zip;
    rig.exchange.pFTPLoadDownloadAllFiles();

    QString text = alert;
    text.replace(QStringLiteral("%1"), rig.state.PathSaveNowZ);
    // No alert is expected when the row's text is empty, and exactly one otherwise.
    QCOMPARE(rig.feedback.alerts.size(), alert.isEmpty() ? 0 : 1);
    if (!alert.isEmpty())
        QVERIFY2(rig.feedback.alerts.first().startsWith(text), qPrintable(rig.feedback.alerts.first()));
    // Only non-archive rows without a lost connection check the status label.
    if (!zip && tag == 1)
        QCOMPARE(rig.state.view.text(ControlNames::LabelGlavnInfo),
                 QStringLiteral("файлы справочников НЕ получены!"));
    QCOMPARE(rig.state.ButtonSinchrTag, tag);
    // Every reference still holds what putOldReferences wrote, e.g. spr_kl.txt holds "old
    // spr_kl.txt".
    for (const QString &name : referenceNames)
        QCOMPARE(readAll(rig.local(name)), "old " + name.toLatin1());
    // No partial archive is left behind.
    QVERIFY(!QFile::exists(rig.local(QStringLiteral("spr.zip"))));
    // The work folder holds exactly the references, so no temporary or partial file sits beside
    // them.
    QCOMPARE(filesIn(rig.state.PathSaveNowZ).size(), referenceNames.size());
}

// A server that streams without end or trickles: the download is given up, the agent learns which
// file and why, and the references stay as they were.
void TestExchangeFaults::unboundedDownloadKeepsTheOldReferences_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("zip");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("tag");
    const QString notReceived = QStringLiteral("файлы справочников НЕ получены!");
    QTest::newRow("endless file") << "endless" << false
                                  << "Справочники не получены: spr_kl.txt больше допустимого (1 МБ)"
                                  << notReceived << 1;
    QTest::newRow("endless archive") << "endless" << true
                                     << "Справочники не получены: spr.zip больше допустимого (1 МБ)"
                                     << notReceived << 1;
    const QString trickling = QStringLiteral("spr_kl.txt: передача медленнее 100 байт/с в течение 1 с");
    QTest::newRow("trickling file") << "trickle" << false
                                    << lostAlert(tooSlow + trickling) + QStringLiteral("\r\n\r\n127.0.0.1")
                                    << trickling << 0;
}

void TestExchangeFaults::unboundedDownloadKeepsTheOldReferences() {
    QFETCH(QString, server);
    QFETCH(bool, zip);
    QFETCH(QString, alert);
    QFETCH(QString, status);
    QFETCH(int, tag);
    Rig rig;
    // "--size 0" means no size is announced (the convention used in test_ftp_faults.cpp), and
    // "--every 0.5" spaces the trickled bytes half a second apart.
    QVERIFY(rig.startFault(mode(server, {QStringLiteral("--size"), QStringLiteral("0"),
                                         QStringLiteral("--every"), QStringLiteral("0.5")})));
    ExchangeLimits limits = rig.exchange.limits();
    // 1 << 20 = 1048576 bytes, which the alert shows as "1 МБ".
    limits.ftp.maxFileBytes = quint64(1) << 20;
    rig.exchange.setLimits(limits);
    rig.putOldReferences();
    rig.state.ZIPyes = zip;
    rig.exchange.pFTPLoadDownloadAllFiles();

    // The alert must be exactly this single text, so each row also checks that nothing else was
    // raised.
    QCOMPARE(rig.feedback.alerts, QStringList{alert});
    QCOMPARE(rig.state.view.text(ControlNames::LabelGlavnInfo), status);
    QCOMPARE(rig.state.ButtonSinchrTag, tag);
    for (const QString &name : referenceNames)
        QCOMPARE(readAll(rig.local(name)), "old " + name.toLatin1());
    QCOMPARE(filesIn(rig.state.PathSaveNowZ).size(), referenceNames.size());
}

// The upload right after an order runs while the agent may be typing the next one: a transfer that
// breaks off says so in the status line, never in a box.
void TestExchangeFaults::brokenUploadIsSentNextTime_data() {
    QTest::addColumn<QStringList>("server");
    const QStringList size{QStringLiteral("--size"), QStringLiteral("400000")};
    QTest::newRow("closed, 426") << mode(QStringLiteral("cut"), QStringList{"--cut", "close"} + size);
    QTest::newRow("stalled") << mode(QStringLiteral("cut"), QStringList{"--cut", "stall"} + size);
    QTest::newRow("upload never answered") << mode(QStringLiteral("hang"), {"--hang", "STOR"});
}

void TestExchangeFaults::brokenUploadIsSentNextTime() {
    QFETCH(QStringList, server);
    Rig rig;
    QVERIFY(rig.startFault(server));
    const QString order = QStringLiteral("1220090000.001");
    // 17 bytes of header line in UTF-8 plus 60000 lines of 10 bytes, 600017 bytes in all.
    const QByteArray text = "@4711;авто|\r\n" + QByteArray("A1;10;1;\r\n").repeated(60000);
    rig.putDocument(order, text);

    // Posted as a job, as after saving an order; the failure must show only in the status line.
    rig.jobs.post(JobNames::upload(rig.local(order)));
    rig.drain();
    QVERIFY2(rig.feedback.alerts.isEmpty(), qPrintable(rig.feedback.alerts.join('\n')));
    QCOMPARE(rig.state.view.text(ControlNames::LabelGlavnInfo),
             QStringLiteral("ошибка отправки: ") + rig.local(order));
    // The local order is kept byte for byte, so it can be sent again.
    QCOMPARE(readAll(rig.local(order)), text);

    // The fault server is replaced by a working one, and the old alerts are cleared so that only
    // the second run is judged.
    rig.server.stop();
    rig.feedback.alerts.clear();
    QVERIFY(rig.startFtp());
    // A synchronisation must pick up the order that was left behind and send it.
    rig.jobs.post(JobNames::Synchronise);
    rig.drain();
    QVERIFY2(rig.feedback.alerts.isEmpty(), qPrintable(rig.feedback.alerts.join('\n')));
    // The order arrives whole under upload/, and only then is the local copy removed.
    QCOMPARE(readAll(rig.remote(QStringLiteral("upload/") + order)), text);
    QVERIFY(!QFile::exists(rig.local(order)));
}

QTEST_MAIN(TestExchangeFaults)
#include "test_exchange_faults.moc"
