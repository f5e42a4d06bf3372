// The order lines behind the goods list: saving and restoring quantities across groups, the total,
// the basket, the start, cancellation and reset of an order, and the local stock update.
#include "clock.h"
#include "control_names.h"
#include "order_fixture.h"

#include <QDir>

namespace {
// The fixed moment the clock returns in every test of this class; firstQuantityStartsOrder expects
// it back as the start time "20.12.2024 14:30:05".
const QDateTime Now(QDate(2024, 12, 20), QTime(14, 30, 5));

// Figures no real order reaches: prices that times 999 leave the range of Money, a discount, and a
// stock at the very bottom of the range with a reserve as large as the prices.
QStringList fortuneGoods() {
    // Fields run name;unit;stock;price;code, then named fields, as stockUpdate shows by lowering
    // the third one. Яхта 999 × 900000000000000 is about 9 × 10^17, far beyond 922337203685477,
    // the whole part of the bound of Money that stockUpdateBeyondRange reads back. The discount
    // row Скидка has a negative price of −10.
    return {
        QStringLiteral("@Флот"),
        QStringLiteral("Яхта;шт;5;900000000000000;ABC0000001;Цены\\Реализация:900000000000000"),
        QStringLiteral(
            "Лайнер;шт;-922337203685477;900000000000000;ABC0000002;Цены\\Реализация:900000000000000;"
            "Остаток\\Резерв:900000000000000"),
        QStringLiteral("Скидка;шт;5;-10;ABC0000003;Цены\\Реализация:-10"),
    };
}
} // namespace

class TestOrderLines : public QObject {
    Q_OBJECT
private slots:
    // Fixes the clock for every test here before any fixture reads it; cleanupTestCase clears it
    // again with an empty function.
    void initTestCase() {
        setClockForTests([] { return Now; });
    }
    void cleanupTestCase() { setClockForTests({}); }

    void groupShowsItsStockedGoods_data();
    void groupShowsItsStockedGoods();
    void quantitiesSurviveGroupChange();
    void totalOfSeveralLines();
    void restorePastLineWithoutPrice();
    void emptyOrder_data();
    void emptyOrder();
    void firstQuantityStartsOrder();
    void cancelAsksFirst_data();
    void cancelAsksFirst();
    void basketShowsEveryOrderedItem();
    void sameGroupIsNotRebuilt();
    void blockedClientLocksOrderScreen();
    void stockUpdate();
    void stockUpdateThatCannotWrite();
    void totalBeyondRange_data();
    void totalBeyondRange();
    void stockUpdateBeyondRange();
};

// With OstControlZagr off, Морс is left out of Напитки. With it on, Морс appears in file order
// between Сок and Квас.
void TestOrderLines::groupShowsItsStockedGoods_data() {
    QTest::addColumn<bool>("zeroStockToo");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("stocked only") << false << QStringList{"Вода", "Сок", "Квас"};
    QTest::newRow("with zero stock") << true << QStringList{"Вода", "Сок", "Морс", "Квас"};
}

void TestOrderLines::groupShowsItsStockedGoods() {
    QFETCH(bool, zeroStockToo);
    QFETCH(QStringList, names);
    OrderFixture f;
    // Set before load, because load builds the first group's list, and that list depends on the
    // flag.
    f.state.OstControlZagr = zeroStockToo;
    f.load();
    QStringList shown;
    for (int i = 0; i < f.list().count(); ++i)
        shown << f.list().row(i).name;
    QCOMPARE(shown, names);
    // The list shown after load is the first group, Напитки.
    QCOMPARE(f.state.CurrLoadGroup, QStringLiteral("Напитки"));
    const GoodsRow &water = f.list().row(0);
    QCOMPARE(water.text, QStringLiteral("Вода (шт)"));
    QCOMPARE(water.cena, QStringLiteral("25,50"));
    QCOMPARE(water.shifr_r, QStringLiteral("ABC0000001"));
    // Stock 10 and the price with two decimals, "25,50", separated by CR LF.
    QCOMPARE(water.detail, QStringLiteral(" ост: 10\r\n цена: 25,50"));
    QCOMPARE(water.height, cLISTTOVROWHEIGHT);
    // The first row's name is orange, the second dark blue, and the last row has no name color at
    // all (an invalid QColor).
    QCOMPARE(water.nameColor, QColor::fromRgba(0xFFFF9900));
    QCOMPARE(f.list().row(1).nameColor, QColor::fromRgba(0xFF333399));
    QVERIFY(!f.list().row(names.size() - 1).nameColor.isValid());
}

