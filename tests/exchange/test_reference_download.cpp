// Fetching the references: separately or as spr.zip, from the shared or the personal folder, the
// office time under the synchronise button, and what a failure leaves behind.
#include "control_names.h"
#include "exchange_rig.h"
#include "job_names.h"
#include "remove_fault.h"
#include "settings.h"
#include "settings_file.h"
#include "time_zone.h"
#include "write_fault.h"

#include <QtTest>
#include <optional>

using namespace rig;

namespace {
// The personal folder on the server that the personal rows fetch clients from.
const QString personal = QStringLiteral("kl-1234-5550001");
// Published at 07:36:52 UTC; five hours east gives 12:36:52 on the device clock.
const QDateTime published(QDate(2021, 12, 20), QTime(7, 36, 52), Qt::UTC);
// On the clock of a device five hours east of UTC; the office's own zone is two hours behind it.
const QString publishedText = QStringLiteral("12:36:52 20.12.2021");

// The office's download folder: the references, the archive and one agent's personal folder.
void publish(Rig &rig, const Entries &archive) {
    // Ends in a slash, so the names below are appended directly.
    const QString folder = rig.remote(QStringLiteral("download/"));
    put(folder + "spr_kl.txt", "office clients|0|1|");
    put(folder + "spr_tov.txt", "@office goods");
    put(folder + "spr_nast.txt", "office settings");
    // Only the clients file has a personal copy; the other references come from the shared folder.
    put(folder + personal + "/spr_kl.txt", "personal clients|0|1|");
    writeZip(folder + "spr.zip", archive);
    // Only these two get the published time; the time under the synchronise button is expected to
    // equal it.
    for (const QString &name : {QStringLiteral("spr_kl.txt"), QStringLiteral("spr_tov.txt")})
        setModified(folder + name, published);
}

// repDost.txt exists only in the archive, so separate downloads leave the old copy of it.
const Entries fullArchive{{"spr_kl.txt", "zip clients|0|1|"},
                          {"spr_tov.txt", "@zip goods"},
                          {"spr_nast.txt", "zip settings"},
                          {"repDost.txt", "zip report"}};

// Reads the references in the same order as the expected column; absent files appear as
// "<missing>" in the expectations.
QStringList localReferences(const Rig &rig) {
    QStringList texts;
    for (const QString &name : referenceNames)
        texts << QString::fromUtf8(readAll(rig.local(name)));
    return texts;
}
} // namespace

class TestReferenceDownload : public QObject {
    Q_OBJECT
    const TimeZoneScope device_{"Asia/Yekaterinburg"};
private slots:
    void referencesReplaceTheLocalCopies_data();
    void referencesReplaceTheLocalCopies();
    void missingFolderFetchesNothing_data();
    void missingFolderFetchesNothing();
    void missingFileOnServerStopsTheFetches();
    void listingWithoutReferencesKeepsTheStamp();
    void referenceTimeSurvivesARestart_data();
    void referenceTimeSurvivesARestart();
    void fullDiskKeepsTheOldReferences_data();
    void fullDiskKeepsTheOldReferences();
    void badArchiveKeepsTheReferences_data();
    void badArchiveKeepsTheReferences();
    void archiveNeverReplacesTheAgentsFiles();
    void malformedReferenceKeepsTheOldCopy_data();
    void malformedReferenceKeepsTheOldCopy();
    void loadSprReportsTheOutcome_data();
    void loadSprReportsTheOutcome();
};

