// Placing an order: the files the office and the reports read, byte for byte, and what happens when
// a file cannot be written.
#include "clock.h"
#include "codepage.h"
#include "control_names.h"
#include "job_names.h"
#include "order_fixture.h"
#include "remove_fault.h"
#include "small_disk.h"
#include "write_fault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <optional>

namespace {
// Gives the stamp "1220143005" and TimeStart "20.12.2021 14:30:05". With KodFileEx "001" the order
// file is "1220143005.001".
const QDateTime Now(QDate(2021, 12, 20), QTime(14, 30, 5));

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    // A missing file reads as "<missing>", which no expected content equals, so the comparison
    // fails and shows the marker.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The expected file: windows-1251, CR LF after every line.
QByteArray cp1251Lines(const QStringList &lines) {
    // Joins the lines with CR LF, adds a CR LF after the last one, and encodes the whole text in
    // windows-1251.
    return toCp1251(lines.join(QStringLiteral("\r\n")) + "\r\n");
}

struct WriterFixture : OrderFixture {
    QString archive;
    QStringList jobsRun;

    WriterFixture() {
        // Settings go in before load. KodFileEx becomes the order file's extension. pReservMail is
        // relative, and archive is that path under the work folder. otpravkaFTP gives one outbox
        // file per order, where collectionFileAppends uses zakaz.txt instead.
        state.KodFileEx = QStringLiteral("001");
        state.pReservMail = QStringLiteral("reservMail") + pathSeparator() + QStringLiteral("2021");
        state.otpravkaFTP = true;
        state.OstControl = true;
        archive = joinPath(dir.path(), state.pReservMail);
        load();
        // The jobs are registered only to record their names, so none of them really runs. The
        // prefix job takes every upload name.
        auto record = [this](const QString &job) { jobsRun << job; };
        jobs.registerPrefixJob(JobNames::UploadPrefix, record);
        jobs.registerJob(JobNames::Synchronise, record);
        jobs.registerJob(JobNames::FillOrderTab, record);
    }
    QString work(const QString &name) const { return joinPath(dir.path(), name); }
    // Вода 3 and Сахар 1,5: the first quantity starts the order at Now.
    void typeOrder() {
        type(QStringLiteral("Вода"), QStringLiteral("3"));
        chooseGroup(1);
        type(QStringLiteral("Сахар"), QStringLiteral("1,5"));
    }
};

const QStringList Goods{QStringLiteral("ABC0000001;25,5;3;"), QStringLiteral("ABC0000005;60;1,5;")};
// 17 is the client code that leads the header, and "авто" is the order kind.
const QString Header = QStringLiteral("@17;авто|TimeStart=20.12.2021 14:30:05|");
} // namespace

