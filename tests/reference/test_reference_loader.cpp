/*
 * Tests the loader that fills the order screen from the settings, clients and goods files in the
 * chosen connection's folder, and that keeps local product and client name lists. LoaderFixture
 * picks a connection whose folder is the test's temporary folder. It records every progress bar
 * value and logs the screen's clear and group-change operations. The loader runs through load(),
 * which shows its steps on the bar, lets the screen breathe between them and sets allZagruz when
 * done; a further call does nothing until that flag is cleared. addSpravTovarKlients is tested on
 * its own against an archive folder.
 */
#include "control_names.h"
#include "reference_fixture.h"

#include "codepage.h"

#include <QDir>
#include <QtTest>

namespace {

// Appended to every alert about a missing folder or file.
const QString Hint = QStringLiteral("требуется настройка программы!, перейдите в раздел \"Настройки\"");
const QStringList Settings{"[Главные]", "Работать с 0 остатком=Да"};
// Client records use '|' fields; the first field is the name shown in the chooser.
const QStringList Clients{"Иванов ИП|-1500|17|Опт", "ООО Ромашка (!)|250|18|Опт"};
// Two groups over four lines, the second product without a further field.
const QStringList Goods{"@Напитки", "Вода;шт;10;30;ABC0000001;Цены\\Опт:22", "@Соки",
                        "Сок;л;1;80;ABC0000002"};
// Loaded before some runs, to show that a new load drops earlier goods.
const QStringList OldGoods{"@Старое", "Старое;шт;1;1;OLD1"};

// A chosen connection whose work folder is the temporary folder; records the main bar and what
// the order screen is asked to do.
struct LoaderFixture : ReferenceFixture {
    // Each value the Progress control takes, or -1 where it has none.
    QList<int> bar;
    // The screen operations the loader called, in order, including the group chosen.
    QStringList screen;

