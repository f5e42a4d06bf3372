/*
 * Loads a clients file through refs.clients.KlientZagruzk and checks the table ar_sprKl, the index
 * ar_sprKlIndex, both client boxes and the details made current for the selected client.
 * OrderScreen records the lock, unlock, clear, list and group calls that the references make
 * through Operations, so the order of those calls can be compared. The other slots cover how the
 * debt field is split and coloured, blocked clients, pricing after a change of client, reselecting
 * the client of the last order, lookups by number through GetInfoKl, refused loads, and a reload
 * whose file is read while events run.
 */
#include "control_names.h"
#include "reference_fixture.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {

// Each line reads name|debt|number|entries|settings|codes, and the codes go to predZaiav. Петров
// repeats the number 17, ООО Ромашка (!) is the client the tests find blocked, абв and -3 are not
// positive numbers, and the last two lines end after the number.
const QStringList Clients{
    "Иванов ИП|-1500;1 01.12.2021 1500;|17|Опт|Процент Реализация по умолчанию=5|ABC0000001,ABC0000002,",
    "ООО Ромашка (!)|250|18|Опт||",
    "Петров|250|17|Опт||",
    "Без номера|0|абв|Опт||",
    "Сидоров|100|2000000000",
    "Минусов|0|-3",
};

const QStringList Goods{
    "@Напитки",
    "Вода;шт;10;30;ABC0000001;Цены\\Реализация:25,5;Цены\\Опт:22",
    "@Соки",
    "Сок;л;1;80;ABC0000002;Цены\\Реализация:80;Цены\\Опт:70",
};

const QColor Red = QColor::fromRgba(0xFFFF0000);
const QColor Green = QColor::fromRgba(0xFF008000);

// Records what the order screen is asked to do.
struct OrderScreen {
    // The calls in the order they were made: "lock", "unlock", "clear", "list", or "group"
    // followed by the new group's name.
    QStringList calls;
    // Replaces the empty handlers of the fixture; it must run before a load so that the calls made
    // by the load are recorded.
    void attach(Operations &ops, AppState &state) {
        ops.BlockInterfaceZaiav = [this](bool vid) { calls << (vid ? "unlock" : "lock"); };
        ops.clearGoodsList = [this] { calls << "clear"; };
        ops.refreshGoodsList = [this] { calls << "list"; };
        // The group change of the order screen, as far as the prices need it: the current group
        // follows the box, and its range is taken only while a client is current.
        ops.ComboGrTovChange = [this, &state] {
            const int i = state.ComboGrTov.currentIndex();
            // Nothing happens with no selection, with an index past ar_gr, or when the chosen
            // group is already current, so choosing the same group twice records only one call.
            if (i < 0 || i >= state.ar_gr.size() || state.ar_gr[i] == state.CurrGroup)
                return;
            state.CurrGroup = state.ar_gr[i];
            calls << "group " + state.CurrGroup;
        };
    }
};

} // namespace

class TestClientsReference : public QObject {
    Q_OBJECT

private slots:
    void loadFillsTheTableAndBothBoxes();
    void firstClientIsCurrent();
    void debt_data();
    void debt();
    void blockedClientLocksTheOrderScreen();
    void clientChangePricesTheCurrentGroup();
    void clientWithoutNumberIsNotPriced();
    void reloadSelectsTheLastOrdersClient_data();
    void reloadSelectsTheLastOrdersClient();
    void getInfoKl_data();
    void getInfoKl();
    void refusedLoadsChangeNothing();
    void reloadWaitsWithTheOldTable();
};