void TestReferenceDownload::referencesReplaceTheLocalCopies_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("zip");
    // Whether the personal login is on.
    QTest::addColumn<bool>("persona");
    // The personal folder in the state; empty means none known yet.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<Entries>("archive");
    QTest::addColumn<QStringList>("expected"); // spr_kl, spr_tov, spr_nast, repDost afterwards

    const QStringList separate{"office clients|0|1|", "@office goods", "office settings", "old repDost.txt"};
    const QStringList zipped{"zip clients|0|1|", "@zip goods", "zip settings", "zip report"};
    // Starts the FTP server without MLSD listing; every route must give the same result either
    // way.
    const QStringList noMlsd{"--no-mlsd"};
    QTest::newRow("separate files") << QStringList() << false << false << QString() << fullArchive
                                    << separate;
    QTest::newRow("separate files, no MLSD")
        << noMlsd << false << false << QString() << fullArchive << separate;
    // Personal login with no personal folder yet: the shared clients file is not used and the old
    // local clients file is gone as well.
    QTest::newRow("personal login before the personal download")
        << QStringList() << false << true << QString() << fullArchive
        << QStringList{"<missing>", "@office goods", "office settings", "old repDost.txt"};
    // The clients file comes from the personal folder; the goods and settings still come from the
    // shared one.
    QTest::newRow("personal folder") << QStringList() << false << true << personal << fullArchive
                                     << QStringList{"personal clients|0|1|", "@office goods",
                                                    "office settings", "old repDost.txt"};
    QTest::newRow("personal folder, no MLSD")
        << noMlsd << false << true << personal << fullArchive
        << QStringList{"personal clients|0|1|", "@office goods", "office settings", "old repDost.txt"};
    QTest::newRow("zip") << QStringList() << true << false << QString() << fullArchive << zipped;
    QTest::newRow("zip, no MLSD") << noMlsd << true << false << QString() << fullArchive << zipped;
    // With a personal folder the archive is not used, even with zip on.
    QTest::newRow("zip on, personal folder: separate files")
        << QStringList() << true << true << personal << fullArchive
        << QStringList{"personal clients|0|1|", "@office goods", "office settings", "old repDost.txt"};
    // References missing from the archive are removed locally rather than kept old.
    QTest::newRow("zip holding only the goods")
        << QStringList() << true << false << QString() << Entries{{"spr_tov.txt", "@zip goods"}}
        << QStringList{"<missing>", "@zip goods", "<missing>", "<missing>"};
    // Archive names are matched regardless of case and stored under the lower-case reference
    // names.
    QTest::newRow("zip spelling the names in capitals")
        << QStringList() << true << false << QString()
        << Entries{{"SPR_KL.TXT", "zip clients|0|1|"}, {"Spr_Tov.txt", "@zip goods"}}
        << QStringList{"zip clients|0|1|", "@zip goods", "<missing>", "<missing>"};
}

void TestReferenceDownload::referencesReplaceTheLocalCopies() {
    QFETCH(QStringList, options);
    QFETCH(bool, zip);
    QFETCH(bool, persona);
    QFETCH(QString, folder);
    QFETCH(Entries, archive);
    QFETCH(QStringList, expected);
    Rig rig;
    QVERIFY(rig.startFtp(options));
    publish(rig, archive);
    // A local "old <name>" copy of each reference, so replaced and kept files can be told apart.
    rig.putOldReferences();
    rig.state.ZIPyes = zip;
    rig.state.VxodPersona = persona;
    rig.state.PersonalFolder = folder;

    rig.exchange.pFTPLoadDownloadAllFiles();

    QVERIFY2(rig.feedback.alerts.isEmpty(), qPrintable(rig.feedback.alerts.join('\n')));
    QCOMPARE(localReferences(rig), expected);
    // 1 marks the exchange as done.
    QCOMPARE(rig.state.ButtonSinchrTag, 1);
    // The stamp is the published time on the device clock, on the button and on its label.
    QCOMPARE(rig.state.ButtonSinchrTagString, publishedText);
    QCOMPARE(rig.state.view.text(ControlNames::LabelSinchr), publishedText);
    // Nothing half-done or temporary is left beside the references.
    QStringList left = filesIn(rig.state.PathSaveNowZ);
    // A fetched archive may stay beside the references; anything else left would be temporary or
    // half-written.
    left.removeOne(QStringLiteral("spr.zip"));
    for (const QString &name : referenceNames)
        left.removeOne(name);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
    // The staging folder for unpacking is gone after the run.
    QVERIFY(!QFileInfo::exists(rig.local(Exchange::StagingFolder)));
}