class TestOrderWriter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Tests that move the clock put Now back before they end, so every later test starts at
        // the same second.
        setClockForTests([] { return Now; });
    }
    void cleanupTestCase() { setClockForTests({}); }

    void orderFileArchiveAndStock() {
        WriterFixture f;
        f.typeOrder();
        f.writer.RecOK();
        const QByteArray expected = cp1251Lines(QStringList{Header} + Goods);
        // The outbox file, oneZ.txt and the archive copy are byte-identical.
        QCOMPARE(fileBytes(f.work("1220143005.001")), expected);
        QCOMPARE(fileBytes(f.work("oneZ.txt")), expected);
        QCOMPARE(fileBytes(joinPath(f.archive, "1220143005.001")), expected);
        QVERIFY(f.feedback.alerts.isEmpty());
        // Local stock lowered, a new empty order, the upload handed over.
        QVERIFY(f.state.ar_sprTov.at(1).startsWith(QStringLiteral("Вода;шт;7;")));
        QVERIFY(!f.state.comboKlient_Enabled);
        QVERIFY(f.order.lines.IsEmptyAr_rez());
        QCOMPARE(f.state.view.text(ControlNames::labelFullName), QStringLiteral("готов к следующей заявке"));
        QCOMPARE(f.state.LastGlobNameKl, QStringLiteral("Иванов ИП"));
        QVERIFY(f.state.view.text(ControlNames::LabelInfoSinhr)
                    .startsWith(QStringLiteral("Заявки сегодня: 1 (неотправ.): 1")));
        // The local name lists remember the goods and the client.
        QStringList tovars;
        QVERIFY(readTextLines(joinPath(f.archive, "tovars.txt"), &tovars).ok());
        QCOMPARE(tovars, (QStringList{"ABC0000001;Вода", "ABC0000005;Сахар"}));
    }

    void headerVariants_data() {
        QTest::addColumn<bool>("persona");
        QTest::addColumn<bool>("withDateAndNote");
        QTest::addColumn<QString>("header");
        QTest::newRow("personal login")
            << true << false << QStringLiteral("@17-79001234567;авто|TimeStart=20.12.2021 14:30:05|");
        QTest::newRow("date and note")
            << false << true << Header + QStringLiteral("DatDost=21.12.2021|DopolnKL=позвонить заранее|");
    }
    void headerVariants() {
        QFETCH(bool, persona);
        QFETCH(bool, withDateAndNote);
        QFETCH(QString, header);
        WriterFixture f;
        f.state.VxodPersona = persona;
        // ProverVxodPersona of 1 is the passed value that personSuffix needs, 1.
        f.state.ProverVxodPersona = persona ? 1 : 0;
        f.state.TextNastrIni = QStringLiteral("[kvlogin]\r\nkvlogin=79001234567\r\n");
        f.typeOrder();
        if (withDateAndNote) {
            // The preset note list already holds the note in capitals.
            QVERIFY(writeTextLines(f.work("DopolnKL.txt"),
                                   {QStringLiteral("ПОЗВОНИТЬ ЗАРАНЕЕ"), QStringLiteral("Арбуз")}));
            f.state.KeySelectDataZakaz = true;
            f.state.Dat1Sel = QDate(2021, 12, 21);
            f.state.KeyFormPrimOK = true;
            f.state.TextPrimZakaz = QStringLiteral("позвонить заранее");
        }
        f.writer.RecOK();
        const QStringList files = QDir(f.dir.path()).entryList({QStringLiteral("*.001")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        // With personal login the stamp carries the client number and a number 0..98.
        QVERIFY(files.first().startsWith(persona ? QStringLiteral("122014300517")
                                                 : QStringLiteral("1220143005.")));
        QCOMPARE(fileBytes(f.work(files.first())), cp1251Lines(QStringList{header} + Goods));
        if (withDateAndNote) {
            QStringList presets;
            QVERIFY(readTextLines(f.work("DopolnKL.txt"), &presets).ok());
            // The note is there already in other letter case: not added twice.
            QCOMPARE(presets, (QStringList{QStringLiteral("ПОЗВОНИТЬ ЗАРАНЕЕ"), QStringLiteral("Арбуз")}));
        }
    }

    void collectionFileAppends() {
        WriterFixture f;
        // Collection mode: each order is appended to zakaz.txt, its header ending with ";" and the
        // stamp, and no .001 file stays in the work folder.
        f.state.otpravkaFTP = false;
        f.typeOrder();
        f.writer.RecOK();
        f.chooseGroup(0);
        // A second later: within the same second the archive copy of the first would be in the way.
        setClockForTests([] { return Now.addSecs(1); });
        f.type(QStringLiteral("Сок"), QStringLiteral("2"));
        f.writer.RecOK();
        setClockForTests([] { return Now; });
        const QString collected = Header + QStringLiteral(";1220143005");
        const QString second = QStringLiteral("@17;авто|TimeStart=20.12.2021 14:30:06|;1220143006");
        QCOMPARE(fileBytes(f.work("zakaz.txt")),
                 cp1251Lines(QStringList{collected} + Goods + QStringList{second, "ABC0000002;12,5;2;"}));
        // oneZ.txt holds only the latest order, not both.
        QCOMPARE(
            fileBytes(f.work("oneZ.txt")),
            cp1251Lines({QStringLiteral("@17;авто|TimeStart=20.12.2021 14:30:06|"), "ABC0000002;12,5;2;"}));
        QVERIFY(!QFileInfo::exists(f.work("1220143005.001")));
        // In collection mode no upload job is left running.
        QVERIFY(f.jobs.isBusy() == false);
    }

    void sameSecondTwiceKeepsTheSecondOrder() {
        WriterFixture f;
        f.typeOrder();
        f.writer.RecOK();
        f.chooseGroup(0);
        f.type(QStringLiteral("Сок"), QStringLiteral("2"));
        // The second order comes in the same second, so its name is taken. It is refused with an
        // alert and stays on screen: Сок is still "2" in ar_rez entry 2, and the list is open.
        f.writer.RecOK();
        QCOMPARE(f.feedback.alerts.size(), 1);
        QCOMPARE(f.feedback.alerts.first(),
                 QStringLiteral("Ошибка!\r\n\r\nЗаявка 1220143005.001 уже существует, но еще не отправлена!, "
                                "дождитель завершения отправки"));
        QCOMPARE(f.state.ar_rez.at(2).quantity, QStringLiteral("2"));
        QVERIFY(f.state.comboKlient_Enabled);
        QVERIFY(f.state.view.isEnabled(ControlNames::ListTov));
    }

    void localExportTakesTheOrderOutOfTheOutbox() {
        WriterFixture f;
        const QString exportFolder = f.work("export");
        QVERIFY(QDir().mkpath(exportFolder));
        // With FolderUpLoadLoc set, the order file is moved out of the outbox into that folder.
        f.state.FolderUpLoadLoc = exportFolder;
        f.typeOrder();
        f.writer.RecOK();
        QVERIFY(!QFileInfo::exists(f.work("1220143005.001")));
        QCOMPARE(fileBytes(joinPath(exportFolder, "1220143005.001")),
                 cp1251Lines(QStringList{Header} + Goods));
    }

    void unwritableExportKeepsTheOrderInTheOutbox() {
        WriterFixture f;
        const QString exportFolder = f.work("export");
        // A folder squats where the exported copy belongs.
        QVERIFY(QDir().mkpath(joinPath(exportFolder, "1220143005.001")));
        f.state.FolderUpLoadLoc = exportFolder;
        f.typeOrder();
        f.writer.RecOK();
        QCOMPARE(f.feedback.alerts.size(), 1);
        const QString alert = f.feedback.alerts.first();
        QVERIFY2(alert.contains(
                     QStringLiteral("Заявка сохранена, но ее копия в локальную папку не записана: файл ") +
                     joinPath(exportFolder, "1220143005.001") + ": "),
                 qPrintable(alert));
        QCOMPARE(fileBytes(f.work("1220143005.001")), cp1251Lines(QStringList{Header} + Goods));
    }

    // Exported, the order reaches the office that way; left in the outbox it would go again.
    void exportedOrderLeftInTheOutboxIsTold() {
        WriterFixture f;
        const QString exportFolder = f.work("export");
        QVERIFY(QDir().mkpath(exportFolder));
        f.state.FolderUpLoadLoc = exportFolder;
        f.typeOrder();
        {
            // While fault lives, removing the outbox file fails with a permission error.
            const RemoveFault fault(QStringLiteral("1220143005.001"));
            f.writer.RecOK();
        }
        QCOMPARE(f.feedback.alerts,
                 QStringList{
                     QStringLiteral("Ошибка!\r\n\r\nЗаявка сохранена в локальной папке, но осталась в папке "
                                    "отправки и будет отправлена еще раз: не удалось удалить файл ") +
                     f.work("1220143005.001") + QStringLiteral(": нет доступа к файлу (Permission denied)")});
        QVERIFY(QFileInfo::exists(joinPath(exportFolder, "1220143005.001")));
    }

    // The archive copy fails after the outbox order was written, and the outbox order cannot be
    // taken back: the agent, told the order is not placed, learns it is still there.
    void halfPlacedOrderThatStaysIsNamed() {
        WriterFixture f;
        f.typeOrder();
        const QString archiveCopy = joinPath(f.archive, "1220143005.001");
        // Returning true fails the named step. Only the rename of the archive copy fails here.
        AtomicWriter::setFaultHook([&](AtomicWriter::Step step, const QString &target) {
            return step == AtomicWriter::Step::Rename && target == archiveCopy;
        });
        {
            const RemoveFault stays(QStringLiteral("1220143005.001"));
            f.writer.RecOK();
        }
        // Clearing the hook keeps it from touching later writes of other tests.
        AtomicWriter::setFaultHook({});
        QCOMPARE(f.feedback.alerts.size(), 1);
        const QString alert = f.feedback.alerts.first();
        QVERIFY2(
            alert.contains(QStringLiteral("Заявка не сохранена: не удалось записать файл ") + archiveCopy),
            qPrintable(alert));
        QVERIFY2(alert.contains(QStringLiteral("; не удалось удалить файл ") + f.work("1220143005.001") +
                                QStringLiteral(": нет доступа к файлу")),
                 qPrintable(alert));
        QVERIFY(f.state.comboKlient_Enabled);
    }

    // Another program on the same folder places an order in the same second, after this one checked
    // the name: its file stays as it is, and this order stays on screen to be placed again.
    void nameTakenMeanwhileKeepsBothOrders_data() {
        QTest::addColumn<QString>("taken"); // "outbox" or "archive"
        QTest::newRow("order file") << "outbox";
        QTest::newRow("archive copy") << "archive";
    }
    void nameTakenMeanwhileKeepsBothOrders() {
        QFETCH(QString, taken);
        WriterFixture f;
        f.typeOrder();
        const QString target = taken == QStringLiteral("outbox") ? f.work("1220143005.001")
                                                                 : joinPath(f.archive, "1220143005.001");
        const QByteArray other =
            cp1251Lines({QStringLiteral("@18;авто|"), QStringLiteral("ABC0000004;10;1;")});
        // This hook fails nothing. Just before the rename it writes another order at the target,
        // which the writer must leave as it is.
        AtomicWriter::setFaultHook([&](AtomicWriter::Step step, const QString &path) {
            if (step == AtomicWriter::Step::Rename && path == target) {
                QFile squatter(target);
                if (squatter.open(QIODevice::WriteOnly))
                    squatter.write(other);
            }
            return false;
        });
        f.writer.RecOK();
        AtomicWriter::setFaultHook({});
        QCOMPARE(fileBytes(target), other);
        QCOMPARE(f.feedback.alerts.size(), 1);
        QVERIFY2(f.feedback.alerts.first().contains(QStringLiteral("Заявка 1220143005.001 уже существует")),
                 qPrintable(f.feedback.alerts.first()));
        // Nothing of this order stays beside the other one, and it can be placed again.
        if (taken == QStringLiteral("archive"))
            QVERIFY(!QFileInfo::exists(f.work("1220143005.001")));
        QVERIFY(f.state.comboKlient_Enabled);
        QCOMPARE(f.zaiav(QStringLiteral("Сахар")), QStringLiteral("1,5"));
        QVERIFY(f.state.view.isEnabled(ControlNames::ButtOK));
    }

    void unwritableArchiveKeepsTheOrder() {
        WriterFixture f;
        // A file squats where the archive folder belongs.
        QVERIFY(writeTextLines(f.work("reservMail"), {QStringLiteral("x")}));
        f.typeOrder();
        f.writer.RecOK();
        QCOMPARE(f.feedback.alerts.size(), 1);
        QVERIFY(f.feedback.alerts.first().contains(QStringLiteral("Заявка не сохранена")));
        QVERIFY(f.feedback.alerts.first().contains(f.archive));
        // Sent without its archive copy, the order would be missing from the reports and history.
        QVERIFY(!QFileInfo::exists(f.work("1220143005.001")));
        QVERIFY(f.state.comboKlient_Enabled);
    }

    // Whichever file of the order cannot be written, the order is placed whole or not at all: no
    // file of it stays, nothing is lowered, and the agent keeps the lines to place them again.
    void failedWriteKeepsTheOrder_data() {
        QTest::addColumn<bool>("collection");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<AtomicWriter::Step>("step");
        // WriteFault fails the given step for the named file while it is in scope. The alert then
        // reads as no room on the disk.
        QTest::newRow("order file, write") << false << "1220143005.001" << AtomicWriter::Step::Write;
        QTest::newRow("order file, flush") << false << "1220143005.001" << AtomicWriter::Step::Sync;
        QTest::newRow("archive copy, rename") << false << "1220143005.001" << AtomicWriter::Step::Rename;
        QTest::newRow("collection file") << true << "zakaz.txt" << AtomicWriter::Step::Sync;
        QTest::newRow("archive copy in collection mode")
            << true << "1220143005.001" << AtomicWriter::Step::Close;
    }
    void failedWriteKeepsTheOrder() {
        QFETCH(bool, collection);
        QFETCH(QString, failing);
        QFETCH(AtomicWriter::Step, step);
        WriterFixture f;
        f.state.otpravkaFTP = !collection;
        // An earlier order is already in zakaz.txt. Its bytes and the goods file's bytes are kept
        // to check that neither changes.
        QVERIFY(
            writeTextLines(f.work("zakaz.txt"), {QStringLiteral("@5;авто|;1219100000"), "ABC0000004;10;1;"}));
        const QByteArray zakaz = fileBytes(f.work("zakaz.txt"));
        const QByteArray goods = fileBytes(f.goodsPath());
        f.typeOrder();
        {
            const WriteFault fault(step, failing);
            f.writer.RecOK();
        }
        QCOMPARE(f.feedback.alerts.size(), 1);
        const QString alert = f.feedback.alerts.first();
        QVERIFY2(alert.contains(QStringLiteral("Заявка не сохранена")), qPrintable(alert));
        QVERIFY2(alert.contains(QStringLiteral("нет места на диске")), qPrintable(alert));
        QVERIFY(!alert.contains(QStringLiteral("занят другой программой")));
        QVERIFY(!QFileInfo::exists(f.work("1220143005.001")));
        QVERIFY(!QFileInfo::exists(joinPath(f.archive, "1220143005.001")));
        QCOMPARE(fileBytes(f.work("zakaz.txt")), zakaz);
        QCOMPARE(fileBytes(f.goodsPath()), goods);
        QVERIFY(f.state.comboKlient_Enabled);
        QCOMPARE(f.state.ar_rez.at(1).quantity, QStringLiteral("3"));
        QVERIFY(f.state.view.isEnabled(ControlNames::ButtOK));
        QVERIFY(f.state.view.isEnabled(ControlNames::ListTov));
        // The order is still started, so the client stays locked.
        QVERIFY(!f.state.view.isEnabled(ControlNames::ComboKlients));

        // Once the disk has room again, the same order goes through.
        f.feedback.alerts.clear();
        // The fault has ended with its scope, so the same lines now place.
        f.writer.RecOK();
        QVERIFY2(f.feedback.alerts.isEmpty(), qPrintable(f.feedback.alerts.join('\n')));
        QVERIFY(QFileInfo::exists(joinPath(f.archive, "1220143005.001")));
        QVERIFY(!f.state.comboKlient_Enabled);
    }

    void fullDiskKeepsTheOrder() {
        // A small file system of its own; the test is skipped where it cannot be mounted.
        SmallDisk disk(512 * 1024);
        SKIP_UNLESS_MOUNTED(disk);
        WriterFixture f;
        const QString work = joinPath(disk.path(), QStringLiteral("work"));
        QVERIFY(QDir().mkpath(work));
        for (const char *name : {"spr_tov.txt", "spr_kl.txt"})
            QVERIFY(QFile::copy(f.work(name), joinPath(work, name)));
        // The reference files are copied onto the small disk and PathSaveNowZ points there, so
        // every order file is written to it.
        f.state.PathSaveNowZ = withTrailingSeparator(work);
        f.typeOrder();
        const QByteArray goods = fileBytes(joinPath(work, "spr_tov.txt"));
        disk.fill(100);

        f.writer.RecOK();
        QCOMPARE(f.feedback.alerts.size(), 1);
        QVERIFY2(f.feedback.alerts.first().contains(QStringLiteral("нет места на диске")),
                 qPrintable(f.feedback.alerts.first()));
        // Hidden is included, so temporary copies left by a failed write would also match.
        QCOMPARE(QDir(work).entryList({QStringLiteral("*.001*")}, QDir::Files | QDir::Hidden), QStringList{});
        QCOMPARE(fileBytes(joinPath(work, "spr_tov.txt")), goods);
        QVERIFY(f.state.comboKlient_Enabled);

        // Once the disk is empty again, the same order goes through.
        disk.empty();
        f.feedback.alerts.clear();
        f.writer.RecOK();
        QVERIFY2(f.feedback.alerts.isEmpty(), qPrintable(f.feedback.alerts.join('\n')));
        QCOMPARE(fileBytes(joinPath(work, "1220143005.001")), cp1251Lines(QStringList{Header} + Goods));
    }

    void damagedFilesAreNotWrittenBack() {
        WriterFixture f;
        // The goods file holds a NUL after its first group: the rest of it must survive the order.
        QByteArray goods = fileBytes(f.goodsPath());
        // The NUL goes just before the second group's header.
        const int dryGoods = goods.indexOf(toCp1251(QStringLiteral("@Бакалея")));
        goods.insert(dryGoods, '\0');
        QFile file(f.goodsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(goods), goods.size());
        file.close();
        f.state.ar_sprTov.clear();
        // Reloading reports the damaged file by name in one alert.
        QVERIFY(f.refs.goods.TovarZagruzk(f.goodsPath()));
        f.state.parallelZagruz = false;
        QCOMPARE(f.feedback.alerts.size(), 1);
        QVERIFY(f.feedback.alerts.first().contains(f.goodsPath()));
        f.feedback.alerts.clear();

        f.type(QStringLiteral("Вода"), QStringLiteral("3"));
        f.writer.RecOK();
        QVERIFY2(f.feedback.alerts.isEmpty(), qPrintable(f.feedback.alerts.join('\n')));
        QVERIFY(QFileInfo::exists(f.work("1220143005.001")));
        // The order is placed, but the goods file keeps its bytes, NUL and all.
        QCOMPARE(fileBytes(f.goodsPath()), goods);

        // A collection file cut by a NUL would lose the orders after it.
        f.state.otpravkaFTP = false;
        // Two earlier orders with a NUL between them.
        const QByteArray zakaz =
            QByteArray("@5;x|;1219100000\r\n") + QByteArray(1, '\0') + "@6;x|;1219110000\r\n";
        QFile collection(f.work("zakaz.txt"));
        QVERIFY(collection.open(QIODevice::WriteOnly));
        collection.write(zakaz);
        collection.close();
        // One second later, so the name of the first order of this test is not taken.
        setClockForTests([] { return Now.addSecs(1); });
        f.type(QStringLiteral("Вода"), QStringLiteral("1"));
        f.writer.RecOK();
        setClockForTests([] { return Now; });
        // The alert names zakaz.txt, the file keeps its bytes, and the order stays started.
        QCOMPARE(f.feedback.alerts.size(), 1);
        QVERIFY(f.feedback.alerts.first().contains(f.work("zakaz.txt")));
        QCOMPARE(fileBytes(f.work("zakaz.txt")), zakaz);
        QVERIFY(f.state.comboKlient_Enabled);
    }

    // The order stands when its lowered stock cannot be written, and the status line does not say it
    // was: the agent is told why, or was told when the damaged goods file loaded.
    void stockNotWrittenIsNotShownAsRecounted_data() {
        QTest::addColumn<bool>("cutByNul");
        QTest::newRow("goods file cut by a NUL") << true;
        QTest::newRow("goods file cannot be written") << false;
    }
    void stockNotWrittenIsNotShownAsRecounted() {
        QFETCH(bool, cutByNul);
        WriterFixture f;
        // Held in an optional so the fault exists in one row only. Resetting it after RecOK ends
        // its scope.
        std::optional<WriteFault> fault;
        if (cutByNul) {
            QByteArray goods = fileBytes(f.goodsPath());
            goods.insert(goods.indexOf(toCp1251(QStringLiteral("@Бакалея"))), '\0');
            QFile file(f.goodsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(goods), goods.size());
            file.close();
            f.state.ar_sprTov.clear();
            QVERIFY(f.refs.goods.TovarZagruzk(f.goodsPath()));
            f.state.parallelZagruz = false;
            f.feedback.alerts.clear();
        } else {
            fault.emplace(AtomicWriter::Step::Sync, QStringLiteral("spr_tov.txt"));
        }
        QStringList shown;
        // Records every text that labelFullName takes while the order is placed.
        connect(&f.state.view, &ViewState::changed, this, [&](const QString &name) {
            if (name == ControlNames::labelFullName)
                shown << f.state.view.text(name);
        });
        f.type(QStringLiteral("Вода"), QStringLiteral("3"));
        f.writer.RecOK();
        fault.reset();
        QVERIFY(QFileInfo::exists(f.work("1220143005.001")));
        QVERIFY2(shown.contains(QStringLiteral("остатки не записаны")), qPrintable(shown.join('|')));
        QVERIFY(!shown.contains(QStringLiteral("остатки пересчитаны")));
        // When the file is cut by a NUL, no new alert comes, because the agent was told when it
        // loaded.
        QCOMPARE(f.feedback.alerts.size(), cutByNul ? 0 : 1);
        if (!cutByNul)
            QVERIFY2(f.feedback.alerts.first().contains(f.goodsPath()),
                     qPrintable(f.feedback.alerts.first()));
    }

    void failedWriteLeavesNoPartialFile() {
        WriterFixture f;
        // The order file cannot replace what stands in its place.
        QVERIFY(QDir().mkpath(f.work("1220143005.001") + QStringLiteral("/x")));
        f.state.otpravkaFTP = true;
        f.typeOrder();
        // Removing a non-empty directory fails and leaves it in place; the result is not checked.
        QFile::remove(f.work("1220143005.001"));
        f.writer.RecOK();
        QCOMPARE(f.feedback.alerts.size(), 1);
        // No order file and no temporary copy is left behind.
        QCOMPARE(QDir(f.dir.path()).entryList({QStringLiteral("*.001*")}, QDir::Files), QStringList{});
        QVERIFY(f.state.comboKlient_Enabled);
        QCOMPARE(f.state.ar_rez.at(1).quantity, QStringLiteral("3"));
    }

    void zeroQuantities_data() {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<bool>("written");
        QTest::newRow("ordinary") << QStringLiteral("Демо") << false;
        // Only with the ТСД connection does an order of zeros produce a file.
        QTest::newRow("ТСД") << QStringLiteral("ТСД") << true;
    }
    void zeroQuantities() {
        QFETCH(QString, connection);
        QFETCH(bool, written);
        WriterFixture f;
        f.state.CurrSelUrConfigName = connection;
        f.type(QStringLiteral("Вода"), QStringLiteral("0"));
        f.writer.RecOK();
        QCOMPARE(QFileInfo::exists(f.work("1220143005.001")), written);
        if (!written) {
            QCOMPARE(f.feedback.alerts,
                     QStringList{QStringLiteral("Пустая заявка!\r\n\r\nНи один товар не добавлен!")});
            // Without it, the status reads "новая заявка".
            QCOMPARE(f.state.view.text(ControlNames::labelFullName), QStringLiteral("новая заявка"));
        }
    }

    // The agent follows the placing in the status line, and the jobs it hands over run in this order.
    void placingReportsItsStepsInOrder_data() {
        QTest::addColumn<bool>("otpravkaFTP");
        QTest::addColumn<bool>("keepAndRefresh"); // NotAutoOtprav, ZagruzSprAftezaiav, local folders
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QStringList>("jobs");
        // Every run passes through these statuses; the rows append what follows for their mode.
        const QStringList start{"идет сохранение ..", "идет сохранение .....", "открыли файл заявки",
                                "сохранение прошло успешно",
                                "сохранена резервная копия .. пересчет остатков"};
        const QStringList newOrder{"остатки пересчитаны", "открыли новую заявку... началась отправка"};
        QTest::newRow("sent at once")
            << true << false
            << start + newOrder + QStringList{"Отправка FTP началась", "готов к следующей заявке"}
            << QStringList{JobNames::upload(QStringLiteral("1220143005.001"))};
        QTest::newRow("collection file")
            << false << false
            << start + newOrder +
                   QStringList{"Файл заявки сохранен", "все сохранено ОК!", "готов к следующей заявке"}
            << QStringList{};
        QTest::newRow("kept, references fetched after")
            << true << true
            << start + QStringList{"сохранена заявка в локальной папке"} + newOrder +
                   QStringList{"Файл заявки сохранен", "справочники обновлены",
                               "справочники обновлены из локальной папки", "готов к следующей заявке"}
            << QStringList{JobNames::Synchronise, JobNames::FillOrderTab};
    }
    void placingReportsItsStepsInOrder() {
        QFETCH(bool, otpravkaFTP);
        QFETCH(bool, keepAndRefresh);
        QFETCH(QStringList, statuses);
        QFETCH(QStringList, jobs);
        WriterFixture f;
        f.state.otpravkaFTP = otpravkaFTP;
        f.state.NotAutoOtprav = f.state.ZagruzSprAftezaiav = keepAndRefresh;
        if (keepAndRefresh) {
            f.state.FolderUpLoadLoc = f.work("export");
            f.state.FolderDownLoadLoc = f.work("import");
            QVERIFY(QDir().mkpath(f.state.FolderUpLoadLoc));
            QVERIFY(QDir().mkpath(f.state.FolderDownLoadLoc));
        }
        QStringList shown;
        // Only texts from the expected list are recorded, so other labelFullName texts are ignored
        // while the order is still compared.
        const QSet<QString> steps(statuses.cbegin(), statuses.cend());
        connect(&f.state.view, &ViewState::changed, this, [&](const QString &name) {
            const QString text = f.state.view.text(name);
            if (name == ControlNames::labelFullName && steps.contains(text))
                shown << text;
        });
        f.typeOrder();
        f.writer.RecOK();
        // drain runs the queued jobs, so their names are recorded before the comparison.
        f.jobs.drain();
        QVERIFY2(f.feedback.alerts.isEmpty(), qPrintable(f.feedback.alerts.join('\n')));
        QCOMPARE(shown, statuses);
        for (QString &job : f.jobsRun)
            job.replace(f.state.PathSaveNowZ, QString());
        QCOMPARE(f.jobsRun, jobs);
    }

    void nothingToPlace() {
        WriterFixture f;
        f.writer.RecOK();
        // With nothing typed, the alert says no item was chosen ("не выбран"). zeroQuantities gets
        // "не добавлен" for zeros. menuOK ends up disabled.
        QCOMPARE(f.feedback.alerts,
                 QStringList{QStringLiteral("Пустая заявка!\r\n\r\nНи один товар не выбран!")});
        QVERIFY(!f.state.view.isEnabled(ControlNames::menuOK));
    }
};

QTEST_GUILESS_MAIN(TestOrderWriter)
#include "test_order_writer.moc"