void TestClientsReference::loadFillsTheTableAndBothBoxes() {
    ReferenceFixture f;
    // Each tester checks every change the load makes to a box's model and fails the test if the
    // model breaks the rules of QAbstractItemModel.
    QAbstractItemModelTester orderBox(f.state.ComboKlients.model());
    QAbstractItemModelTester paymentBox(f.state.ComboMoney_klient.model());
    QList<int> selections;
    // A load should report exactly one index here, 0, for the first client.
    connect(&f.state.ComboKlients, &ChoiceBox::currentIndexChanged, this, [&](int i) { selections << i; });
    QStringList shownWhileLoading;
    connect(&f.state.view, &ViewState::changed, this, [&](const QString &name) {
        if (name == ControlNames::LabelGlavnInfo)
            shownWhileLoading << f.state.view.text(name);
    });
    // Set before the load so that the final check can tell whether the load wrote to it.
    f.state.view.setText(ControlNames::LabelGlavnInfo, QStringLiteral("данные загружены успешно"));

    f.refs.clients.KlientZagruzk(f.write("spr_kl.txt", Clients));

    QStringList names;
    for (const QString &line : Clients)
        names << line.section('|', 0, 0);
    QCOMPARE(f.state.ar_sprKl.size(), Clients.size());
    // Each table entry holds the name in [0] and the rest of the line after the first "|" in [1].
    QCOMPARE(f.state.ar_sprKl.at(1)[0], QStringLiteral("ООО Ромашка (!)"));
    QCOMPARE(f.state.ar_sprKl.at(1)[1], QStringLiteral("250|18|Опт||"));
    QCOMPARE(f.state.ar_sprKl.at(4)[1], QStringLiteral("100|2000000000"));
    QCOMPARE(f.state.ComboKlients.items(), names);
    QCOMPARE(f.state.ComboMoney_klient.items(), names);
    QCOMPARE(selections, QList<int>{0});
    // tag is back to 0 once the load has ended; refusedLoadsChangeNothing shows that a load
    // started while it is 1 is refused.
    QCOMPARE(f.state.ComboKlients.tag, 0);
    // The maximum of the bar is the number of client lines, 6.
    QCOMPARE(f.state.view.control(ControlNames::ProgressZaiav).maximum, Clients.size());
    QCOMPARE(f.state.view.control(ControlNames::ProgressZaiav).value,
             0); // a finished load leaves the bar empty
    // Only positive numbers are indexed; the huge one costs one entry like any other.
    QCOMPARE(f.state.ar_sprKlIndex.size(), 3);
    // The file is read off the screen's thread: the main tab's status line is left as it was, and no
    // client's name passes through it.
    QVERIFY(!shownWhileLoading.contains(names.first()));
    QCOMPARE(f.state.view.text(ControlNames::LabelGlavnInfo), QStringLiteral("данные загружены успешно"));
}

void TestClientsReference::firstClientIsCurrent() {
    ReferenceFixture f;
    f.refs.clients.KlientZagruzk(f.write("spr_kl.txt", Clients));
    const AppState &s = f.state;
    // With no client from the last order, the first line becomes current: its name, the rest of
    // its line as InfoKl, its number 17 and its index 0.
    QCOMPARE(s.NameKl, QStringLiteral("Иванов ИП"));
    QCOMPARE(s.currKl_Name, QStringLiteral("Иванов ИП"));
    QCOMPARE(s.InfoKl, Clients[0].section('|', 1));
    QCOMPARE(s.N_KLAll, QStringLiteral("17"));
    QCOMPARE(s.iN_KLAll, 0);
    // The documents after the total are kept with "-" in front; a field with no documents gives an
    // empty string, as debt_data shows.
    QCOMPARE(s.currKl_DolgRasch, QStringLiteral("-;1 01.12.2021 1500;"));
    QCOMPARE(s.predZaiav, QStringLiteral("ABC0000001,ABC0000002,"));
    QCOMPARE(s.view.text(ControlNames::ButInfoDolg), QStringLiteral("-1500"));
    // A negative total is shown in red.
    QCOMPARE(s.view.textColor(ControlNames::ButInfoDolg), Red);
}