void TestReferenceDownload::missingFolderFetchesNothing_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("MLSD") << QStringList();
    QTest::newRow("no MLSD") << QStringList{"--no-mlsd"};
}

void TestReferenceDownload::missingFolderFetchesNothing() {
    QFETCH(QStringList, options);
    Rig rig;
    QVERIFY(rig.startFtp(options));
    publish(rig, fullArchive);
    rig.putOldReferences();
    // A folder the server does not have.
    rig.state.FolderDownLoadFTP = QStringLiteral("no-such");
    // A stamp set in advance, so the test can see that the run leaves it unchanged.
    rig.state.ButtonSinchrTagString = QStringLiteral("08:00:00 19.12.2021");

    rig.exchange.pFTPLoadDownloadAllFiles();

    // A single alert naming the folder that could not be entered; the old references all stay.
    QCOMPARE(
        rig.feedback.alerts,
        QStringList{QStringLiteral("Ошибка ChangeDir\r\n\r\nОшибка при смене директории!\r\n\r\nno-such")});
    QCOMPARE(localReferences(rig),
             (QStringList{"old spr_kl.txt", "old spr_tov.txt", "old spr_nast.txt", "old repDost.txt"}));
    // The connection itself worked, so the exchange counts as done.
    QCOMPARE(rig.state.ButtonSinchrTag, 1);
    // Nothing was fetched, so the earlier stamp is kept.
    QCOMPARE(rig.state.ButtonSinchrTagString, QStringLiteral("08:00:00 19.12.2021"));
}

void TestReferenceDownload::missingFileOnServerStopsTheFetches() {
    Rig rig;
    QVERIFY(rig.startFtp());
    publish(rig, fullArchive);
    // spr_nast.txt is taken from the server after publishing.
    QFile::remove(rig.remote(QStringLiteral("download/spr_nast.txt")));
    rig.putOldReferences();

    rig.exchange.pFTPLoadDownloadAllFiles();

    QVERIFY(rig.feedback.alerts.isEmpty());
    // The main label says the references were not received, and no alert is shown.
    QCOMPARE(rig.state.view.text(ControlNames::LabelGlavnInfo),
             QStringLiteral("файлы справочников НЕ получены!"));
    // The clients and goods fetched before the missing file are kept; the settings keep their old
    // copy.
    QCOMPARE(localReferences(rig),
             (QStringList{"office clients|0|1|", "@office goods", "old spr_nast.txt", "old repDost.txt"}));
    QCOMPARE(rig.state.ButtonSinchrTag, 1);
}

// A reference that cannot be stored whole (the disk filled up while it came) keeps the old one.
void TestReferenceDownload::fullDiskKeepsTheOldReferences_data() {
    QTest::addColumn<bool>("zip");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("references");
    // A failure on the clients file stops the later fetches, so the goods stay old too.
    QTest::newRow("clients") << false << "spr_kl.txt"
                             << QStringList{"old spr_kl.txt", "old spr_tov.txt", "old spr_nast.txt",
                                            "old repDost.txt"};
    // The clients fetched before the failing goods file are kept.
    QTest::newRow("goods") << false << "spr_tov.txt"
                           << QStringList{"office clients|0|1|", "old spr_tov.txt", "old spr_nast.txt",
                                          "old repDost.txt"};
    // A failing archive changes no reference.
    QTest::newRow("archive") << true << "spr.zip"
                             << QStringList{"old spr_kl.txt", "old spr_tov.txt", "old spr_nast.txt",
                                            "old repDost.txt"};
}

