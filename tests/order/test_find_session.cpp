// One search without its window: the entries of each kind, the typing delay, a window closed before
// its search, choosing by goods line and client row (like names included) on both tabs, zoom, and
// what a result row hands the list.
#include "control_names.h"
#include "find_session.h"
#include "order_fixture.h"

#include <QAbstractItemModelTester>
#include <memory>

namespace {
// Two goods of one name in a group, and a second group.
QStringList twinGoods() {
    return {
        QStringLiteral("@Напитки"),
        QStringLiteral("Вода;шт;10;25,5;ABC0000001;Цены\\Реализация:25,5"),
        QStringLiteral("Вода;шт;7;30;ABC0000002;Цены\\Реализация:30"),
        QStringLiteral("@Бакалея"),
        QStringLiteral("Сахар;кг;2,5;60;ABC0000005;Цены\\Реализация:60"),
    };
}

QStringList twinClients() {
    // The two Петров rows differ only in the third field, 17 and 18, which the test reads back
    // from N_KLAll.
    return {
        QStringLiteral("Петров|0|17|||"),
        QStringLiteral("Петров|0|18|||"),
        QStringLiteral("Сидоров|0|19|||"),
    };
}

// Keeps the session in a unique_ptr, so each open replaces and destroys the previous one.
struct FindFixture : OrderFixture {
    std::unique_ptr<FindSession> find;

    FindModules modules() { return {order.goods, order.model, refs.goods, refs.prices}; }
    // The session with every entry gathered, as a window shows it once its slices have run.
    void open(const QString &button) {
        find = std::make_unique<FindSession>(state, modules(), button);
        // Gathers every entry before returning, so these tests need not wait on the event loop as
        // searchWhileGathering does.
        find->finishBuilding();
    }
    // The timer's ticks until the queued search has run.
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i)
            find->TimerFindTimer();
        // The ticks only queue the search; processing events lets it run and reset the results
        // model.
        QCoreApplication::processEvents();
    }
    int rowOfEntry(const QString &text) {
        for (int r = 0; r < find->results().rowCount(); ++r)
            if (find->ar().at(find->results().entryAt(r)) == text)
                return r;
        return -1;
    }
    // Ticks TagSearch times, by which a typed query's search has run, then selects the row and
    // presses ok; FormHide then reports the choice.
    void typeAndChoose(const QString &query, int row) {
        find->EditFindChange(query);
        tick(FindSession::TagSearch);
        find->ListRezChange(row);
        find->confirm();
    }
};
} // namespace

class TestFindSession : public QObject {
    Q_OBJECT
private slots:
    void goodsOfTheShownGroup();
    void allGoodsPriceEveryGroup();
    void clientsSearch();
    void timerTags_data();
    void timerTags();
    void windowClosedBeforeItsSearch();
    void searchWhileGathering_data();
    void searchWhileGathering();
    void closedWhileGathering();
    void goodsChosenByLine_data();
    void goodsChosenByLine();
    void goodsFromAnotherGroup();
    void clientChosenByRow_data();
    void clientChosenByRow();
    void nothingConfirmed();
    void zoomLimits_data();
    void zoomLimits();
    void resultRows_data();
    void resultRows();
};

void TestFindSession::goodsOfTheShownGroup() {
    FindFixture f;
    f.load();
    f.open(ControlNames::SBFindTov);
    QCOMPARE(f.find->VidPoisk(), FindKind::Tovar);
    QCOMPARE(f.find->caption(), QStringLiteral("поиск наименования, в группе: Напитки"));
    // In group mode each entry is the name, then " ц.:", then the price with two decimals.
    QCOMPARE(f.find->ar(), (QStringList{"Вода ц.:25,50", "Сок ц.:12,50", "Квас ц.:10,00"}));
    // Until the first tick the session waits on the opening tag; one tick runs the opening search
    // with an empty query.
    QCOMPARE(f.find->timerTag(), FindSession::TagOpening);
    f.tick();
    // Total entries, then found ones: all three are found while nothing is typed.
    QCOMPARE(f.find->countText(), QStringLiteral("к-во: 3  /  3"));
    // Вода is a favourite of Иванов; Сок is both a favourite and on promotion.
    const FindResultsModel &m = f.find->results();
    QCOMPARE(m.index(0).data(Qt::ForegroundRole).value<QColor>(), f.state.LikeKlColor);
    QCOMPARE(m.index(1).data(Qt::ForegroundRole).value<QColor>(), f.state.LikeKlAndAkciaColor);
    // Квас has neither mark and gets no foreground value at all, not a default colour.
    QVERIFY(!m.index(2).data(Qt::ForegroundRole).isValid());

    // The query matches anywhere in the entry: 12,50 and 10,00 follow "ц.:1", but 25,50 does not,
    // which leaves two.
    f.find->EditFindChange(QStringLiteral("ц.:1"));
    f.tick(FindSession::TagSearch);
    QCOMPARE(f.find->countText(), QStringLiteral("к-во: 3  /  2"));
    // Row 0 of the found list is now Сок, the first match.
    f.find->ListRezChange(0);
    QCOMPARE(f.find->LabelInfoPos(), QStringLiteral("Сок ц.:12,50"));
    // The extra label shows only the price part of the entry.
    QCOMPARE(f.find->LabelFindDopInfo(), QStringLiteral("12,50"));
}