// Each row is the debt field of a one-line clients file, the total the debt button shows, the
// documents kept in currKl_DolgRasch, and the colour of the button: red for a negative total,
// green otherwise, including an empty field.
void TestClientsReference::debt_data() {
    QTest::addColumn<QString>("debtField");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("plain total") << "250"
                                 << "250"
                                 << "" << Green;
    QTest::newRow("negative total") << "-250"
                                    << "-250"
                                    << "" << Red;
    QTest::newRow("with documents") << "-1500;1 01.12.2021 1500;2 02.12.2021 10;"
                                    << "-1500"
                                    << "-;1 01.12.2021 1500;2 02.12.2021 10;" << Red;
    QTest::newRow("empty") << ""
                           << ""
                           << "" << Green;
}

void TestClientsReference::debt() {
    QFETCH(QString, debtField);
    QFETCH(QString, total);
    QFETCH(QString, documents);
    QFETCH(QColor, colour);
    ReferenceFixture f;
    f.refs.clients.KlientZagruzk(f.write("spr_kl.txt", {"Иванов ИП|" + debtField + "|17"}));
    QCOMPARE(f.state.view.text(ControlNames::ButInfoDolg), total);
    QCOMPARE(f.state.view.textColor(ControlNames::ButInfoDolg), colour);
    QCOMPARE(f.state.currKl_DolgRasch, documents);
}

void TestClientsReference::blockedClientLocksTheOrderScreen() {
    ReferenceFixture f;
    OrderScreen screen;
    screen.attach(f.ops, f.state);
    QVERIFY(f.refs.goods.TovarZagruzk(f.write("spr_tov.txt", Goods)));
    f.refs.clients.KlientZagruzk(f.write("spr_kl.txt", Clients));
    // A priced line is put in place so that the check below can see the change of client empty it.
    f.state.ar_tovart[1] = "Вода;шт;10;22;ABC0000001;";
    screen.calls.clear();

    f.state.ComboKlients.setCurrentIndex(1);
    // A blocked client only locks the screen: no clear or list call follows.
    QCOMPARE(screen.calls, QStringList{"lock"});
    QCOMPARE(f.state.view.text(ControlNames::labelFullName),
             QStringLiteral("Покупатель заблокирован! Неоплата по сроку!\r\nОтгрузка заблокирована!"));
    QCOMPARE(f.state.view.textColor(ControlNames::labelFullName), Red);
    // The blocked client's row in the box is painted red as well.
    QCOMPARE(f.state.ComboKlients.model()->index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), Red);
    // N_KLAll follows the selection even when the client is blocked.
    QCOMPARE(f.state.N_KLAll, QStringLiteral("18"));
    // The previous client's prices are gone and nothing is priced for this one.
    QCOMPARE(f.state.ar_tovart, QStringList(Goods.size()));

    screen.calls.clear();
    f.state.ComboKlients.setCurrentIndex(2);
    // Петров is not blocked: the screen is unlocked, the goods list is cleared and rebuilt, and
    // the status line shows the finished price pass in 0xFFFFFFFF.
    QCOMPARE(screen.calls, (QStringList{"unlock", "clear", "list"}));
    QCOMPARE(f.state.view.text(ControlNames::labelFullName), QStringLiteral("пересчет цен..ок"));
    QCOMPARE(f.state.view.textColor(ControlNames::labelFullName), QColor::fromRgba(0xFFFFFFFF));
}

