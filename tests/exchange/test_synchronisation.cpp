// "Обновить": the whole synchronisation as a job, from the button to the restored button.
#include "codepage.h"
#include "control_names.h"
#include "exchange_rig.h"
#include "job_names.h"
#include "text_file.h"
#include "time_zone.h"
#include "unsent_payments.h"

#include <QtTest>

using namespace rig;

namespace {
const QString button = ControlNames::ButtonSinchr;
const QString indicator = ControlNames::AniIndicMain;

void publish(Rig &rig) {
    const QString folder = rig.remote(QStringLiteral("download/"));
    put(folder + "spr_kl.txt", "office clients|0|1|");
    put(folder + "spr_tov.txt", "@office goods");
    put(folder + "spr_nast.txt", "office settings");
    setModified(folder + "spr_tov.txt", QDateTime(QDate(2021, 12, 20), QTime(7, 36, 52), Qt::UTC));
    writeZip(folder + "spr.zip", {{"spr_kl.txt", "zip clients|0|1|"},
                                  {"spr_tov.txt", "@zip goods"},
                                  {"spr_nast.txt", "zip settings"},
                                  {"repDost.txt", "1220100000.001\r\n"}});
}
} // namespace

class TestSynchronisation : public QObject {
    Q_OBJECT
    // A device in the office's own zone.
    const TimeZoneScope device_{"Europe/Moscow"};
private slots:
    void everythingWaitingGoesAndReferencesComeBack();
    void noOperatorCode();
    void onlyTodaysPaymentsAreSent();
    void onlyTheProgramsFilesAreSent();
    void unsentListTooLargeKeepsThePayments();
    void unreachableServerKeepsEverything();
    void sendingThatStoppedIsTheLastWord();
    void buttonNeedsAChosenConnection_data();
    void buttonNeedsAChosenConnection();
    void aJobPostedBehindADeferredSynchronisationWaits();
    void referencesThatDidNotComeAreNamed_data();
    void referencesThatDidNotComeAreNamed();
    void referencesComeBesideTheDocumentsOrAfterThem_data();
    void referencesComeBesideTheDocumentsOrAfterThem();
};

void TestSynchronisation::everythingWaitingGoesAndReferencesComeBack() {
    Rig rig;
    QVERIFY(rig.startFtp());
    publish(rig);
    rig.state.ZIPyes = true;
    rig.state.allZagruz = true;
    // Waiting: two orders and a payment. Archived and confirmed: an order of this morning.
    // Archived, unconfirmed: one of yesterday (sent again) and one of two days ago (not).
    rig.putDocument(QStringLiteral("1220090000.001"));
    rig.putDocument(QStringLiteral("1220091500.001"));
    rig.putDocument(QStringLiteral("K1220092000.001"));
    put(rig.archive(QStringLiteral("1220080000.001")), "confirmed");
    put(rig.archive(QStringLiteral("1219170000.001")), "yesterday");
    put(rig.archive(QStringLiteral("1218170000.001")), "two days ago");
    QVERIFY(writeTextLines(rig.local(QStringLiteral("repDost.txt")), {QStringLiteral("1220080000.001")}));

    bool enabledMeanwhile = true;
    bool allZagruzMeanwhile = true;
    rig.ops.ZapolnProgZaiav = [&] {
        ++rig.reloads;
        enabledMeanwhile = rig.state.view.isEnabled(button);
        allZagruzMeanwhile = rig.state.allZagruz;
        // A second tap while the first synchronisation runs does nothing.
        rig.exchange.ButtonSinchrClick();
    };
    rig.exchange.ButtonSinchrClick();
    QVERIFY(!rig.state.view.isEnabled(button));
    QVERIFY(rig.state.view.isVisible(indicator));
    QCOMPARE(rig.state.busyIndicatorHost, ControlNames::TabPrograms);
    rig.drain();

    QVERIFY2(rig.feedback.alerts.isEmpty(), qPrintable(rig.feedback.alerts.join('\n')));
    QCOMPARE(filesIn(rig.remote(QStringLiteral("upload"))),
             (QStringList{"1219170000.001", "1220090000.001", "1220091500.001", "K1220092000.001"}));
    QVERIFY(rig.jobs.isBusy() == false);
    QCOMPARE(rig.reloads, 1);
    QVERIFY(!enabledMeanwhile);
    QVERIFY(!allZagruzMeanwhile);
    QCOMPARE(readAll(rig.local(QStringLiteral("spr_tov.txt"))), QByteArray("@zip goods"));
    QCOMPARE(readAll(rig.local(QStringLiteral("repDost.txt"))), QByteArray("1220100000.001\r\n"));
    QCOMPARE(rig.state.ButtonSinchrTag, 1);
    QCOMPARE(rig.state.view.text(ControlNames::LabelSinchr), QStringLiteral("10:36:52 20.12.2021"));
    QCOMPARE(rig.state.view.text(ControlNames::LabelGlavnInfo), QStringLiteral("данные загружены успешно"));
    QCOMPARE(rig.state.view.text(ControlNames::LabelInfoSinhr),
             QStringLiteral("Заявки сегодня: 3 (неотправ.): 0\r\nОплаты сегодня: 1 (неотправ.): 0"));
    QVERIFY(rig.state.view.isEnabled(button));
    QVERIFY(!rig.state.view.isVisible(indicator));
}