void TestFindSession::allGoodsPriceEveryGroup() {
    FindFixture f;
    f.load();
    // With every group shown, entries come from all groups, and prices appear as stored, 10 and 60
    // rather than 10,00 and 60,00.
    f.order.goods.SwitchAllSkladSwitch(true);
    f.open(ControlNames::SBFindTov);
    QCOMPARE(f.find->caption(), QStringLiteral("поиск наименования"));
    QVERIFY(f.find->ar().contains(QStringLiteral("Морс ц.:10")));
    QVERIFY(f.find->ar().contains(QStringLiteral("Сахар ц.:60")));
    // Pricing walks the groups in turn, which leaves the current group at the last one.
    QCOMPARE(f.state.CurrGroup, QStringLiteral("Бакалея")); // the last group priced
    // entryLines maps entries to lines of ar_sprTov; group header lines, which start with '@', are
    // never among them.
    for (const int line : f.find->entryLines())
        QVERIFY(!f.state.ar_sprTov.at(line).startsWith(QLatin1Char('@')));
}

void TestFindSession::clientsSearch() {
    FindFixture f;
    f.load();
    f.open(ControlNames::SBFindKl);
    QCOMPARE(f.find->VidPoisk(), FindKind::Klient);
    QCOMPARE(f.find->caption(), QStringLiteral("поиск клиента"));
    // The lower-case query finds the capitalised name.
    f.find->EditFindChange(QStringLiteral("ромашка"));
    f.tick(FindSession::TagSearch);
    // 2 clients in all, 1 found.
    QCOMPARE(f.find->countText(), QStringLiteral("к-во: 2  /  1"));
    QCOMPARE(f.find->results().index(0).data().toString(), QStringLiteral("ООО Ромашка (!)"));
}

// Ticks after a keystroke, and whether the search ran by then.
void TestFindSession::timerTags_data() {
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("searched");
    // The tag climbs by one each tick after a keystroke, and the search runs once it reaches 5. At
    // 500 it wraps to TagIdle. After 1000 ticks it has wrapped a second time, from 500 back to 50,
    // then climbed 50 more to end at 100, with still only one search.
    QTest::newRow("just typed") << 0 << 0 << false;
    QTest::newRow("four ticks") << 4 << 4 << false;
    QTest::newRow("five ticks") << 5 << 5 << true;
    QTest::newRow("idle a long time") << 499 << 499 << true;
    QTest::newRow("wraps to 50") << 500 << FindSession::TagIdle << true;
    QTest::newRow("searches once only") << 1000 << 100 << true;
}

void TestFindSession::timerTags() {
    QFETCH(int, ticks);
    QFETCH(int, tag);
    QFETCH(bool, searched);
    FindFixture f;
    f.load();
    f.open(ControlNames::SBFindTov);
    f.find->EditFindChange(QStringLiteral("сок"));
    int searches = 0;
    // Each search resets the results model once, so counting resets counts searches.
    connect(&f.find->results(), &QAbstractItemModel::modelReset, [&] { ++searches; });
    f.tick(ticks);
    QCOMPARE(f.find->timerTag(), tag);
    QCOMPARE(searches, searched ? 1 : 0);
}

void TestFindSession::windowClosedBeforeItsSearch() {
    FindFixture f;
    f.load();
    f.open(ControlNames::SBFindTov);
    // One tick queues the opening search without running it, since no events have been processed
    // yet.
    f.find->TimerFindTimer(); // the opening search is queued
    // Closing before events run has to drop the queued search and stop the timer.
    f.find->close();
    QCoreApplication::processEvents();
    QCOMPARE(f.find->results().rowCount(), 0);
    QVERIFY(f.find->countText().isEmpty());
    QVERIFY(!f.find->TimerFind().isActive());
}