void TestOrderLines::quantitiesSurviveGroupChange() {
    OrderFixture f;
    f.load();
    // f.type enters keys into the named row. chooseGroup(1) then loads Бакалея and saves Напитки's
    // rows into ar_rez, where Вода is entry 1.
    f.type(QStringLiteral("Вода"), QStringLiteral("2"));
    f.chooseGroup(1);
    QCOMPARE(f.state.CurrLoadGroup, QStringLiteral("Бакалея"));
    QCOMPARE(f.state.ar_rez.at(1).quantity, QStringLiteral("2"));
    QCOMPARE(f.state.ar_rez.at(1).name, QStringLiteral("Вода"));
    f.type(QStringLiteral("Сахар"), QStringLiteral("1,5"));
    f.chooseGroup(0);
    // Coming back restores the saved text both into zaiav and into the row's zaiav_st. Сок, never
    // typed, stays empty.
    QCOMPARE(f.zaiav(QStringLiteral("Вода")), QStringLiteral("2"));
    QCOMPARE(f.list().row(f.rowOf(QStringLiteral("Вода"))).zaiav_st, QStringLiteral("2"));
    QCOMPARE(f.zaiav(QStringLiteral("Сок")), QString());
    // Restoring chooses no row: keys typed now would change a row the agent has not chosen.
    QCOMPARE(f.list().selectedRow(), -1);
    // The label names the group whose rows were just saved, Бакалея, which was left.
    QCOMPARE(f.state.view.text(ControlNames::labelFullName), QStringLiteral("сохраненo группа: Бакалея"));
    f.chooseGroup(1);
    QCOMPARE(f.zaiav(QStringLiteral("Сахар")), QStringLiteral("1,5"));
    f.order.lines.ButtonSummaInfoClick();
    // Both groups count, so the total sums ar_rez and not only the rows on screen. Вода's 2 ×
    // 25,50 = 51,00 leaves 90,00 for 1,5 Сахар, 141 in all.
    QCOMPARE(f.state.SummaZaiavka, StrToMoney(QStringLiteral("141")));
}

void TestOrderLines::totalOfSeveralLines() {
    OrderFixture f;
    f.load();
    f.type(QStringLiteral("Сок"), QStringLiteral("3"));
    f.type(QStringLiteral("Квас"), QStringLiteral("1,5"));
    f.order.lines.ButtonSummaInfoClick();
    // Сок 3 and Квас 1,5 make 52,50, printed after four spaces. After the click the Сок row's
    // edited flag is false.
    QCOMPARE(f.state.view.text(ControlNames::labelFullName),
             QStringLiteral("Сумма текущей заявки:    52,50"));
    QCOMPARE(f.list().row(f.rowOf(QStringLiteral("Сок"))).edited, false);
}

void TestOrderLines::restorePastLineWithoutPrice() {
    OrderFixture f;
    f.load();
    f.chooseGroup(1);
    f.type(QStringLiteral("Сахар"), QStringLiteral("1"));
    f.type(QStringLiteral("Соль"), QStringLiteral("4"));
    f.chooseGroup(0);
    // Leaving Бакалея saved Соль into ar_rez entry 8.
    QCOMPARE(f.state.ar_rez.at(8).quantity, QStringLiteral("4"));
    f.chooseGroup(1);
    QCOMPARE(f.zaiav(QStringLiteral("Сахар")), QStringLiteral("1"));
    // Соль follows Чай, whose price is missing from the file; what it orders shows all the same.
    QCOMPARE(f.zaiav(QStringLiteral("Соль")), QStringLiteral("4"));
    QVERIFY(!f.order.lines.IsEmptyAr_rez());
}