void TestSynchronisation::noOperatorCode() {
    Rig rig;
    rig.state.KodFileEx = QStringLiteral("  ");
    rig.state.IPServerFTP = QStringLiteral("127.0.0.1:%1").arg(closedPort());
    rig.exchange.ButtonSinchrClick();
    rig.drain();
    QCOMPARE(rig.feedback.alerts,
             QStringList{QStringLiteral("Не указан КОД оператора!, необходима настройка")});
    QCOMPARE(rig.reloads, 0);
    QVERIFY(rig.state.view.text(ControlNames::LabelInfoSinhr).startsWith(QStringLiteral("Заявки сегодня: ")));
    QVERIFY(rig.state.view.isEnabled(button));
    QVERIFY(!rig.state.view.isVisible(indicator));
}

void TestSynchronisation::onlyTodaysPaymentsAreSent() {
    Rig rig;
    QVERIFY(rig.startFtp());
    publish(rig);
    rig.state.kassaOnlyToDay = true;
    rig.state.ar_sprKl = {{QStringLiteral("Иванов ИП"), QStringLiteral("250|18|||")}};
    rig.state.ar_sprKlIndex = {{18, 0}};
    rig.putDocument(QStringLiteral("K1219170000.001"),
                    toCp1251(QStringLiteral("@18;авто;\r\n700\r\n\r\n\r\n")));
    rig.putDocument(QStringLiteral("K1220090000.001"));
    rig.putDocument(QStringLiteral("1219170000.001"));
    rig.jobs.post(JobNames::Synchronise);
    rig.drain();
    QCOMPARE(filesIn(rig.remote(QStringLiteral("upload"))),
             (QStringList{"1219170000.001", "K1220090000.001"}));
    QVERIFY(filesIn(rig.state.PathSaveNowZ).filter(QStringLiteral(".001")).isEmpty());
    // Its archive copy stays, the cash register report can name it as not sent, and the agent is
    // told which payment did not go.
    QVERIFY(QFile::exists(rig.archive(QStringLiteral("K1219170000.001"))));
    QSet<QString> unsent;
    QString error;
    QVERIFY2(
        readUnsentPayments(QFileInfo(rig.archive(QStringLiteral("K1219170000.001"))).path(), &unsent, &error),
        qPrintable(error));
    QCOMPARE(unsent, QSet<QString>{QStringLiteral("K1219170000.001")});
    const QStringList told = rig.feedback.alerts.filter(QStringLiteral("Оплаты не отправлены"));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().endsWith(QStringLiteral("19.12 K1219170000.001: Иванов ИП, 700")),
             qPrintable(told.first()));
}

// A link bearing a document's name in the outbox is not the agent's document: the clients it points
// at never go to the office, and the link stays where it is.
void TestSynchronisation::onlyTheProgramsFilesAreSent() {
    Rig rig;
    QVERIFY(rig.startFtp());
    publish(rig);
    rig.putOldReferences();
    rig.putDocument(QStringLiteral("1220090000.001"));
    const QString link = rig.local(QStringLiteral("1220091000.001"));
    QVERIFY(QFile::link(rig.local(QStringLiteral("spr_kl.txt")), link));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("not a document.*1220091000\\.001")));
    rig.jobs.post(JobNames::Synchronise);
    rig.drain();
    QCOMPARE(filesIn(rig.remote(QStringLiteral("upload"))), QStringList{"1220090000.001"});
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(!QFileInfo::exists(rig.archive(QStringLiteral("1220091000.001"))));
}