void TestReferenceDownload::fullDiskKeepsTheOldReferences() {
    QFETCH(bool, zip);
    QFETCH(QString, failing);
    QFETCH(QStringList, references);
    Rig rig;
    QVERIFY(rig.startFtp());
    publish(rig, fullArchive);
    rig.putOldReferences();
    rig.state.ZIPyes = zip;
    {
        // The fault is active only inside this scope: the Sync step of the write to the named file
        // fails during the run.
        const WriteFault fault(AtomicWriter::Step::Sync, failing);
        rig.exchange.pFTPLoadDownloadAllFiles();
    }
    QCOMPARE(localReferences(rig), references);
    // A failed write leaves no .kvtmp temporary file behind.
    QVERIFY(filesIn(rig.state.PathSaveNowZ).filter(QStringLiteral(".kvtmp")).isEmpty());
}

void TestReferenceDownload::listingWithoutReferencesKeepsTheStamp() {
    Rig rig;
    QVERIFY(rig.startFtp());
    // The archive alone is published; its name is no reference name.
    writeZip(rig.remote(QStringLiteral("download/spr.zip")), fullArchive);
    rig.state.ZIPyes = true;
    rig.state.ButtonSinchrTagString = QStringLiteral("08:00:00 19.12.2021");
    rig.exchange.pFTPLoadDownloadAllFiles();
    QCOMPARE(rig.state.ButtonSinchrTag, 1);
    // With no reference time in the listing, the earlier stamp stays, while the exchange still
    // counts as done.
    QCOMPARE(rig.state.ButtonSinchrTagString, QStringLiteral("08:00:00 19.12.2021"));
    // The goods are still unpacked from the archive.
    QCOMPARE(readAll(rig.local(QStringLiteral("spr_tov.txt"))), QByteArray("@zip goods"));
}

// The time is kept with the connection in UTC, so a restart shows it again on the device's clock, and
// a device that moved to another zone shows it on its new clock.
void TestReferenceDownload::referenceTimeSurvivesARestart_data() {
    QTest::addColumn<QByteArray>("zoneAfter");
    QTest::addColumn<QString>("shownAfter");
    QTest::newRow("same zone") << QByteArray("Asia/Yekaterinburg") << publishedText;
    // Kaliningrad is two hours east of UTC: 07:36:52 plus two hours gives 09:36:52.
    QTest::newRow("moved west") << QByteArray("Europe/Kaliningrad") << QStringLiteral("09:36:52 20.12.2021");
}

void TestReferenceDownload::referenceTimeSurvivesARestart() {
    QFETCH(QByteArray, zoneAfter);
    QFETCH(QString, shownAfter);
    Rig rig;
    QVERIFY(rig.startFtp({"--no-mlsd"}));
    publish(rig, fullArchive);
    QVERIFY(
        writeTextLines(settingsFilePath(),
                       {QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Демо,Север"),
                        QStringLiteral("Юридическое лицо по умолчанию=Демо"),
                        QStringLiteral("[Юр.лицо Демо]"), QStringLiteral("путь=") + rig.state.PathSaveNowZ,
                        QStringLiteral("[Юр.лицо Север]"), QStringLiteral("Код=002")}));
    // The stamp is stored with the connection selected here.
    rig.state.CurrSelUrConfigName = QStringLiteral("Демо");

    rig.exchange.pFTPLoadDownloadAllFiles();
    QCOMPARE(rig.state.view.text(ControlNames::LabelSinchr), publishedText);
    QVERIFY2(rig.feedback.alerts.isEmpty(), qPrintable(rig.feedback.alerts.join('\n')));

    // The new zone holds until the end of the test, for the restarted state too.
    const TimeZoneScope moved(zoneAfter.constData());
    // A fresh state read only from the settings file, as after a restart.
    AppState restarted;
    Operations ops;
    // Empty handlers for the callbacks the settings loader calls.
    ops.CheckZagolVisibleChange = [](bool) {};
    ops.CheckKlavaVisibleChange = [](bool) {};
    Settings settings(restarted, rig.feedback, ops);
    QVERIFY(settings.LoadNastr(false));
    QCOMPARE(restarted.ButtonSinchrTagString, shownAfter);
    QCOMPARE(restarted.view.text(ControlNames::LabelSinchr), shownAfter);
    // Another connection's references have a time of their own, none yet.
    restarted.ComboUrLic.setCurrentIndex(1);
    QVERIFY(settings.LoadNastr(false));
    QCOMPARE(restarted.CurrSelUrConfigName, QStringLiteral("Север"));
    QCOMPARE(restarted.view.text(ControlNames::LabelSinchr), QString());
}