void TestOrderLines::emptyOrder_data() {
    // "zero still orders": IsEmptyAr_rez goes by whether a quantity text is there, not by its
    // value, so "0" counts. In the one-line file, the same "2" in entry 0 leaves the order empty.
    QTest::addColumn<QStringList>("goods");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("empty");
    const QStringList goods = demoGoods();
    QTest::newRow("nothing ordered") << goods << QString() << true;
    QTest::newRow("a quantity") << goods << "2" << false;
    QTest::newRow("zero still orders") << goods << "0" << false;
    QTest::newRow("one-line file") << QStringList{goods.at(1)} << "2" << true;
}

void TestOrderLines::emptyOrder() {
    QFETCH(QStringList, goods);
    QFETCH(QString, quantity);
    QFETCH(bool, empty);
    OrderFixture f;
    f.load(goods);
    // Writes entry 0 straight into ar_rez, past the list, so only IsEmptyAr_rez is under test.
    f.state.ar_rez[0].quantity = quantity;
    QCOMPARE(f.order.lines.IsEmptyAr_rez(), empty);
}

void TestOrderLines::firstQuantityStartsOrder() {
    OrderFixture f;
    f.load();
    // A mark in the third cell of the second group's index. The loop at the end finds every
    // group's third cell empty, so starting the order clears it.
    f.state.ar_tovartIndex[1][2] = QStringLiteral("Load!");
    QVERIFY(f.state.zTimeStart.isEmpty());
    QVERIFY(!f.state.view.isEnabled(ControlNames::ButtonSummaInfo));
    f.type(QStringLiteral("Вода"), QStringLiteral("0"));
    // A zero is enough to start the order.
    QVERIFY2(f.state.comboKlient_Enabled, "a typed key starts the order, even a zero");
    QCOMPARE(f.state.zTimeStart, QStringLiteral("20.12.2024 14:30:05"));
    // Once started, the client cannot change: ComboKlients is disabled, SBFindKl is hidden and the
    // current client's entry turns green.
    QVERIFY(!f.state.view.isEnabled(ControlNames::ComboKlients));
    QVERIFY(!f.state.view.isVisible(ControlNames::SBFindKl));
    QCOMPARE(f.state.ComboKlients.model()->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(),
             QColor::fromRgba(0xFF008000));
    using namespace ControlNames;
    for (const QString &button : {ButtonSummaInfo, ButtonViewDoc, ButtonCancelZaia, ButtOK})
        QVERIFY2(f.state.view.isEnabled(button), qPrintable(button));
    for (const Row4 &group : f.state.ar_tovartIndex)
        QVERIFY(group[2].isEmpty());
}

void TestOrderLines::cancelAsksFirst_data() {
    QTest::addColumn<int>("answer");
    // The reply the recorder gives to the cancel question.
    QTest::newRow("no") << ResultNo;
    QTest::newRow("yes") << ResultYes;
}

void TestOrderLines::cancelAsksFirst() {
    QFETCH(int, answer);
    OrderFixture f;
    f.load();
    f.order.session.ButtonCancelZaiaClick();
    // Before the first quantity, cancelling asks nothing.
    QVERIFY2(f.feedback.questions.isEmpty(), "nothing to cancel before the first quantity");

    f.type(QStringLiteral("Вода"), QStringLiteral("2"));
    f.chooseGroup(1);
    f.type(QStringLiteral("Сахар"), QStringLiteral("1"));
    // answerNext queues the reply for the next question, so it has to come before the click.
    f.feedback.answerNext(answer);
    f.order.session.ButtonCancelZaiaClick();
    QCOMPARE(f.feedback.questions.size(), 1);
    QCOMPARE(f.feedback.questions.at(0).text, QStringLiteral("Вы действительно хотите отменить заявку?"));
    QCOMPARE(f.feedback.questions.at(0).kind, QuestionKind::Warning);
    QCOMPARE(f.feedback.questions.at(0).defaultResult, ResultYes);
    // With No, both the shown group (Сахар) and the saved one (Вода in ar_rez entry 1) keep their
    // quantities, and the order stays started.
    if (answer == ResultNo) {
        QCOMPARE(f.zaiav(QStringLiteral("Сахар")), QStringLiteral("1"));
        QCOMPARE(f.state.ar_rez.at(1).quantity, QStringLiteral("2"));
        QVERIFY(f.state.comboKlient_Enabled);
        return;
    }
    // With Yes, ar_rez is emptied, the start time is cleared, no row is selected and the client is
    // selectable again in black. The list stays on Бакалея, with Сахар cleared, and Напитки is
    // cleared too.
    QVERIFY(f.order.lines.IsEmptyAr_rez());
    QVERIFY(!f.state.comboKlient_Enabled);
    QVERIFY(f.state.zTimeStart.isEmpty());
    QCOMPARE(f.list().selectedRow(), -1);
    QVERIFY(f.state.view.isEnabled(ControlNames::ComboKlients));
    QCOMPARE(f.state.ComboKlients.model()->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(),
             QColor::fromRgba(0xFF000000));
    QCOMPARE(f.state.CurrLoadGroup, QStringLiteral("Бакалея"));
    QCOMPARE(f.zaiav(QStringLiteral("Сахар")), QString());
    f.chooseGroup(0);
    QCOMPARE(f.zaiav(QStringLiteral("Вода")), QString());
}