void TestClientsReference::clientChangePricesTheCurrentGroup() {
    ReferenceFixture f;
    OrderScreen screen;
    screen.attach(f.ops, f.state);
    // Written now and loaded later, after the goods and the group choice.
    f.write("spr_kl.txt", Clients);
    // The group is chosen while no client is current, so its range is not known yet.
    QVERIFY(f.refs.goods.TovarZagruzk(f.write("spr_tov.txt", Goods)));
    // Index 1 is Соки; the goods load has already chosen Напитки, which is why both group calls
    // appear in the expected list.
    f.state.ComboGrTov.setCurrentIndex(1);
    // A mark on Напитки that the client load must clear.
    f.state.ar_tovartIndex[0][2] = "Load!";
    // Makes Иванов current, which prices Соки, the current group.
    f.refs.clients.KlientZagruzk(f.path("spr_kl.txt"));

    QCOMPARE(screen.calls, (QStringList{"group Напитки", "group Соки", "unlock", "clear", "list"}));
    QCOMPARE(f.state.ar_tovartIndex[0][2], QString()); // marks of every group cleared
    // Соки gets its mark again because it has just been priced for Иванов.
    QCOMPARE(f.state.ar_tovartIndex[1][2], QStringLiteral("Load!"));
    // Иванов has a markup of 5 %: 80 × 1,05.
    QCOMPARE(f.state.ar_tovart, (QStringList{"", "", "@Соки", "Сок;л;1;84;ABC0000002;"}));

    f.state.ComboKlients.setCurrentIndex(2); // Петров: Опт
    // The client change reprices Соки even though it carried the mark: Петров's Опт gives 70.
    QCOMPARE(f.state.ar_tovart, (QStringList{"", "", "@Соки", "Сок;л;1;70;ABC0000002;"}));
}

void TestClientsReference::clientWithoutNumberIsNotPriced() {
    ReferenceFixture f;
    OrderScreen screen;
    screen.attach(f.ops, f.state);
    QVERIFY(f.refs.goods.TovarZagruzk(f.write("spr_tov.txt", Goods)));
    // The number field is empty, so the client is selected and unlocked but no clear or list call
    // follows, and every goods line stays empty.
    f.refs.clients.KlientZagruzk(f.write("spr_kl.txt", {"Без номера|0||Опт"}));
    QCOMPARE(f.state.N_KLAll, QString());
    QCOMPARE(f.state.NameKl, QStringLiteral("Без номера"));
    QCOMPARE(screen.calls, (QStringList{"group Напитки", "unlock"}));
    QCOMPARE(f.state.ar_tovart, QStringList(Goods.size()));
}

void TestClientsReference::reloadSelectsTheLastOrdersClient_data() {
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("selected");

    // A name that is not in the file, such as Сидорова rather than Сидоров, falls back to the
    // first client.
    QTest::newRow("none") << "" << 0;
    QTest::newRow("still in the file") << "Петров" << 2;
    QTest::newRow("gone") << "Сидорова" << 0;
}

void TestClientsReference::reloadSelectsTheLastOrdersClient() {
    QFETCH(QString, last);
    QFETCH(int, selected);
    ReferenceFixture f;
    f.state.LastGlobNameKl = last;
    f.refs.clients.KlientZagruzk(f.write("spr_kl.txt", Clients));
    QCOMPARE(f.state.ComboKlients.currentIndex(), selected);
    // iN_KLAll follows the selected index.
    QCOMPARE(f.state.iN_KLAll, selected);
}

// An empty vid asks for the name and "info" asks for the rest of the line; any other vid gives an
// empty string, as does a number that is zero, negative, empty, not a number or not in the file.
void TestClientsReference::getInfoKl_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("vid");
    QTest::addColumn<QString>("result");

    // Петров comes after Иванов with the same number 17, and the later line is the one found.
    QTest::newRow("repeated number: the later line") << "17"
                                                     << ""
                                                     << "Петров";
    QTest::newRow("details") << "17"
                             << "info"
                             << "250|17|Опт||";
    QTest::newRow("other kind") << "17"
                                << "name"
                                << "";
    QTest::newRow("blocked client") << "18"
                                    << ""
                                    << "ООО Ромашка (!)";
    QTest::newRow("largest number") << "2000000000"
                                    << ""
                                    << "Сидоров";
    QTest::newRow("beyond the largest") << "2000000001"
                                        << ""
                                        << "";
    // 4294967313 is 2^32 + 17, so a number cut down to 32 bits would find 17; the expected result
    // is empty.
    QTest::newRow("beyond int32") << "4294967313"
                                  << ""
                                  << "";
    QTest::newRow("zero") << "0"
                          << ""
                          << "";
    QTest::newRow("negative") << "-3"
                              << ""
                              << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("not a number") << "абв"
                                  << ""
                                  << "";
}