void TestReferenceDownload::badArchiveKeepsTheReferences_data() {
    QTest::addColumn<Entries>("archive");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason"); // the alert's second line
    // One entry pointing outside the folder rejects the whole archive, valid goods included.
    QTest::newRow("entry climbing out of the folder")
        << Entries{{"spr_tov.txt", "@zip goods"}, {"../spr_kl.txt", "evil"}} << QString()
        << QStringLiteral("файл ../spr_kl.txt в архиве указывает за пределы папки");
    // One byte changed inside the stored settings text breaks that entry's checksum.
    QTest::newRow("checksum mismatch")
        << fullArchive << QStringLiteral("flip") << QStringLiteral("файл spr_nast.txt в архиве поврежден");
    QTest::newRow("cut short") << fullArchive << QStringLiteral("truncate")
                               << QStringLiteral("spr.zip не является архивом ZIP");
    QTest::newRow("not an archive") << fullArchive << QStringLiteral("garbage")
                                    << QStringLiteral("spr.zip не является архивом ZIP");
    // One entry declared just over the limit rejects the archive.
    QTest::newRow("entry declared larger than allowed")
        << fullArchive << QStringLiteral("declare")
        << QStringLiteral("файл spr_tov.txt в архиве больше допустимого (256 МБ)");
}

void TestReferenceDownload::badArchiveKeepsTheReferences() {
    QFETCH(Entries, archive);
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    Rig rig;
    QVERIFY(rig.startFtp());
    publish(rig, archive);
    const QString zipPath = rig.remote(QStringLiteral("download/spr.zip"));
    QByteArray bytes = readAll(zipPath);
    if (damage == QLatin1String("flip"))
        bytes[bytes.indexOf("zip settings")] = 'Z';
    else if (damage == QLatin1String("truncate"))
        bytes.truncate(bytes.size() / 2);
    else if (damage == QLatin1String("garbage"))
        bytes = "PK but not really";
    else if (damage == QLatin1String("declare"))
        QVERIFY(declareSize(&bytes, "spr_tov.txt", (256 << 20) + 1));
    QVERIFY(put(zipPath, bytes));
    rig.putOldReferences();
    rig.state.ZIPyes = true;

    rig.exchange.pFTPLoadDownloadAllFiles();

    // Exactly one alert: a fixed first line and the reason at its end.
    QCOMPARE(rig.feedback.alerts.size(), 1);
    const QString alert = rig.feedback.alerts.first();
    QVERIFY2(alert.startsWith(
                 QStringLiteral("Архив справочников spr.zip поврежден, справочники не обновлены!\r\n")),
             qPrintable(alert));
    QVERIFY2(alert.endsWith(reason), qPrintable(alert));
    QCOMPARE(localReferences(rig),
             (QStringList{"old spr_kl.txt", "old spr_tov.txt", "old spr_nast.txt", "old repDost.txt"}));
    QVERIFY(!QFileInfo::exists(rig.local(Exchange::StagingFolder)));
    // Unlike a folder that cannot be entered, a bad archive leaves the exchange marked as not
    // done.
    QCOMPARE(rig.state.ButtonSinchrTag, 0);
}