// The list of unsent payments is a few names a year; one of megabytes is damaged. It is not read
// on the screen's thread, and the payment of an earlier day stays in the outbox, the agent told.
void TestSynchronisation::unsentListTooLargeKeepsThePayments() {
    Rig rig;
    QVERIFY(rig.startFtp());
    publish(rig);
    rig.state.kassaOnlyToDay = true;
    const QString payment = QStringLiteral("K1219170000.001");
    rig.putDocument(payment);
    const QString list = unsentPaymentsPath(QFileInfo(rig.archive(payment)).path());
    QVERIFY(QDir().mkpath(QFileInfo(list).path()));
    QByteArray names;
    for (int i = 0; names.size() < 4 * 1024 * 1024; ++i)
        names += "K12" + QByteArray::number(1000000 + i) + ".001\r\n";
    QVERIFY(names.size() > MaxUnsentPaymentsBytes);
    put(list, names);
    rig.jobs.post(JobNames::Synchronise);
    rig.drain();
    QVERIFY(QFile::exists(rig.local(payment)));
    QVERIFY(!filesIn(rig.remote(QStringLiteral("upload"))).contains(payment));
    QCOMPARE(readAll(list), names);
    const QStringList told = rig.feedback.alerts.filter(QStringLiteral("остались в папке отправки"));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(list), qPrintable(told.first()));
}

void TestSynchronisation::unreachableServerKeepsEverything() {
    Rig rig;
    rig.state.IPServerFTP = QStringLiteral("127.0.0.1:%1").arg(closedPort());
    rig.state.ZIPyes = true;
    rig.putOldReferences();
    rig.putDocument(QStringLiteral("1220090000.001"));
    rig.state.ButtonSinchrTag = 1;

    rig.exchange.ButtonSinchrClick();
    rig.drain();

    // One message, not one for the upload and another for the download.
    QCOMPARE(rig.feedback.alerts,
             QStringList{QStringLiteral("Ошибка соединения с сервером! ") + rig.state.IPServerFTP});
    QVERIFY(QFile::exists(rig.local(QStringLiteral("1220090000.001"))));
    QCOMPARE(readAll(rig.local(QStringLiteral("spr_kl.txt"))), QByteArray("old spr_kl.txt"));
    QCOMPARE(rig.state.ButtonSinchrTag, 0);
    // The references on the device are loaded all the same.
    QCOMPARE(rig.reloads, 1);
    QVERIFY(rig.state.view.isEnabled(button));
    QVERIFY(!rig.state.view.isVisible(indicator));
    QCOMPARE(rig.state.view.text(ControlNames::LabelInfoSinhr),
             QStringLiteral("Заявки сегодня: 1 (неотправ.): 1\r\nОплаты сегодня: 0 (неотправ.): 0"));
    QCOMPARE(rig.state.view.text(ControlNames::LabelGlavnInfo),
             QStringLiteral("данные загружены, НЕ отправлено документов: 1 (нет связи с сервером); НЕ "
                            "получены: spr.zip"));
}

// Documents that did not go are the synchronisation's last word, with how many and why: a
// broken link is not "данные загружены успешно" with only the counter telling.
void TestSynchronisation::sendingThatStoppedIsTheLastWord() {
    Rig rig;
    // The link breaks under the third document (the reachability probe is the server's first
    // connection, the exchange's the second).
    QVERIFY(rig.startFtp({QStringLiteral("--break"), QStringLiteral("2:3")}));
    publish(rig);
    rig.state.ZIPyes = true;
    QStringList names;
    for (int n = 0; n < 7; ++n) {
        names << QStringLiteral("12200900%1.001").arg(n, 2, 10, QLatin1Char('0'));
        rig.putDocument(names.last());
    }

    rig.exchange.ButtonSinchrClick();
    rig.drain();

    QCOMPARE(filesIn(rig.remote(QStringLiteral("upload"))), names.mid(0, 2));
    QCOMPARE(rig.state.view.text(ControlNames::LabelGlavnInfo),
             QStringLiteral("данные загружены, НЕ отправлено документов: 5 (") + names[2] +
                 QStringLiteral(": передача файла оборвалась)"));
    QVERIFY(rig.state.view.text(ControlNames::LabelInfoSinhr).contains(QStringLiteral("(неотправ.): 5")));
}

void TestSynchronisation::buttonNeedsAChosenConnection_data() {
    QTest::addColumn<QStringList>("connections");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("starts");
    QTest::newRow("none chosen") << QStringList{"Демо"} << -1 << 0 << false;
    QTest::newRow("second chosen while the box reloads") << QStringList{"Демо", "Второе"} << 1 << 1 << false;
    QTest::newRow("first chosen while the box reloads") << QStringList{"Демо", "Второе"} << 0 << 1 << true;
    QTest::newRow("second chosen") << QStringList{"Демо", "Второе"} << 1 << 0 << true;
}

