// Counting waiting and archived documents, and re-queuing what the office has not confirmed.
#include "app_state.h"
#include "atomic_write.h"
#include "control_names.h"
#include "document_counters.h"
#include "feedback_recorder.h"
#include "paths.h"
#include "progress.h"
#include "text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Each test runs in a fresh temporary folder: Qt Test calls init before every test function, so
// the outbox, the archive and the set of swept folders start empty each time.
class TestDocumentCounters : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    AppState state_;
    // Full path of the archive folder: the outbox path joined with the relative archive path that
    // init sets.
    QString archive_;

    // Creates each named file in folder with one fixed line. A failed write marks the test failed,
    // but QVERIFY returns only from this helper.
    void touch(const QString &folder, const QStringList &names) {
        for (const QString &n : names)
            QVERIFY(writeTextLines(joinPath(folder, n), {QStringLiteral("@17;авто|")}));
    }

private slots:
    void init() {
        // Removes the temporary folder itself, not only its contents; the mkpath below recreates
        // it along with the archive under it.
        QDir(dir_.path()).removeRecursively();
        // Cleared so every test gets the first sweep of a folder, which happens only once per run,
        // as sweepMendsWhatAKilledWriterLeft shows.
        state_.sweptFolders.clear();
        state_.PathSaveNowZ = withTrailingSeparator(dir_.path());
        // A relative archive path of two levels, built with the platform separator; it is joined
        // onto the outbox path below.
        state_.pReservMail = QStringLiteral("reservMail") + pathSeparator() + QStringLiteral("2021");
        // Only files with this extension count: the .002 file in the archive is left out of the
        // totals.
        state_.KodFileEx = QStringLiteral("001");
        archive_ = joinPath(state_.PathSaveNowZ, state_.pReservMail);
        QVERIFY(QDir().mkpath(archive_));
    }

    void countsAndColour_data() {
        QTest::addColumn<int>("orders");
        QTest::addColumn<int>("payments");
        QTest::addColumn<bool>("red");
        // The rows sit on either side of the red limit: 6 plus 4 gives 10 waiting documents and
        // turns the label red, while 5 plus 4 gives 9 and leaves it black.
        QTest::newRow("6 and 4") << 6 << 4 << true;
        QTest::newRow("9 in all") << 5 << 4 << false;
    }
    void countsAndColour() {
        QFETCH(int, orders);
        QFETCH(int, payments);
        QFETCH(bool, red);
        // The index is padded to two digits after the fixed prefix, so six orders are named
        // 1220143000.001 to 1220143005.001.
        for (int i = 0; i < orders; ++i)
            touch(state_.PathSaveNowZ, {QStringLiteral("12201430%1.001").arg(i, 2, 10, QLatin1Char('0'))});
        // Payments use the same names with a K in front.
        for (int i = 0; i < payments; ++i)
            touch(state_.PathSaveNowZ, {QStringLiteral("K12201430%1.001").arg(i, 2, 10, QLatin1Char('0'))});
        // Today's archive: two orders, one payment; yesterday's and another entity's do not count.
        touch(archive_,
              {"1220100000.001", "1220110000.001", "K1220100000.001", "1219100000.001", "1220100000.002"});
        // Counts as of 20 December 2021. Of the five archive files, only 1220100000.001,
        // 1220110000.001 and K1220100000.001 match both the day and the extension.
        const DocumentCounts c =
            countDocuments(state_.PathSaveNowZ, archive_, state_.KodFileEx, QDate(2021, 12, 20));
        QCOMPARE(c.iZ, orders);
        QCOMPARE(c.iK, payments);
        QCOMPARE(c.iZall, 2);
        QCOMPARE(c.iKall, 1);

        FeedbackRecorder feedback;
        Progress progress(state_, feedback);
        // Refreshing redraws the label from the same folders; the test reads its colour and text
        // back from the state's view.
        RefreshInfoOtprav(state_, progress);
        // Red as opaque ARGB 0xFFFF0000, otherwise opaque black.
        QCOMPARE(state_.view.textColor(ControlNames::LabelInfoSinhr),
                 QColor::fromRgba(red ? 0xFFFF0000 : 0xFF000000));
        // The waiting order count follows this caption and ends with CR LF.
        QVERIFY(state_.view.text(ControlNames::LabelInfoSinhr)
                    .contains(QStringLiteral("(неотправ.): %1\r\n").arg(orders)));
    }

    void requeueUnconfirmed() {
        // The archive holds orders from today, yesterday and two days before, and payments from
        // today and yesterday. It also holds one confirmed order and one that is already waiting.
        touch(archive_, {"1220100000.001", "1219100000.001", "1218100000.001", "K1220100000.001",
                         "K1219100000.001", "1220120000.001", "1220130000.001"});
        // Confirmed by the office (in other letter case), and one already waiting in the outbox.
        QVERIFY(
            writeTextLines(joinPath(state_.PathSaveNowZ, QStringLiteral("repDost.txt")), {"1220120000.001"}));
        touch(state_.PathSaveNowZ, {"1220130000.001"});
        // Re-queues as of 20 December. Only today's and yesterday's orders and today's payment are
        // copied, and only when they are neither in the report nor in the outbox. The list comes
        // back sorted by name.
        const QStringList copied = ProverDostavkaCopy(state_, QDate(2021, 12, 20));
        QCOMPARE(copied, (QStringList{"1219100000.001", "1220100000.001", "K1220100000.001"}));
        QVERIFY(QFileInfo::exists(joinPath(state_.PathSaveNowZ, "1219100000.001")));
        // An order from two days back falls outside the window.
        QVERIFY(!QFileInfo::exists(joinPath(state_.PathSaveNowZ, "1218100000.001")));
        // A payment from yesterday is not re-queued, unlike an order from yesterday.
        QVERIFY(!QFileInfo::exists(joinPath(state_.PathSaveNowZ, "K1219100000.001")));
    }

    // The office's report as it may come: LF ends, blanks around a name, blank lines.
    void requeueReadsTheReportAsTheOfficeWritesIt_data() {
        // Each report names today's 1220120000 and yesterday's 1219100000, which leaves only
        // 1220130000 unconfirmed.
        QTest::addColumn<QByteArray>("report");
        QTest::newRow("LF ends") << QByteArray("1220120000.001\n1219100000.001\n");
        QTest::newRow("blanks") << QByteArray("  1220120000.001 \r\n\t1219100000.001\r\n");
        QTest::newRow("blank lines") << QByteArray("\n 1220120000.001\n\n1219100000.001 ");
    }
    void requeueReadsTheReportAsTheOfficeWritesIt() {
        QFETCH(QByteArray, report);
        touch(archive_, {"1220120000.001", "1219100000.001", "1220130000.001"});
        // Written as raw bytes, so the line ends and blanks reach the reader exactly as given.
        QVERIFY(writeFileAtomic(joinPath(state_.PathSaveNowZ, QStringLiteral("repDost.txt")), report));
        // The trimmed names still match, so both confirmed documents stay in the archive only.
        QCOMPARE(ProverDostavkaCopy(state_, QDate(2021, 12, 20)), QStringList{"1220130000.001"});
    }

    void requeueAcrossTheNewYear() {
        // An order from 31 December is the day before 1 January 2022, so it still falls in the
        // window.
        touch(archive_, {"1231230000.001"});
        // The report has to exist for anything to be re-queued; its one line names nothing in the
        // archive.
        QVERIFY(writeTextLines(joinPath(state_.PathSaveNowZ, QStringLiteral("repDost.txt")), {"other"}));
        QCOMPARE(ProverDostavkaCopy(state_, QDate(2022, 1, 1)), QStringList{"1231230000.001"});
    }

    void noReportNoRequeue() {
        touch(archive_, {"1220100000.001"});
        // Without a repDost.txt nothing is copied, not even an unconfirmed order from today.
        QVERIFY(ProverDostavkaCopy(state_, QDate(2021, 12, 20)).isEmpty());
    }

    // What a killed writer leaves goes at the first count of a folder; an order whose archive copy
    // was never written gets it, as the reports and the history read the archive.
    void sweepMendsWhatAKilledWriterLeft() {
        // Three documents in the outbox, of which only the last is already archived.
        touch(state_.PathSaveNowZ, {"1220140000.001", "K1220140100.001", "1220140200.001"});
        touch(archive_, {"1220140200.001"});
        // spr_tov.txt is a regular file to keep. The other two files, and the archive file below,
        // carry leftover suffixes and are expected to be deleted.
        touch(state_.PathSaveNowZ, {"spr_tov.txt", "spr_tov.txt.nxZNFe", "oneZ.txt.Q1w2E3.kvtmp"});
        touch(archive_, {"tovars.txt.a1B2c3.kvtmp"});

        FeedbackRecorder feedback;
        Progress progress(state_, feedback);
        // The first refresh sweeps both folders before counting.
        RefreshInfoOtprav(state_, progress);

        // entryList sorts by name by default, so the expected lists are in name order.
        QCOMPARE(QDir(state_.PathSaveNowZ).entryList(QDir::Files),
                 (QStringList{"1220140000.001", "1220140200.001", "K1220140100.001", "spr_tov.txt"}));
        // The two missing copies, the payment included, are now written into the archive.
        QCOMPARE(QDir(archive_).entryList(QDir::Files),
                 (QStringList{"1220140000.001", "1220140200.001", "K1220140100.001"}));
        QVERIFY(
            state_.view.text(ControlNames::LabelInfoSinhr).contains(QStringLiteral("(неотправ.): 2\r\n")));

        // Once per run: a document that leaves the archive later is not copied back.
        QVERIFY(QFile::remove(joinPath(archive_, "1220140000.001")));
        // A second sweep in the same run returns 0 and copies nothing back.
        QCOMPARE(sweepWorkFolder(state_), 0);
        QVERIFY(!QFileInfo::exists(joinPath(archive_, "1220140000.001")));
    }

    // What bears a document's name in the outbox without being a file the program wrote is left
    // alone: neither copied into the archive nor counted as waiting, and it is named in the log.
    void outboxHoldsOnlyTheProgramsFiles_data() {
        QTest::addColumn<QString>("kind");
        // Each kind puts something other than a regular file at the document's name.
        QTest::newRow("link to the clients") << "link";
        QTest::newRow("dangling link") << "dangling link";
        QTest::newRow("folder") << "folder";
        QTest::newRow("pipe") << "pipe";
    }
    void outboxHoldsOnlyTheProgramsFiles() {
        QFETCH(QString, kind);
        const QString name = QStringLiteral("1220150000.001");
        const QString path = joinPath(state_.PathSaveNowZ, name);
        // A real file for the links to point at.
        QVERIFY(
            writeTextLines(joinPath(state_.PathSaveNowZ, "spr_kl.txt"), {QStringLiteral("Иванов ИП|0|17|")}));
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(joinPath(state_.PathSaveNowZ, "spr_kl.txt"), path));
        else if (kind == QLatin1String("dangling link"))
            QVERIFY(QFile::link(joinPath(state_.PathSaveNowZ, "gone.txt"), path));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(joinPath(path, "inner")));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // A regular document sits next to it, so the count and the archive show what is taken.
        touch(state_.PathSaveNowZ, {"1220150100.001"});
        // The warning must be emitted and must match this pattern with the name; if it is missing,
        // the test fails.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a document.*") + name));

        FeedbackRecorder feedback;
        Progress progress(state_, feedback);
        RefreshInfoOtprav(state_, progress);

        // System is included so that a pipe or a broken link copied into the archive would show up
        // in the list.
        QCOMPARE(QDir(archive_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{"1220150100.001"});
        QVERIFY(
            state_.view.text(ControlNames::LabelInfoSinhr).contains(QStringLiteral("(неотправ.): 1\r\n")));
        // isSymLink covers the dangling link, for which exists is false because it follows the
        // link.
        QVERIFY(QFileInfo(path).isSymLink() || QFileInfo::exists(path));
    }

    // An unconfirmed document comes back into the outbox only from a file of the archive, and
    // never over whatever stands at its name there.
    void requeueTakesOnlyArchivedFiles() {
        QVERIFY(
            writeTextLines(joinPath(state_.PathSaveNowZ, "spr_kl.txt"), {QStringLiteral("Иванов ИП|0|17|")}));
        // The archive's entry for today's order is a link, not a file, so it is not copied and a
        // warning names it.
        QVERIFY(
            QFile::link(joinPath(state_.PathSaveNowZ, "spr_kl.txt"), joinPath(archive_, "1220100000.001")));
        touch(archive_, {"1220110000.001"});
        // The outbox already holds a dangling link under the name of the second archived order.
        QVERIFY(QFile::link(joinPath(state_.PathSaveNowZ, "gone.txt"),
                            joinPath(state_.PathSaveNowZ, "1220110000.001")));
        // The report confirms neither order, so both would otherwise be re-queued.
        QVERIFY(writeTextLines(joinPath(state_.PathSaveNowZ, QStringLiteral("repDost.txt")), {"other"}));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("1220100000\\.001")));
        QCOMPARE(ProverDostavkaCopy(state_, QDate(2021, 12, 20)), QStringList());
        // exists follows links, so a link to spr_kl.txt copied here would also show as existing.
        QVERIFY(!QFileInfo::exists(joinPath(state_.PathSaveNowZ, "1220100000.001")));
        // The dangling link stays as it was and is not replaced by the archived file.
        QVERIFY(QFileInfo(joinPath(state_.PathSaveNowZ, "1220110000.001")).isSymLink());
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestDocumentCounters)
#include "test_document_counters.moc"