void TestReferenceDownload::archiveNeverReplacesTheAgentsFiles() {
    Rig rig;
    QVERIFY(rig.startFtp());
    // Local names of an order and of a payment, which the archive must not replace.
    const QString order = QStringLiteral("1220143000.001");
    const QString payment = QStringLiteral("K1220143001.001");
    const QStringList agentFiles{order,
                                 payment,
                                 QStringLiteral("zakaz.txt"),
                                 QStringLiteral("oneZ.txt"),
                                 QStringLiteral("chernovik.txt"),
                                 QStringLiteral("kavrio.ini")};
    for (const QString &name : agentFiles)
        QVERIFY(put(rig.local(name), "agent's " + name.toUtf8()));
    // The archived copy of the order, which an archive entry also targets.
    QVERIFY(put(rig.archive(order), "agent's archived order"));
    // The note presets are the office's to send, over the agent's.
    QVERIFY(put(rig.local(QStringLiteral("DopolnKL.txt")), "agent's notes"));
    Entries archive = fullArchive;
    // Same names as the agent's files, one in capitals, an order not yet on the device and an
    // archived order path, all expected to be skipped.
    archive << Entries{{order.toUtf8(), "office's order"},
                       {payment.toUtf8(), "office's payment"},
                       {"1220143500.001", "order the agent has not written yet"},
                       {"ZAKAZ.TXT", "office's collection"},
                       {"oneZ.txt", "office's last order"},
                       {"chernovik.txt", "office's draft"},
                       {"kavrio.ini", "office's settings"},
                       {"reservMail/2021/" + order.toUtf8(), "office's archived order"},
                       {"DopolnKL.txt", "office's notes"},
                       {"promo.txt", "office's promo"}};
    publish(rig, archive);
    rig.putOldReferences();
    rig.state.ZIPyes = true;

    rig.exchange.pFTPLoadDownloadAllFiles();

    // One alert lists every skipped entry in archive order, including the order the device does
    // not have, so entries are skipped by name and not only when the file exists locally.
    QCOMPARE(
        rig.feedback.alerts,
        QStringList{QStringLiteral("Файлы из архива spr.zip не распакованы, чтобы не заменить документы "
                                   "агента: 1220143000.001, K1220143001.001, 1220143500.001, ZAKAZ.TXT, "
                                   "oneZ.txt, chernovik.txt, kavrio.ini, reservMail/2021/1220143000.001")});
    for (const QString &name : agentFiles)
        QCOMPARE(readAll(rig.local(name)), "agent's " + name.toUtf8());
    QCOMPARE(readAll(rig.archive(order)), QByteArray("agent's archived order"));
    // The order the agent has not written yet is not created.
    QVERIFY(!QFileInfo::exists(rig.local(QStringLiteral("1220143500.001"))));
    // The references and the office's other files still arrive.
    QCOMPARE(localReferences(rig),
             (QStringList{"zip clients|0|1|", "@zip goods", "zip settings", "zip report"}));
    QCOMPARE(readAll(rig.local(QStringLiteral("promo.txt"))), QByteArray("office's promo"));
    // The note presets do replace the agent's copy.
    QCOMPARE(readAll(rig.local(QStringLiteral("DopolnKL.txt"))), QByteArray("office's notes"));
    // Skipping entries does not fail the exchange.
    QCOMPARE(rig.state.ButtonSinchrTag, 1);
    QVERIFY(!QFileInfo::exists(rig.local(Exchange::StagingFolder)));
}