void TestOrderLines::basketShowsEveryOrderedItem() {
    OrderFixture f;
    f.load();
    f.type(QStringLiteral("Вода"), QStringLiteral("2"));
    f.type(QStringLiteral("Квас"), QStringLiteral("0"));
    f.chooseGroup(1);
    f.type(QStringLiteral("Сахар"), QStringLiteral("0,5"));

    // SwitchAllSkladSwitch(true) shows the basket: ordered lines from all groups in one list. Квас
    // with "0" counts for IsEmptyAr_rez but is no basket row, hence 2.
    f.order.goods.SwitchAllSkladSwitch(true);
    QCOMPARE(f.list().count(), 2); // a zero line is no item of the basket
    QCOMPARE(f.zaiav(QStringLiteral("Вода")), QStringLiteral("2"));
    QCOMPARE(f.zaiav(QStringLiteral("Сахар")), QStringLiteral("0,5"));
    // In the basket, the detail adds the line's sum: 2 × 25,50 = 51,00.
    QCOMPARE(f.list().row(f.rowOf(QStringLiteral("Вода"))).detail,
             QStringLiteral(" ост: 10\r\n цена: 25,50\r\nк: 2 X 25,50 =  51,00"));
    QVERIFY(!f.state.view.isEnabled(ControlNames::ComboGrTov));
    QCOMPARE(f.state.view.text(ControlNames::InfoComboGroup), QStringLiteral("Все наименования"));
    // 51,00 for Вода plus Сахар 0,5 × 60,00 = 30,00 gives 81,00.
    QCOMPARE(f.state.view.text(ControlNames::labelFullName),
             QStringLiteral("Сумма текущей заявки:    81,00"));

    // Rows of several groups are saved in one pass.
    f.type(QStringLiteral("Вода"), QStringLiteral("5"));
    f.type(QStringLiteral("Сахар"), QStringLiteral("0"));
    // f.type appends keys to the text already there. "5" after "2" gives "25", and "0" after "0,5"
    // gives "0,50". UpdateAr_Rez(false) saves Вода (entry 1) and Сахар (entry 6) together, though
    // they belong to different groups.
    f.order.lines.UpdateAr_Rez(false);
    QCOMPARE(f.state.ar_rez.at(1).quantity, QStringLiteral("25"));
    QCOMPARE(f.state.ar_rez.at(6).quantity, QStringLiteral("0,50"));

    // Leaving the basket returns to the group last loaded, Бакалея, and shows Сахар's new text.
    f.order.goods.SwitchAllSkladSwitch(false);
    QVERIFY(f.state.view.isEnabled(ControlNames::ComboGrTov));
    QCOMPARE(f.state.view.text(ControlNames::InfoComboGroup), QStringLiteral("Группы"));
    QCOMPARE(f.state.CurrLoadGroup, QStringLiteral("Бакалея"));
    QCOMPARE(f.zaiav(QStringLiteral("Сахар")), QStringLiteral("0,50"));
}