    LoaderFixture() {
        state.ComboUrLic.setItems({"Демо"});
        state.ComboUrLic.setCurrentIndex(0);
        state.CurrSelUrConfigName = "Демо";
        state.VerProg = "1.0";
        state.GlobDirName = withTrailingSeparator(dir.path());
        // The name-list folder is PathSaveNowZ with pReservMail appended directly, so it relies on
        // the trailing separator carried over from GlobDirName.
        state.PathSaveNowZ = state.GlobDirName;
        state.pReservMail = joinPath("reservMail", "2024");
        QObject::connect(&state.view, &ViewState::changed, &state.view, [this](const QString &name) {
            if (name == ControlNames::Progress)
                bar << state.view.control(name).value.value_or(-1);
        });
        // Emptied by the loader, and again by the choice of a client.
        ops.clearGoodsList = [this] { screen << "clear"; };
        // Changes the current group, and logs it, only when the chooser points at a name other
        // than CurrGroup.
        ops.ComboGrTovChange = [this] {
            const int i = state.ComboGrTov.currentIndex();
            if (i >= 0 && state.ar_gr.value(i) != state.CurrGroup) {
                state.CurrGroup = state.ar_gr.value(i);
                screen << "group " + state.CurrGroup;
            }
        };
    }
    void writeReferences(bool settings, bool clients, bool goods) {
        if (settings)
            write("spr_nast.txt", Settings);
        if (clients)
            write("spr_kl.txt", Clients);
        if (goods)
            write("spr_tov.txt", Goods);
    }
    // One call of the loader, with no arguments; everything it reads comes from the fixture's
    // state.
    void load() { refs.loader.ZapolnProgZaiav(); }
};

// Returns a file's bytes, or a marker that no written file holds, so a missing file never compares
// equal to an empty one.
QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestReferenceLoader : public QObject {
    Q_OBJECT

private slots:
    void loadsTheThreeFiles();
    void problems_data();
    void problems();
    void secondCallWhileLoadingDoesNothing();
    void loadedReferencesWaitForTheFlag();
    void reloadNeverHoldsOldAndNewTables();
    void connectionChangedWhileLoading();
    void noConnectionChosen();
    void localNameLists();
    void localNameListsWithoutArchiveFolder();
    void damagedOrForeignFiles_data();
    void damagedOrForeignFiles();
    void damagedNameListIsKept();
};

void TestReferenceLoader::loadsTheThreeFiles() {
    LoaderFixture f;
    f.writeReferences(true, true, true);
    // Enabled beforehand, to show that the load disables the client chooser.
    f.state.comboKlient_Enabled = true;
    f.load();

    const AppState &s = f.state;
    QVERIFY(s.allZagruz);
    QVERIFY(!s.parallelZagruz);
    QVERIFY(!s.comboKlient_Enabled);
    QVERIFY(!s.view.isEnabled(ControlNames::menuOK));
    // The settings text is kept with CRLF after every line, including the last.
    QCOMPARE(s.GlobTextNastrIni, Settings.join("\r\n") + "\r\n");
    QCOMPARE(s.ComboKlients.items(), (QStringList{"Иванов ИП", "ООО Ромашка (!)"}));
    QCOMPARE(s.ComboKlients.currentIndex(), 0);
    QCOMPARE(s.ComboMoney_klient.items(), s.ComboKlients.items());
    QCOMPARE(s.ComboGrTov.items(), (QStringList{"Напитки", "Соки"}));
    QCOMPARE(s.ComboGrTov.currentIndex(), 0);
    QCOMPARE(s.ar_sprTov, Goods);
    // Two clears, then the first group chosen once.
    QCOMPARE(f.screen, (QStringList{"clear", "clear", "group Напитки"}));
    // The bar starts at 0, steps from 1 to 4 with a maximum of 4, and returns to 0 at the end.
    QCOMPARE(f.bar, (QList<int>{0, 1, 2, 3, 4, 0}));
    QCOMPARE(s.view.control(ControlNames::Progress).maximum, 4);
    QCOMPARE(s.view.text(ControlNames::ToolBarLabel), QStringLiteral("Kavrio 1.0 (Демо)"));
    QVERIFY(f.feedback.alerts.isEmpty());
    QVERIFY(f.feedback.breaths >= 4); // the screen breathes between the steps
}

void TestReferenceLoader::problems_data() {
    // Each row says which of the three files exist, whether the folder exists and whether the
    // login is personal. It also gives the expected alert, client count and goods outcome.
    QTest::addColumn<bool>("settings");
    QTest::addColumn<bool>("clients");
    QTest::addColumn<bool>("goods");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("personal");
    QTest::addColumn<QString>("alert"); // {folder} and {file name} stand for their full paths
    QTest::addColumn<int>("clientCount");
    QTest::addColumn<bool>("goodsLoaded");

    QTest::newRow("wrong folder") << true << true << true << false << false
                                  << "Путь к данным указан неверно! \r{folder}\r" << 0 << false;
    QTest::newRow("no clients file") << true << false << true << true << false
                                     << "Путь к справочнику клиентов указан неверно! \r{spr_kl.txt}\r" << 0
                                     << false;
    // A personal login needs no clients file: there is no alert, and the goods still load.
    QTest::newRow("no clients file, personal login")
        << true << false << true << true << true << "" << 0 << true;
    // Clients load before the goods file is checked, so two clients remain even though goods fail.
    QTest::newRow("no goods file") << true << true << false << true << false
                                   << "Путь к справочнику товаров указан неверно! \r{spr_tov.txt}\r" << 2
                                   << false;
    // A missing settings file raises no alert; the load completes with empty settings text.
    QTest::newRow("no settings file") << false << true << true << true << false << "" << 2 << true;
}

void TestReferenceLoader::problems() {
    QFETCH(bool, settings);
    QFETCH(bool, clients);
    QFETCH(bool, goods);
    QFETCH(bool, folder);
    QFETCH(bool, personal);
    QFETCH(QString, alert);
    QFETCH(int, clientCount);
    QFETCH(bool, goodsLoaded);
    LoaderFixture f;
    // Goods of an earlier load: a load starts without them, whether or not new goods come.
    QVERIFY(f.refs.goods.TovarZagruzk(f.write("old_tov.txt", OldGoods)));
    // TovarZagruzk leaves parallelZagruz set, which would make the loader's own goods load refuse.
    f.state.parallelZagruz = false;
    f.writeReferences(settings, clients, goods);
    f.state.VxodPersona = personal;
    if (!folder)
        f.state.GlobDirName = joinPath(f.dir.path(), "нет") + pathSeparator();
    f.load();

    // Fills the placeholders with the fixture's full paths, then adds the hint to any non-empty
    // alert.
    alert.replace("{folder}", f.state.GlobDirName)
        .replace("{spr_kl.txt}", f.path("spr_kl.txt"))
        .replace("{spr_tov.txt}", f.path("spr_tov.txt"));
    if (!alert.isEmpty())
        alert += Hint;
    QCOMPARE(f.feedback.alerts, alert.isEmpty() ? QStringList() : QStringList{alert});
    QCOMPARE(f.state.ComboKlients.count(), clientCount);
    // When the goods fail, the old goods are gone as well; LineTable() is the empty table.
    QCOMPARE(f.state.ar_sprTov, goodsLoaded ? Goods : LineTable());
    QCOMPARE(f.state.ar_rez.size(), goodsLoaded ? Goods.size() : 0);
    // allZagruz is set only when no alert was raised.
    QCOMPARE(f.state.allZagruz, alert.isEmpty());
    QCOMPARE(f.state.GlobTextNastrIni.isEmpty(), !settings || !folder);
    // The bar goes back to 0 whether or not the load succeeded.
    QCOMPARE(f.bar.last(), 0);
}

void TestReferenceLoader::secondCallWhileLoadingDoesNothing() {
    LoaderFixture f;
    f.writeReferences(true, true, true);
    int nested = 0;
    // The agent opens the payment tab while the order tab's load waits between two steps.
    f.feedback.onBreathe = [&] {
        // Only the first breath starts a nested load, so the nesting cannot go deeper.
        if (nested++ == 0)
            f.load();
    };
    f.load();
    QVERIFY(nested > 0);
    // One run's worth of progress values and screen calls shows that the nested call did nothing.
    QCOMPARE(f.bar, (QList<int>{0, 1, 2, 3, 4, 0}));
    QCOMPARE(f.screen, (QStringList{"clear", "clear", "group Напитки"}));
    QCOMPARE(f.state.ComboKlients.count(), Clients.size());
    QVERIFY(f.state.allZagruz);
}

void TestReferenceLoader::loadedReferencesWaitForTheFlag() {
    LoaderFixture f;
    f.writeReferences(true, true, true);
    f.load();
    // A second call while allZagruz is still set leaves the screen log unchanged.
    f.load();
    QCOMPARE(f.screen, (QStringList{"clear", "clear", "group Напитки"}));

    // A synchronisation clears the flag; the reload lists the first group again even though it
    // has the name of the group shown before.
    f.state.allZagruz = false;
    f.load();
    QCOMPARE(f.screen, (QStringList{"clear", "clear", "group Напитки", "clear", "clear", "group Напитки"}));
    QVERIFY(f.state.allZagruz);
}

// A synchronisation's reload lets the screen breathe while it reads; the old references are gone
// before the new ones are read, so the two are never in memory together, and what runs meanwhile
// finds empty tables, as during the first load.
void TestReferenceLoader::reloadNeverHoldsOldAndNewTables() {
    LoaderFixture f;
    f.writeReferences(true, true, true);
    f.load();
    QVERIFY(f.state.allZagruz);
    const QStringList newClients{"Петров ИП|-10|19|Опт"};
    const QStringList newGoods{"@Хлеб", "Батон;шт;5;40;ABC0000007"};
    f.write("spr_kl.txt", newClients);
    f.write("spr_tov.txt", newGoods);

    QStringList seen;
    f.feedback.onBreathe = [&] {
        const AppState &s = f.state;
        // Any table still holding the first load's content or size counts as old.
        if (s.ar_sprTov == Goods || s.ar_sprKl.size() == Clients.size() || s.ar_rez.size() == Goods.size())
            seen << "old";
        // Goods that are present but are not the new lines would mean old and new were mixed.
        if (!s.ar_sprTov.isEmpty() && s.ar_sprTov != newGoods)
            seen << "mixed";
    };
    // With the flag cleared, the next call reloads from the rewritten files.
    f.state.allZagruz = false;
    f.load();
    f.feedback.onBreathe = nullptr;

    QVERIFY2(seen.isEmpty(), qPrintable(seen.join(',')));
    QVERIFY(f.state.allZagruz);
    QCOMPARE(f.state.ar_sprTov, newGoods);
    QCOMPARE(f.state.ar_rez.size(), newGoods.size());
    QCOMPARE(f.state.ar_sprKl.size(), 1);
    // After the reload, the old code is no longer found.
    QCOMPARE(f.refs.goods.GetInfoTov("ABC0000001"), QString());
    QCOMPARE(f.refs.goods.GetInfoTov("ABC0000007"), newGoods.at(1));
}

void TestReferenceLoader::connectionChangedWhileLoading() {
    LoaderFixture f;
    f.writeReferences(true, true, true);
    const QString other = joinPath(f.dir.path(), "other") + pathSeparator();
    // Every breath switches the connection folder to one that holds no files.
    f.feedback.onBreathe = [&] { f.state.GlobDirName = other; };
    f.load();
    QCOMPARE(f.state.ar_sprTov, Goods); // all from the folder the load began with
    QVERIFY(f.feedback.alerts.isEmpty());
    QVERIFY(!f.state.allZagruz); // the next opening of the tab loads the new connection
}

void TestReferenceLoader::noConnectionChosen() {
    LoaderFixture f;
    f.writeReferences(true, true, true);
    // With no connection selected, the loader returns before showing any progress or touching the
    // screen.
    f.state.ComboUrLic.setCurrentIndex(-1);
    f.load();
    QVERIFY(f.bar.isEmpty());
    QVERIFY(f.screen.isEmpty());
    QVERIFY(!f.state.allZagruz);
}

void TestReferenceLoader::localNameLists() {
    LoaderFixture f;
    const QString archive = f.state.PathSaveNowZ + f.state.pReservMail;
    QVERIFY(QDir().mkpath(archive));
    f.state.N_KLAll = "17";
    f.state.NameKl = "Иванов ИП";
    // Four order lines, one without a quantity and one code appearing twice, to show which lines
    // reach the list.
    f.state.ar_rez = {OrderLine("ABC0000001", "22", "2", "Вода"), OrderLine("ABC0000002", "80", "", "Сок"),
                      OrderLine("ABC0000003", "9", "1,5", "Морс"), OrderLine("ABC0000003", "9", "1", "Морс")};
    // Only lines with a quantity are listed, each code once and in order: ABC0000001, then
    // ABC0000003. ABC0000002 has a blank quantity and is left out. Both files are written in
    // cp1251 with CRLF.
    QVERIFY(f.refs.loader.addSpravTovarKlients());
    QCOMPARE(fileBytes(joinPath(archive, "tovars.txt")), toCp1251("ABC0000001;Вода\r\nABC0000003;Морс\r\n"));
    QCOMPARE(fileBytes(joinPath(archive, "klients.txt")), toCp1251("17;Иванов ИП\r\n"));

    // The next order of the same client: only what is new, whatever its letter case, is added.
    f.state.ar_rez = {OrderLine("abc0000001", "22", "1", "ВОДА"), OrderLine("ABC0000002", "80", "3", "Сок")};
    f.state.NameKl = "ИВАНОВ ИП";
    // abc0000001 matches the listed code despite its case and is skipped, while ABC0000002 now has
    // a quantity and is appended. The upper-case client name adds no second client line.
    QVERIFY(f.refs.loader.addSpravTovarKlients());
    QCOMPARE(fileBytes(joinPath(archive, "tovars.txt")),
             toCp1251("ABC0000001;Вода\r\nABC0000003;Морс\r\nABC0000002;Сок\r\n"));
    QCOMPARE(fileBytes(joinPath(archive, "klients.txt")), toCp1251("17;Иванов ИП\r\n"));
}

void TestReferenceLoader::localNameListsWithoutArchiveFolder() {
    LoaderFixture f;
    f.state.ar_rez = {OrderLine("ABC0000001", "22", "2", "Вода")};
    QString error;
    // Without the archive folder the call returns false and fills the error text.
    QVERIFY(!f.refs.loader.addSpravTovarKlients(&error));
    // The reason alone ("Not a directory") would not tell the agent which file is meant.
    const QString list = joinPath(f.state.PathSaveNowZ + f.state.pReservMail, "tovars.txt");
    QVERIFY2(error.contains(list), qPrintable(error));
}

// A file cut by a NUL loads what comes before it and is named; a UTF-8 file from an office that
// exported in the wrong encoding reads right and is named once.
void TestReferenceLoader::damagedOrForeignFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("clients");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("clients cut by NUL")
        << "spr_kl.txt"
        << "nul" << QStringList{"Иванов ИП"} << QStringList{"Напитки", "Соки"};
    QTest::newRow("goods cut by NUL")
        << "spr_tov.txt"
        << "nul" << QStringList{"Иванов ИП", "ООО Ромашка (!)"} << QStringList{"Напитки"};
    QTest::newRow("clients in UTF-8")
        << "spr_kl.txt"
        << "utf8" << QStringList{"Иванов ИП", "ООО Ромашка (!)"} << QStringList{"Напитки", "Соки"};
    QTest::newRow("goods in UTF-8") << "spr_tov.txt"
                                    << "utf8" << QStringList{"Иванов ИП", "ООО Ромашка (!)"}
                                    << QStringList{"Напитки", "Соки"};
}