void TestReferenceDownload::malformedReferenceKeepsTheOldCopy_data() {
    // The route by which the file under test arrives.
    QTest::addColumn<QString>("route"); // "separate", "zip" or "personal"
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("sent");
    // The alert expected when the file is refused.
    QTest::addColumn<QString>("alert"); // empty: the file is taken
    // An HTML error page with a line break, standing where a reference was expected.
    const QByteArray page = "<html><body>503 Service Unavailable</body></html>\r\n";
    QTest::newRow("empty goods") << "separate"
                                 << "spr_tov.txt" << QByteArray()
                                 << "Офис прислал пустой файл spr_tov.txt, товары не обновлены";
    // Lines of only spaces and line breaks count as empty.
    QTest::newRow("goods of blank lines") << "separate"
                                          << "spr_tov.txt" << QByteArray("\r\n \r\n")
                                          << "Офис прислал пустой файл spr_tov.txt, товары не обновлены";
    QTest::newRow("error page as goods")
        << "separate"
        << "spr_tov.txt" << page
        << "Офис прислал файл spr_tov.txt не в формате справочника, товары не обновлены";
    QTest::newRow("empty clients") << "separate"
                                   << "spr_kl.txt" << QByteArray()
                                   << "Офис прислал пустой файл spr_kl.txt, клиенты не обновлены";
    // A blank first line is tolerated when a clients line follows.
    QTest::newRow("clients after a blank line")
        << "separate"
        << "spr_kl.txt" << QByteArray("\r\nagent|0|1|\r\n") << QString();
    // Archive refusals name the archive in the message.
    QTest::newRow("empty goods in the archive")
        << "zip"
        << "spr_tov.txt" << QByteArray()
        << "Офис прислал пустой файл spr_tov.txt в архиве spr.zip, товары не обновлены";
    QTest::newRow("error page as clients in the archive")
        << "zip"
        << "spr_kl.txt" << page
        << "Офис прислал файл spr_kl.txt в архиве spr.zip не в формате справочника, клиенты не обновлены";
    // A goods file whose first line is a goods line is taken from the archive.
    QTest::newRow("goods line first in the archive")
        << "zip"
        << "spr_tov.txt" << QByteArray("water;pcs;1;10;ABC0000001;\r\n") << QString();
    // The personal clients file is refused with the same message as the shared one.
    QTest::newRow("empty personal clients")
        << "personal"
        << "spr_kl.txt" << QByteArray() << "Офис прислал пустой файл spr_kl.txt, клиенты не обновлены";
}

void TestReferenceDownload::malformedReferenceKeepsTheOldCopy() {
    QFETCH(QString, route);
    QFETCH(QString, name);
    QFETCH(QByteArray, sent);
    QFETCH(QString, alert);
    Rig rig;
    QVERIFY(rig.startFtp());
    Entries archive = fullArchive;
    // Only the matching archive entry takes the test bytes; the archive is used only on the zip
    // route.
    for (auto &entry : archive)
        if (entry.first == name.toLatin1())
            entry.second = sent;
    publish(rig, archive);
    const QString download = rig.remote(QStringLiteral("download/"));
    // Overwrites the shared copy that publish() wrote.
    if (route == QLatin1String("separate"))
        QVERIFY(put(download + name, sent));
    if (route == QLatin1String("personal")) {
        QVERIFY(put(download + personal + QStringLiteral("/") + name, sent));
        rig.state.PersonalFolder = personal;
    }
    rig.state.ZIPyes = route == QLatin1String("zip");
    rig.putOldReferences();
    // A stamp set in advance, to see whether the run replaces it.
    rig.state.ButtonSinchrTagString = QStringLiteral("08:00:00 19.12.2021");

    rig.exchange.pFTPLoadDownloadAllFiles();

    QCOMPARE(rig.feedback.alerts, alert.isEmpty() ? QStringList() : QStringList{alert});
    // Taken: the sent bytes; refused: the old local copy.
    QCOMPARE(readAll(rig.local(name)), alert.isEmpty() ? sent : "old " + name.toLatin1());
    // The other references came all the same; the time under the button waits for all of them.
    const QString other =
        name == QLatin1String("spr_kl.txt") ? QStringLiteral("spr_tov.txt") : QStringLiteral("spr_kl.txt");
    QVERIFY(!readAll(rig.local(other)).startsWith("old "));
    QCOMPARE(rig.state.ButtonSinchrTag, 1);
    // goodsFileReceived is false only when the goods file itself was refused.
    QCOMPARE(rig.state.goodsFileReceived, alert.isEmpty() || name != QLatin1String("spr_tov.txt"));
    // The stamp changes only when every reference was taken.
    QCOMPARE(rig.state.ButtonSinchrTagString == QStringLiteral("08:00:00 19.12.2021"), !alert.isEmpty());
    QVERIFY(!QFileInfo::exists(rig.local(Exchange::StagingFolder)));
}