void TestOrderLines::sameGroupIsNotRebuilt() {
    OrderFixture f;
    f.load();
    f.type(QStringLiteral("Вода"), QStringLiteral("2"));
    // Moves the combo off every group, so choosing group 0 again is a change of index from -1.
    f.state.ComboGrTov.setCurrentIndex(-1);
    f.chooseGroup(0);
    // Напитки is already the loaded group, so the list is not rebuilt. Вода's row keeps its edited
    // flag, and nothing is saved into ar_rez entry 1.
    QCOMPARE(f.list().row(f.rowOf(QStringLiteral("Вода"))).edited, true);
    QVERIFY(f.state.ar_rez.at(1).quantity.isEmpty());
}

void TestOrderLines::blockedClientLocksOrderScreen() {
    OrderFixture f;
    f.load();
    // Choosing the client at index 1 locks ListTov, ComboGrTov and PanelCalc and colors
    // LabelSelTov red. It selects no row and leaves ComboKlients usable to choose another client.
    f.state.ComboKlients.setCurrentIndex(1);
    ViewState &view = f.state.view;
    QVERIFY(view.isEnabled(ControlNames::ComboKlients));
    using namespace ControlNames;
    for (const QString &locked : {ListTov, ComboGrTov, PanelCalc})
        QVERIFY2(!view.isEnabled(locked), qPrintable(locked));
    QCOMPARE(view.textColor(ControlNames::LabelSelTov), QColor::fromRgba(0xFFFF0000));
    QCOMPARE(f.list().selectedRow(), -1);
    QCOMPARE(f.list().selectedRow(), -1);

    // Going back to client 0 unlocks all four controls and gives LabelSelTov a dark cyan.
    f.state.ComboKlients.setCurrentIndex(0);
    for (const QString &unlocked : {ComboKlients, ListTov, ComboGrTov, PanelCalc})
        QVERIFY2(view.isEnabled(unlocked), qPrintable(unlocked));
    QCOMPARE(view.textColor(ControlNames::LabelSelTov), QColor::fromRgba(0xFF008B8B));
}

void TestOrderLines::stockUpdate() {
    OrderFixture f;
    const QStringList goods{
        QStringLiteral("@Фрукты"),
        QStringLiteral("Яблоко;кг;10;80;ABC0000001;Цены\\Реализация:80"),
        QStringLiteral("Груша;шт;1;50;ABC0000002;Цены\\Реализация:50;Акция:да"),
        QStringLiteral("Слива;шт;7;40;ABC0000003;Цены\\Реализация:40"),
    };
    f.load(goods);
    f.type(QStringLiteral("Яблоко"), QStringLiteral("2,5"));
    f.type(QStringLiteral("Груша"), QStringLiteral("3"));
    // UpdateAr_Rez(true) first puts the typed rows into ar_rez, which RefreshOstTovarTFromAr_Rez
    // then subtracts from the stock.
    f.order.lines.UpdateAr_Rez(true);
    QVERIFY(f.order.session.RefreshOstTovarTFromAr_Rez());
    // Яблоко 10 − 2,5 = 7,5, and Груша 1 − 3 = −2: the stock may go below zero. Fields after the
    // price, such as Акция:да, are kept. Слива, not ordered, stays byte for byte.
    const QStringList expected{
        goods.at(0),
        QStringLiteral("Яблоко;кг;7,5;80;ABC0000001;Цены\\Реализация:80"),
        QStringLiteral("Груша;шт;-2;50;ABC0000002;Цены\\Реализация:50;Акция:да"),
        goods.at(3),
    };
    QStringList written;
    QVERIFY(readTextLines(f.goodsPath(), &written).ok());
    QCOMPARE(written, expected);
    // The file, ar_sprTov and ListFileTov end up with the same lines, CurrGroup is emptied, and
    // the list still shows the three goods.
    QCOMPARE(f.state.ar_sprTov, expected);
    QCOMPARE(f.state.ListFileTov, expected);
    QVERIFY(f.state.CurrGroup.isEmpty());
    QCOMPARE(f.list().count(), 3);
    QVERIFY(f.feedback.alerts.isEmpty());
}