void TestReferenceLoader::damagedOrForeignFiles() {
    QFETCH(QString, file);
    QFETCH(QString, damage);
    QFETCH(QStringList, clients);
    QFETCH(QStringList, groups);
    LoaderFixture f;
    f.writeReferences(true, true, true);
    // Only the file named by the row is rewritten; the other two stay as writeReferences wrote
    // them.
    const QStringList lines = file == "spr_kl.txt" ? Clients : Goods;
    QByteArray bytes;
    if (damage == "utf8") {
        // A UTF-8 byte order mark followed by the lines in UTF-8, instead of the cp1251 that
        // toCp1251 gives elsewhere.
        bytes = "\xEF\xBB\xBF" + (lines.join("\r\n") + "\r\n").toUtf8();
    } else {
        // The NUL follows one client line or two goods lines, so for goods only the first group
        // survives.
        bytes = toCp1251(lines.mid(0, file == "spr_kl.txt" ? 1 : 2).join("\r\n") + "\r\n") +
                QByteArray(1, '\0') + toCp1251(lines.mid(file == "spr_kl.txt" ? 1 : 2).join("\r\n") + "\r\n");
    }
    QFile out(f.path(file));
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(bytes), bytes.size());
    out.close();

    // The file is loaded twice with the flag cleared in between, yet only one alert is expected.
    f.load();
    f.state.allZagruz = false;
    f.load();
    QCOMPARE(f.state.ComboKlients.items(), clients);
    QCOMPARE(f.state.ar_gr, groups);
    // goodsFilePartial is set only for goods cut by a NUL, never for clients or for UTF-8 files.
    QCOMPARE(f.state.goodsFilePartial, file == "spr_tov.txt" && damage == "nul");
    QCOMPARE(f.feedback.alerts.size(), 1);
    QVERIFY2(f.feedback.alerts.first().contains(f.path(file)), qPrintable(f.feedback.alerts.first()));
}

void TestReferenceLoader::damagedNameListIsKept() {
    LoaderFixture f;
    const QString archive = f.state.PathSaveNowZ + f.state.pReservMail;
    QVERIFY(QDir().mkpath(archive));
    // A first line in single-byte text, a NUL, then a further line.
    const QByteArray damaged =
        QByteArray("ABC0000001;\xC2\xEE\xE4\xE0\r\n") + QByteArray(1, '\0') + "ABC0000009;X\r\n";
    QFile list(joinPath(archive, "tovars.txt"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write(damaged);
    list.close();
    f.state.ar_rez = {OrderLine("ABC0000002", "22", "2", "Сок")};
    QString error;
    // The call fails on the damaged list and names its full path in the error.
    QVERIFY(!f.refs.loader.addSpravTovarKlients(&error));
    QVERIFY(error.contains(joinPath(archive, "tovars.txt")));
    // The damaged list is left byte for byte as it was, without the new product appended.
    QCOMPARE(fileBytes(joinPath(archive, "tovars.txt")), damaged);
}

// Runs the tests on a QCoreApplication, since none of them needs widgets.
QTEST_GUILESS_MAIN(TestReferenceLoader)
#include "test_reference_loader.moc"