void TestReferenceDownload::loadSprReportsTheOutcome_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("stays"); // a local file that cannot be removed
    // The text shown on both labels when the job ends.
    QTest::addColumn<QString>("finished");
    QTest::addColumn<QByteArray>("goods");   // the local goods file after
    QTest::addColumn<bool>("goodsReceived"); // what the stock check may trust
    const QString done = QStringLiteral("синхронизация завершилась");
    const QByteArray none("<missing>");
    // The goods come from the fetched archive.
    QTest::newRow("references fetched") << QString() << QString() << done << QByteArray("@zip goods") << true;
    // The connection worked even though the folder could not be entered.
    QTest::newRow("missing folder") << QStringLiteral("folder") << QString() << done << none << false;
    // The earlier archive cannot be removed, and it is still not unpacked.
    QTest::newRow("missing folder, earlier archive stays")
        << QStringLiteral("folder") << QStringLiteral("spr.zip") << done << none << false;
    // The archive without goods leaves no goods file, and the goods count as not received.
    QTest::newRow("archive without the goods")
        << QStringLiteral("no goods") << QString() << done << none << false;
    // The old goods stay because they cannot be removed, yet they are not reported as received.
    QTest::newRow("archive without the goods, old goods stay")
        << QStringLiteral("no goods") << QStringLiteral("spr_tov.txt") << done << QByteArray("old goods")
        << false;
    // The connection fails, so the end text says the data were not updated.
    QTest::newRow("server stopped") << QStringLiteral("stopped") << QString()
                                    << QStringLiteral("синхронизация завершилась, данные не обновлены")
                                    << none << false;
}

void TestReferenceDownload::loadSprReportsTheOutcome() {
    QFETCH(QString, fault);
    QFETCH(QString, stays);
    QFETCH(QString, finished);
    QFETCH(QByteArray, goods);
    QFETCH(bool, goodsReceived);
    Rig rig;
    QVERIFY(rig.startFtp());
    publish(rig,
            fault == QLatin1String("no goods") ? Entries{{"spr_kl.txt", "zip clients|0|1|"}} : fullArchive);
    rig.state.ZIPyes = true;
    // An archive of an earlier run is never unpacked again, even one that cannot be removed.
    QVERIFY(writeZip(rig.local(QStringLiteral("spr.zip")), {{"spr_tov.txt", "stale goods"}}));
    if (stays == QLatin1String("spr_tov.txt"))
        QVERIFY(put(rig.local(stays), "old goods"));
    // Lives until the end of the test, so the named file cannot be removed during the job.
    std::optional<RemoveFault> locked;
    if (!stays.isEmpty())
        locked.emplace(stays);
    if (fault == QLatin1String("folder"))
        rig.state.FolderDownLoadFTP = QStringLiteral("no-such");
    else if (fault == QLatin1String("stopped"))
        rig.server.stop();

    rig.jobs.post(JobNames::LoadReferences);
    // Runs the posted job to its end before the checks.
    rig.drain();

    // The stock-check dialog label and the main label show the same end text.
    QCOMPARE(rig.state.view.text(DialogNames::LabelInfoProverOst), finished);
    QCOMPARE(rig.state.view.text(ControlNames::LabelGlavnInfo), finished);
    QCOMPARE(readAll(rig.local(QStringLiteral("spr_tov.txt"))), goods);
    QCOMPARE(rig.state.goodsFileReceived, goodsReceived);
}

// QTEST_MAIN runs every private slot, once for each data row.
QTEST_MAIN(TestReferenceDownload)
#include "test_reference_download.moc"