// A window over many entries gathers them a slice at a time (here one step a slice): a search typed
// meanwhile waits for them all, then finds and chooses what the gathered session would.
void TestFindSession::searchWhileGathering_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("allGoods");
    QTest::addColumn<QString>("query");
    QTest::addColumn<FindChoice>("choice");
    QTest::newRow("all goods, another group's")
        << ControlNames::SBFindTov << true << QStringLiteral("сахар") << FindChoice::Goods;
    QTest::newRow("all goods, every entry")
        << ControlNames::SBFindTov << true << QString() << FindChoice::Goods;
    QTest::newRow("shown group") << ControlNames::SBFindTov << false << QStringLiteral("сок")
                                 << FindChoice::Goods;
    QTest::newRow("clients") << ControlNames::SBFindKl << false << QStringLiteral("ромашка")
                             << FindChoice::Client;
}

void TestFindSession::searchWhileGathering() {
    QFETCH(QString, button);
    QFETCH(bool, allGoods);
    QFETCH(QString, query);
    QFETCH(FindChoice, choice);
    // Both fixtures get the same goods and the same switch, so only the way of gathering differs.
    auto prepare = [allGoods](FindFixture &f) {
        f.load();
        if (allGoods)
            f.order.goods.SwitchAllSkladSwitch(true);
    };
    FindFixture gathered;
    prepare(gathered);
    gathered.open(button);
    gathered.find->EditFindChange(query);
    // Find runs the search at once, without timer ticks.
    gathered.find->Find();

    FindFixture f;
    prepare(f);
    // The two extra arguments make the session gather a slice at a time instead of at once.
    f.find = std::make_unique<FindSession>(f.state, f.modules(), button, nullptr, 0);
    QVERIFY(f.find->building());
    f.find->EditFindChange(query);
    // A search made while gathering shows no rows, and the count text says the entries are being
    // prepared.
    f.find->Find();
    QCOMPARE(f.find->results().rowCount(), 0);
    QVERIFY2(f.find->countText().contains(QStringLiteral("готовится")), qPrintable(f.find->countText()));
    // QTRY_VERIFY runs the event loop until gathering ends, and fails after its default timeout.
    QTRY_VERIFY(!f.find->building());

    QCOMPARE(f.find->ar(), gathered.find->ar());
    QCOMPARE(f.find->entryLines(), gathered.find->entryLines());
    QCOMPARE(f.find->countText(), gathered.find->countText());
    QVERIFY(f.find->results().rowCount() > 0);
    // Checks the model's structure and signals while its rows are read.
    QAbstractItemModelTester tester(&f.find->results(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int row = 0; row < f.find->results().rowCount(); ++row) {
        const QModelIndex index = f.find->results().index(row);
        const QModelIndex same = gathered.find->results().index(row);
        QCOMPARE(index.data().toString(), same.data().toString());
        QCOMPARE(index.data(Qt::ForegroundRole), same.data(Qt::ForegroundRole));
    }
    // Confirming row 0 in both sessions has to give the same kind of choice, group, client and
    // selected goods line.
    for (FindFixture *each : {&gathered, &f}) {
        each->find->ListRezChange(0);
        each->find->confirm();
        QCOMPARE(each->find->FormHide(false), choice);
    }
    QCOMPARE(f.state.CurrGroup, gathered.state.CurrGroup);
    QCOMPARE(f.state.N_KLAll, gathered.state.N_KLAll);
    if (choice == FindChoice::Goods)
        QCOMPARE(f.list().row(f.list().selectedRow()).line,
                 gathered.list().row(gathered.list().selectedRow()).line);
}

// Closed before every group was priced: the pricing stops where it was, nothing is chosen.
void TestFindSession::closedWhileGathering() {
    FindFixture f;
    f.load();
    f.order.goods.SwitchAllSkladSwitch(true);
    f.find = std::make_unique<FindSession>(f.state, f.modules(), ControlNames::SBFindTov, nullptr, 0);
    QVERIFY(f.find->building());
    // The constructor already ran the first slice, which priced the first group.
    QCOMPARE(f.state.CurrGroup, f.state.ar_gr.first()); // the first slice priced the first group
    f.find->close();
    // qWait runs the event loop for 20 ms, enough time for more slices had the close not stopped
    // them.
    QTest::qWait(20);
    QVERIFY(f.find->building());
    // Gathered to the end, the last group would be the current one.
    QCOMPARE(f.state.CurrGroup, f.state.ar_gr.first());
    // With more than one group, a finished pricing would have moved CurrGroup, so the check above
    // does test the stop.
    QVERIFY(f.state.ar_gr.size() > 1);
    f.find->ListRezChange(0);
    f.find->confirm();
    // A closed, unfinished session chooses nothing, even after a row is selected and ok is
    // pressed.
    QCOMPARE(f.find->FormHide(false), FindChoice::None);
}

void TestFindSession::goodsChosenByLine_data() {
    QTest::addColumn<bool>("allGoods");
    QTest::addColumn<int>("row");
    QTest::newRow("group, first Вода") << false << 0;
    QTest::newRow("group, second Вода") << false << 1;
    QTest::newRow("all goods, first Вода") << true << 0;
    QTest::newRow("all goods, second Вода") << true << 1;
}

void TestFindSession::goodsChosenByLine() {
    QFETCH(bool, allGoods);
    QFETCH(int, row);
    FindFixture f;
    f.load(twinGoods());
    if (allGoods)
        f.order.goods.SwitchAllSkladSwitch(true);
    f.open(ControlNames::SBFindTov);
    // Both Вода entries match "вода"; the row picks which one.
    f.typeAndChoose(QStringLiteral("вода"), row);
    QCOMPARE(f.find->FormHide(false), FindChoice::Goods);
    const int line = 1 + row; // the goods lines of the two Вода
    QVERIFY(f.list().selectedRow() >= 0);
    QCOMPARE(f.list().row(f.list().selectedRow()).line, line);
    // Set once a goods line has been chosen through the search.
    QVERIFY(f.state.afterFFind);
}

void TestFindSession::goodsFromAnotherGroup() {
    FindFixture f;
    f.load();
    f.order.goods.SwitchAllSkladSwitch(true);
    f.open(ControlNames::SBFindTov);
    f.typeAndChoose(QStringLiteral("сахар"), 0);
    QCOMPARE(f.find->FormHide(false), FindChoice::Goods);
    QCOMPARE(f.list().row(f.list().selectedRow()).name, QStringLiteral("Сахар"));
    // The list selects Сахар by its line, 6 in the demo goods, although it is in another group
    // than the one shown.
    QCOMPARE(f.list().row(f.list().selectedRow()).line, 6);
}

void TestFindSession::clientChosenByRow_data() {
    QTest::addColumn<bool>("paymentTab");
    QTest::addColumn<int>("row");
    QTest::newRow("order tab, first Петров") << false << 0;
    QTest::newRow("order tab, second Петров") << false << 1;
    QTest::newRow("payment tab, second Петров") << true << 1;
}

void TestFindSession::clientChosenByRow() {
    QFETCH(bool, paymentTab);
    QFETCH(int, row);
    FindFixture f;
    f.load(demoGoods(), twinClients());
    // Index 2 is Сидоров, so on the payment tab the untouched box cannot already hold the chosen
    // row.
    f.state.ComboKlients.setCurrentIndex(2);
    f.open(paymentTab ? ControlNames::SBFindKlOpl : ControlNames::SBFindKl);
    f.typeAndChoose(QStringLiteral("петров"), row);
    // FormHide is told which tab the search came from, and the choice lands in that tab's box.
    QCOMPARE(f.find->FormHide(paymentTab), FindChoice::Client);
    const ChoiceBox &chosen = paymentTab ? f.state.ComboMoney_klient : f.state.ComboKlients;
    const ChoiceBox &other = paymentTab ? f.state.ComboKlients : f.state.ComboMoney_klient;
    QCOMPARE(chosen.currentIndex(), row);
    QVERIFY(other.currentIndex() != row);
    // 17 and 18 are the numbers of the two Петров rows.
    if (!paymentTab)
        QCOMPARE(f.state.N_KLAll, QStringLiteral("%1").arg(17 + row));
}

void TestFindSession::nothingConfirmed() {
    FindFixture f;
    f.load();
    f.open(ControlNames::SBFindTov);
    f.tick();
    f.find->ListRezChange(1);
    QCOMPARE(f.find->FormHide(false), FindChoice::None); // closed without "ok"
    // Reopening replaces the first session.
    f.open(ControlNames::SBFindTov);
    f.tick();
    f.find->confirm();
    QCOMPARE(f.find->FormHide(false), FindChoice::None); // "ok" with no row chosen
    // Neither attempt selected a goods line.
    QCOMPARE(f.list().selectedRow(), -1);
    QVERIFY(!f.state.afterFFind);
}

void TestFindSession::zoomLimits_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<float>("stored");
    QTest::addColumn<bool>("grow");
    QTest::addColumn<int>("height");
    // Each step moves the height by one. 7 shrinks to 6 and stops; 149 grows to 150 and stops. A
    // stored 0 or -5 starts from 18, giving 21 or 15. 1e30 is first held to 150, so three steps
    // down give 147.
    QTest::newRow("goods at the floor") << ControlNames::SBFindTov << 7.f << false << 6;
    QTest::newRow("clients at the ceiling") << ControlNames::SBFindKl << 149.f << true << 150;
    QTest::newRow("from the font") << ControlNames::SBFindKl << 0.f << true << 18 + 3;
    QTest::newRow("a huge stored height") << ControlNames::SBFindTov << 1e30f << false << 147;
    QTest::newRow("a negative stored height") << ControlNames::SBFindTov << -5.f << false << 18 - 3;
}