void TestOrderLines::stockUpdateThatCannotWrite() {
    OrderFixture f;
    f.load();
    f.type(QStringLiteral("Вода"), QStringLiteral("2"));
    f.order.lines.UpdateAr_Rez(true);
    // Something else holds the goods file's name: the write fails and leaves it as it was.
    QVERIFY(QFile::remove(f.goodsPath()));
    // A directory now holds the file's name, so the new file cannot take its place.
    QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("spr_tov.txt")));
    QVERIFY(!f.order.session.RefreshOstTovarTFromAr_Rez());
    QCOMPARE(f.feedback.alerts.size(), 1);
    // The message names the file and the reason the system gave.
    QVERIFY(f.feedback.alerts.first().startsWith(QStringLiteral("Ошибка!\r\n\r\nОшибка при записи в файл! ") +
                                                 f.goodsPath() + QStringLiteral(": ")));
    // The directory remains, and only spr_kl.txt is in the folder, so no temporary file is left.
    QVERIFY(QFileInfo(f.goodsPath()).isDir());
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files).size(), 1); // spr_kl.txt only, no leftovers
    // In memory the stock is already lowered, 10 − 2 = 8, and CurrGroup keeps "Напитки" where a
    // successful update empties it.
    QVERIFY(f.state.ar_sprTov.at(1).startsWith(QStringLiteral("Вода;шт;8;")));
    QCOMPARE(f.state.CurrGroup, QStringLiteral("Напитки"));
}

void TestOrderLines::totalBeyondRange_data() {
    QTest::addColumn<QStringList>("typed"); // name, quantity, name, quantity ...
    QTest::newRow("two fortunes") << QStringList{"Яхта", "999", "Лайнер", "999"};
    // A later line must not bring a total beyond the range back to a figure.
    QTest::newRow("a fortune, then a discount") << QStringList{"Яхта", "999", "Скидка", "1"};
}

void TestOrderLines::totalBeyondRange() {
    QFETCH(QStringList, typed);
    OrderFixture f;
    f.load(fortuneGoods());
    for (int i = 0; i + 1 < typed.size(); i += 2)
        f.type(typed.at(i), typed.at(i + 1));
    f.order.lines.ButtonSummaInfoClick();
    // The total stops at MoneyMax and the label says the sum is too large. The basket's own total
    // shows the same message.
    QCOMPARE(f.state.SummaZaiavka, MoneyMax);
    QCOMPARE(f.state.view.text(ControlNames::labelFullName), QStringLiteral("Сумма заявки слишком велика!"));
    f.order.goods.SwitchAllSkladSwitch(true);
    QCOMPARE(f.state.view.text(ControlNames::labelFullName), QStringLiteral("Сумма заявки слишком велика!"));
}

void TestOrderLines::stockUpdateBeyondRange() {
    OrderFixture f;
    f.load(fortuneGoods());
    QCOMPARE(f.list().row(f.rowOf(QStringLiteral("Лайнер"))).OstStroka,
             QStringLiteral("(-922337203685477,5808) 900000000000000 Р  -922337203685477"));
    f.type(QStringLiteral("Яхта"), QStringLiteral("999"));
    f.type(QStringLiteral("Лайнер"), QStringLiteral("999"));
    // Ordering 999 of a stock that is already negative colors the detail as over stock.
    QCOMPARE(f.list().row(f.rowOf(QStringLiteral("Лайнер"))).detailColor, DetailOverStockColor);
    f.order.lines.UpdateAr_Rez(true);
    QVERIFY(f.order.session.RefreshOstTovarTFromAr_Rez());
    QStringList written;
    QVERIFY(readTextLines(f.goodsPath(), &written).ok());
    // Яхта 5 − 999 = −994.
    QVERIFY(written.at(1).startsWith(QStringLiteral("Яхта;шт;-994;")));
    // The stock stops at the bottom of the range, and reads back as it was written.
    QVERIFY(written.at(2).startsWith(QStringLiteral("Лайнер;шт;-922337203685477,5808;")));
    // StrToMoney reads the written text back as MoneyMin exactly, so a later load gets the same
    // figure.
    QCOMPARE(StrToMoney(written.at(2).section(QLatin1Char(';'), 2, 2)), MoneyMin);
}

QTEST_GUILESS_MAIN(TestOrderLines)
#include "test_order_lines.moc"