void TestSynchronisation::buttonNeedsAChosenConnection() {
    QFETCH(QStringList, connections);
    QFETCH(int, current);
    QFETCH(int, tag);
    QFETCH(bool, starts);
    Rig rig;
    rig.state.KodFileEx.clear(); // a started synchronisation says so at once
    rig.state.ComboUrLic.setItems(connections);
    rig.state.ComboUrLic.setCurrentIndex(current);
    rig.state.ComboUrLic.tag = tag;
    rig.exchange.ButtonSinchrClick();
    QCOMPARE(rig.state.view.isEnabled(button), !starts);
    rig.drain();
    QCOMPARE(rig.feedback.alerts.size(), starts ? 1 : 0);
    QVERIFY(rig.state.view.isEnabled(button));
}

void TestSynchronisation::aJobPostedBehindADeferredSynchronisationWaits() {
    Rig rig;
    QVERIFY(rig.startFtp());
    publish(rig);
    QStringList ran;
    rig.ops.ZapolnProgZaiav = [&] { ran << JobNames::Synchronise; };
    const QString later = JobNames::FillOrderTab;
    rig.jobs.registerJob(later, [&](const QString &) { ran << later; });
    rig.jobs.post(JobNames::Synchronise);
    rig.jobs.post(later);
    // A download started outside the queue lets the queue run while it waits: the synchronisation
    // is put off until the download ends, and the job behind it waits for the synchronisation.
    rig.exchange.pFTPLoadDownloadAllFiles();
    rig.drain();
    QCOMPARE(ran, (QStringList{JobNames::Synchronise, later}));
}

// A reference that did not come is named at the end of the synchronisation, and the time under the
// button stays that of the references last received.
void TestSynchronisation::referencesThatDidNotComeAreNamed_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("zip");
    QTest::addColumn<QString>("finished");
    QTest::addColumn<bool>("failureTold"); // "файлы справочников НЕ получены!" when it happened
    QTest::addColumn<QString>("stamp");

    const QString old = QStringLiteral("08:00:00 19.12.2021");
    const QString fresh = QStringLiteral("10:36:52 20.12.2021");
    QTest::newRow("everything came") << QString() << false << QStringLiteral("данные загружены успешно")
                                     << false << fresh;
    QTest::newRow("settings missing")
        << QStringLiteral("spr_nast.txt") << false
        << QStringLiteral("данные загружены, НЕ получены: spr_nast.txt") << true << old;
    QTest::newRow("goods missing") << QStringLiteral("spr_tov.txt") << false
                                   << QStringLiteral(
                                          "данные загружены, НЕ получены: spr_tov.txt, spr_nast.txt")
                                   << true << old;
    QTest::newRow("transfer cut") << QStringLiteral("cut") << false
                                  << QStringLiteral("данные загружены, НЕ получены: spr_kl.txt, spr_tov.txt, "
                                                    "spr_nast.txt")
                                  << true << old;
    QTest::newRow("archive missing") << QStringLiteral("spr.zip") << true
                                     << QStringLiteral("данные загружены, НЕ получены: spr.zip") << false
                                     << old;
    QTest::newRow("archive damaged") << QStringLiteral("damaged") << true
                                     << QStringLiteral("данные загружены, НЕ получены: spr.zip") << false
                                     << old;
}

void TestSynchronisation::referencesThatDidNotComeAreNamed() {
    QFETCH(QString, fault);
    QFETCH(bool, zip);
    QFETCH(QString, finished);
    QFETCH(bool, failureTold);
    QFETCH(QString, stamp);
    Rig rig;
    if (fault == QLatin1String("cut"))
        QVERIFY(rig.startFault({QStringLiteral("--mode"), QStringLiteral("cut")}));
    else
        QVERIFY(rig.startFtp());
    publish(rig);
    const QString download = rig.remote(QStringLiteral("download/"));
    setModified(download + "spr_kl.txt", QDateTime(QDate(2021, 12, 20), QTime(7, 36, 52), Qt::UTC));
    if (fault == QLatin1String("damaged"))
        QVERIFY(put(download + "spr.zip", "PK but not really"));
    else if (fault.contains(QLatin1Char('.')))
        QVERIFY(QFile::remove(download + fault));
    rig.state.ZIPyes = zip;
    rig.state.ButtonSinchrTagString = QStringLiteral("08:00:00 19.12.2021");
    rig.state.view.setText(ControlNames::LabelSinchr, rig.state.ButtonSinchrTagString);
    QStringList told;
    connect(&rig.state.view, &ViewState::changed, [&](const QString &name) {
        if (name == ControlNames::LabelGlavnInfo)
            told << rig.state.view.text(name);
    });

    rig.jobs.post(JobNames::Synchronise);
    rig.drain();

    QCOMPARE(told.contains(QStringLiteral("файлы справочников НЕ получены!")), failureTold);
    QVERIFY(told.contains(QStringLiteral("синхронизация завершилась")));
    QCOMPARE(rig.state.view.text(ControlNames::LabelGlavnInfo), finished);
    QCOMPARE(rig.state.ButtonSinchrTagString, stamp);
    QCOMPARE(rig.state.view.text(ControlNames::LabelSinchr), stamp);
    QCOMPARE(rig.reloads, 1);
}