// Three steps each way from the stored height, which settings store per kind.
void TestFindSession::zoomLimits() {
    QFETCH(QString, button);
    QFETCH(float, stored);
    QFETCH(bool, grow);
    QFETCH(int, height);
    FindFixture f;
    f.load();
    const bool goods = button == ControlNames::SBFindTov;
    (goods ? f.state.ListFindTovRowHeight : f.state.ListFindKlRowHeight) = stored;
    f.open(button);
    f.tick();
    for (int i = 0; i < 3; ++i)
        f.find->ListBoxZoomFont(grow);
    // The font size is the row height minus two, and the edit's font is 1.3 times the height.
    QCOMPARE(f.find->results().rowHeight(), height);
    QCOMPARE(f.find->results().fontSize(), double(height - 2));
    // The last height is stored back for that kind only.
    QCOMPARE(goods ? f.state.ListFindTovRowHeight : f.state.ListFindKlRowHeight, float(height));
    QCOMPARE(goods ? f.state.ListFindKlRowHeight : f.state.ListFindTovRowHeight, 0.f);
    QCOMPARE(f.find->editFontSize(), 1.3 * height);
}

// A row gives the list the name and the price apart, each cut for the screen, however long the
// entry; a client's row is its name, whatever it holds.
void TestFindSession::resultRows_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("priced");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("price");
    const QString huge(10'000'000, QChar(0x0416)); // "Ж"
    // The expected cut: 299 characters and an ellipsis, 300 in all.
    const QString cut = QString(299, QChar(0x0416)) + QChar(0x2026);
    QTest::newRow("goods") << "Вода ц.:25,50" << true << "Вода"
                           << "25,50";
    QTest::newRow("no price") << "Вода ц.:" << true << "Вода" << QString();
    // The price is taken after the last " ц.:", so an earlier one stays in the name.
    QTest::newRow("mark in the name") << "Сок ц.:1 ц.:12,50" << true << "Сок ц.:1"
                                      << "12,50";
    QTest::newRow("name of 10 MB") << huge + " ц.:12,50" << true << cut << "12,50";
    QTest::newRow("price of 10 MB") << "Вода ц.:" + huge << true << "Вода" << cut;
    // An unpriced entry is shown whole, mark and all.
    QTest::newRow("client") << "ИП ц.:5" << false << "ИП ц.:5" << QString();
    QTest::newRow("client of 10 MB") << huge << false << cut << QString();
}

void TestFindSession::resultRows() {
    QFETCH(QString, entry);
    QFETCH(bool, priced);
    QFETCH(QString, name);
    QFETCH(QString, price);
    FindResultsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The tested entry goes second, so row 0 has to map to entry 1, not 0.
    model.setEntries({QStringLiteral("Квас ц.:10"), entry}, {}, priced);
    // Only entry 1 is found, which makes it row 0.
    model.setFound({1});
    QCOMPARE(model.index(0).data().toString(), name);
    QCOMPARE(model.index(0).data(FindResultsModel::PriceRole).toString(), price);
    // EntryRole gives the row's index into the entries, 1 here.
    QCOMPARE(model.index(0).data(FindResultsModel::EntryRole).toInt(), 1);
}

QTEST_GUILESS_MAIN(TestFindSession)
#include "test_find_session.moc"
