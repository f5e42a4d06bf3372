// Placing an order: the files the office and the reports read, byte for byte, and what happens when
// a file cannot be written.
#include "clock.h"
#include "codepage.h"
#include "order_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {
const QDateTime Now(QDate(2021, 12, 20), QTime(14, 30, 5));

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The expected file: windows-1251, CR LF after every line.
QByteArray cp1251Lines(const QStringList &lines) {
    return toCp1251(lines.join(QStringLiteral("\r\n")) + "\r\n");
}

struct WriterFixture : OrderFixture {
    QString archive;

    WriterFixture() {
        state.KodFileEx = QStringLiteral("001");
        state.pReservMail = QStringLiteral("reservMail") + pathSeparator() + QStringLiteral("2021");
        state.otpravkaFTP = true;
        state.OstControl = true;
        archive = joinPath(dir.path(), state.pReservMail);
        load();
        jobs.registerPrefixJob(QStringLiteral("FTP отправка заявки |"), [](const QString &) {});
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
const QString Header = QStringLiteral("@17;авто|TimeStart=20.12.2021 14:30:05|");
} // namespace

class TestOrderWriter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        setClockForTests([] { return Now; });
    }
    void cleanupTestCase() { setClockForTests({}); }

    void orderFileArchiveAndStock() {
        WriterFixture f;
        f.typeOrder();
        f.writer.RecOK();
        const QByteArray expected = cp1251Lines(QStringList{Header} + Goods);
        QCOMPARE(fileBytes(f.work("1220143005.001")), expected);
        QCOMPARE(fileBytes(f.work("oneZ.txt")), expected);
        QCOMPARE(fileBytes(joinPath(f.archive, "1220143005.001")), expected);
        QVERIFY(f.feedback.alerts.isEmpty());
        // Local stock lowered, a new empty order, the upload handed over.
        QVERIFY(f.state.ar_sprTov.at(1).startsWith(QStringLiteral("Вода;шт;7;")));
        QVERIFY(!f.state.comboKlient_Enabled);
        QVERIFY(f.order.lines.IsEmptyAr_rez());
        QCOMPARE(f.state.view.text(QStringLiteral("labelFullName")),
                 QStringLiteral("готов к следующей заявке"));
        QCOMPARE(f.state.LastGlobNameKl, QStringLiteral("Иванов ИП"));
        QVERIFY(f.state.view.text(QStringLiteral("LabelInfoSinhr"))
                    .startsWith(QStringLiteral("Заявки сегодня: 1 (неотправ.): 1")));
        // The local name lists remember the goods and the client.
        QStringList tovars;
        QVERIFY(readTextLines(joinPath(f.archive, "tovars.txt"), &tovars));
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
        f.state.ProverVxodPersona = persona ? 1 : 0;
        f.state.TextNastrIni = QStringLiteral("[kvlogin]\r\nkvlogin=79001234567\r\n");
        f.typeOrder();
        if (withDateAndNote) {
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
            QVERIFY(readTextLines(f.work("DopolnKL.txt"), &presets));
            // The note is there already in other letter case: not added twice.
            QCOMPARE(presets, (QStringList{QStringLiteral("ПОЗВОНИТЬ ЗАРАНЕЕ"), QStringLiteral("Арбуз")}));
        }
    }

    void collectionFileAppends() {
        WriterFixture f;
        f.state.otpravkaFTP = false;
        f.typeOrder();
        f.writer.RecOK();
        f.chooseGroup(0);
        f.type(QStringLiteral("Сок"), QStringLiteral("2"));
        f.writer.RecOK();
        const QString collected = Header + QStringLiteral(";1220143005");
        QCOMPARE(fileBytes(f.work("zakaz.txt")),
                 cp1251Lines(QStringList{collected} + Goods + QStringList{collected, "ABC0000002;12,5;2;"}));
        QCOMPARE(fileBytes(f.work("oneZ.txt")), cp1251Lines({Header, "ABC0000002;12,5;2;"}));
        QVERIFY(!QFileInfo::exists(f.work("1220143005.001")));
        QVERIFY(f.jobs.isBusy() == false);
    }

    void sameSecondTwiceKeepsTheSecondOrder() {
        WriterFixture f;
        f.typeOrder();
        f.writer.RecOK();
        f.chooseGroup(0);
        f.type(QStringLiteral("Сок"), QStringLiteral("2"));
        f.writer.RecOK();
        QCOMPARE(f.feedback.alerts.size(), 1);
        QCOMPARE(f.feedback.alerts.first(),
                 QStringLiteral("Ошибка!\r\n\r\nЗаявка 1220143005.001 уже существует, но еще не отправлена!, "
                                "дождитель завершения отправки"));
        QCOMPARE(f.state.ar_rez.at(2)[2], QStringLiteral("2"));
        QVERIFY(f.state.comboKlient_Enabled);
        QVERIFY(f.state.view.isEnabled(QStringLiteral("ListTov")));
    }

    void localExportTakesTheOrderOutOfTheOutbox() {
        WriterFixture f;
        const QString exportFolder = f.work("export");
        QVERIFY(QDir().mkpath(exportFolder));
        f.state.FolderUpLoadLoc = exportFolder;
        f.typeOrder();
        f.writer.RecOK();
        QVERIFY(!QFileInfo::exists(f.work("1220143005.001")));
        QCOMPARE(fileBytes(joinPath(exportFolder, "1220143005.001")),
                 cp1251Lines(QStringList{Header} + Goods));
    }

    void unwritableArchiveIsReportedAndTheOrderStays() {
        WriterFixture f;
        // A file squats where the archive folder belongs.
        QVERIFY(writeTextLines(f.work("reservMail"), {QStringLiteral("x")}));
        f.typeOrder();
        f.writer.RecOK();
        // The archive copy is named; the local name lists, kept in the same folder, fail too.
        QVERIFY(!f.feedback.alerts.isEmpty());
        QVERIFY(f.feedback.alerts.first().contains(joinPath(f.archive, "1220143005.001")));
        QVERIFY(QFileInfo::exists(f.work("1220143005.001")));
        QVERIFY(!f.state.comboKlient_Enabled);
    }

    void failedWriteLeavesNoPartialFile() {
        WriterFixture f;
        // The order file cannot replace what stands in its place.
        QVERIFY(QDir().mkpath(f.work("1220143005.001") + QStringLiteral("/x")));
        f.state.otpravkaFTP = true;
        f.typeOrder();
        QFile::remove(f.work("1220143005.001"));
        f.writer.RecOK();
        QCOMPARE(f.feedback.alerts.size(), 1);
        QCOMPARE(QDir(f.dir.path()).entryList({QStringLiteral("*.001*")}, QDir::Files), QStringList{});
        QVERIFY(f.state.comboKlient_Enabled);
        QCOMPARE(f.state.ar_rez.at(1)[2], QStringLiteral("3"));
    }

    void zeroQuantities_data() {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<bool>("written");
        QTest::newRow("ordinary") << QStringLiteral("Демо") << false;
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
            QCOMPARE(f.state.view.text(QStringLiteral("labelFullName")), QStringLiteral("новая заявка"));
        }
    }

    void nothingToPlace() {
        WriterFixture f;
        f.writer.RecOK();
        QCOMPARE(f.feedback.alerts,
                 QStringList{QStringLiteral("Пустая заявка!\r\n\r\nНи один товар не выбран!")});
        QVERIFY(!f.state.view.isEnabled(QStringLiteral("menuOK")));
    }
};

QTEST_GUILESS_MAIN(TestOrderWriter)
#include "test_order_writer.moc"