void TestClientsReference::getInfoKl() {
    QFETCH(QString, number);
    QFETCH(QString, vid);
    QFETCH(QString, result);
    ReferenceFixture f;
    f.refs.clients.KlientZagruzk(f.write("spr_kl.txt", Clients));
    QCOMPARE(f.refs.clients.GetInfoKl(number, vid), result);
}

void TestClientsReference::refusedLoadsChangeNothing() {
    ReferenceFixture f;
    // ComboKlients is emptied after a good load, so any refill by a later load would show up in
    // count().
    f.refs.clients.KlientZagruzk(f.write("spr_kl.txt", Clients));
    f.state.ComboKlients.clear();

    // A missing file and an empty file are both refused, and tag stays 0.
    f.refs.clients.KlientZagruzk(f.path("spr_none.txt"));
    f.refs.clients.KlientZagruzk(f.write("spr_empty.txt", {}));
    QCOMPARE(f.state.ComboKlients.tag, 0);
    f.state.ComboKlients.tag = 1;
    // While tag is 1 a load is refused even for a readable file with a new client.
    f.refs.clients.KlientZagruzk(f.write("spr_other.txt", {"Новый|0|99"}));
    QCOMPARE(f.state.ComboKlients.count(), 0);
    QCOMPARE(f.state.ar_sprKl.size(), Clients.size());
    // The index of the first load still answers.
    QCOMPARE(f.refs.clients.GetInfoKl("2000000000", ""), QStringLiteral("Сидоров"));
}

// The file is read off the screen's thread while events run: what runs meanwhile finds the table of
// the last load, whole, and cannot start a second load.
void TestClientsReference::reloadWaitsWithTheOldTable() {
    ReferenceFixture f;
    // The first load, from another file, makes the table that the reload must keep visible; the
    // boxes are then emptied so their final items come only from the reload.
    f.refs.clients.KlientZagruzk(f.write("old_kl.txt", Clients));
    f.state.ComboKlients.clear();
    f.state.ComboMoney_klient.clear();
    const QString file = f.write("spr_kl.txt", {"Новый|0|99", "Другой|5|98"});

    QStringList seen;
    // Runs while the reload waits for the file. Each time it records the table size and what 18
    // and 99 find, then tries to start the same load again.
    f.feedback.onBreathe = [&] {
        seen << QString::number(f.state.ar_sprKl.size()) + QLatin1Char(' ') +
                    f.refs.clients.GetInfoKl("18", "") + QLatin1Char(' ') +
                    f.refs.clients.GetInfoKl("99", "");
        f.refs.clients.KlientZagruzk(file);
    };
    f.refs.clients.KlientZagruzk(file);
    f.feedback.onBreathe = nullptr;

    // At least one wait took place, so the loop below has something to check.
    QVERIFY(!seen.isEmpty());
    // While the reload runs, 18 still finds ООО Ромашка (!) and 99, which exists only in the new
    // file, finds nothing.
    const QString old = QString::number(Clients.size()) + QStringLiteral(" ООО Ромашка (!) ");
    for (const QString &tables : std::as_const(seen))
        QCOMPARE(tables, old);
    // Each box holds the two new names once, so the nested starts added nothing.
    QCOMPARE(f.state.ComboKlients.items(), (QStringList{"Новый", "Другой"}));
    QCOMPARE(f.state.ComboMoney_klient.items(), f.state.ComboKlients.items());
    QCOMPARE(f.refs.clients.GetInfoKl("99", "info"), QStringLiteral("0|99"));
    // 18 is gone together with the old table.
    QCOMPARE(f.refs.clients.GetInfoKl("18", ""), QString());
    QCOMPARE(f.state.ComboKlients.tag, 0);
}

QTEST_GUILESS_MAIN(TestClientsReference)
#include "test_clients_reference.moc"