void TestSynchronisation::referencesComeBesideTheDocumentsOrAfterThem_data() {
    QTest::addColumn<int>("connections"); // "Соединений FTP"
    QTest::addColumn<QStringList>("server");
    QTest::addColumn<bool>("beside"); // the archive is asked for while documents still go up
    QTest::newRow("one allowed") << 1 << QStringList() << false;
    QTest::newRow("two allowed") << 2 << QStringList() << true;
    QTest::newRow("two allowed, the server takes one")
        << 2 << QStringList{QStringLiteral("--max-connections"), QStringLiteral("1")} << false;
    QTest::newRow("two allowed, the server queues another")
        << 2 << QStringList{QStringLiteral("--greet-alone")} << false;
}

void TestSynchronisation::referencesComeBesideTheDocumentsOrAfterThem() {
    QFETCH(int, connections);
    QFETCH(QStringList, server);
    QFETCH(bool, beside);
    Rig rig;
    const QString log = rig.dir.filePath(QStringLiteral("commands.log"));
    const QString arrivals = rig.dir.filePath(QStringLiteral("arrivals.log"));
    // Every reply late, as over a mobile link: the documents take far longer than the archive.
    QVERIFY(rig.startFtp(server + QStringList{QStringLiteral("--delay-ms"), QStringLiteral("20"),
                                              QStringLiteral("--log"), log, QStringLiteral("--arrivals"),
                                              arrivals}));
    rig.state.ftpConnections = connections;
    // The reachability probe goes to a port of its own: a server that counts connections would
    // count the probe's too, until it noticed it closed.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    rig.state.IPServerFTP = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
    publish(rig);
    rig.state.ZIPyes = true;
    QStringList names;
    for (int n = 0; n < 12; ++n) {
        names << QStringLiteral("12200900%1.001").arg(n, 2, 10, QLatin1Char('0'));
        rig.putDocument(names.last());
    }

    // A second connection the server leaves waiting costs no reply time-out: it is given up once
    // the documents are sent.
    constexpr int replySeconds = 30;
    rig.exchange.setLimits({{1000, replySeconds, replySeconds}, 200});
    QElapsedTimer clock;
    clock.start();
    rig.jobs.post(JobNames::Synchronise);
    rig.drain();
    QVERIFY2(clock.elapsed() < replySeconds * 1000 / 2, qPrintable(QString::number(clock.elapsed())));

    QVERIFY2(rig.feedback.alerts.isEmpty(), qPrintable(rig.feedback.alerts.join('\n')));
    QCOMPARE(filesIn(rig.remote(QStringLiteral("upload"))), names);
    for (const QString &name : std::as_const(names))
        QVERIFY(!QFile::exists(rig.local(name)));
    QCOMPARE(readAll(rig.local(QStringLiteral("spr_tov.txt"))), QByteArray("@zip goods"));
    QCOMPARE(rig.state.ButtonSinchrTag, 1);
    QCOMPARE(rig.state.view.text(ControlNames::LabelGlavnInfo), QStringLiteral("данные загружены успешно"));
    const QStringList commands = QString::fromUtf8(readAll(log)).split(QLatin1Char('\n'));
    const qsizetype archiveAsked = commands.indexOf(QStringLiteral("RETR spr.zip"));
    const qsizetype lastRenamed = commands.indexOf(QStringLiteral("RNTO ") + names.last());
    QVERIFY(archiveAsked >= 0 && lastRenamed >= 0);
    QCOMPARE(archiveAsked < lastRenamed, beside);
    // One sender: the office gets the documents in the order of their names, and the exchange
    // never holds more connections than allowed.
    const Arrivals seen = readArrivals(arrivals);
    QCOMPARE(seen.names.mid(0, names.size()), names);
    QVERIFY2(seen.mostOpen <= connections, qPrintable(QString::number(seen.mostOpen)));
}

QTEST_MAIN(TestSynchronisation)
#include "test_synchronisation.moc"
