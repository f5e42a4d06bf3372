// The goods rows as the list shows them: texts, colours, heights, and the model's contract.
#include "app_state.h"
#include "goods_list_model.h"
#include "goods_row_look.h"
#include "quantity_info.h"

#include <QAbstractItemModelTester>
#include <QTest>

namespace {
// Opaque colours the detail look is compared with; QCOMPARE on QColor needs the exact value, so a
// shade off by one unit fails.
const QColor Green = QColor::fromRgba(0xFF006400);
const QColor Red = QColor::fromRgba(0xFFFF0000);
const QColor Black = QColor::fromRgba(0xFF000000);

// Builds a GoodsRow the way the list holds one: OstStroka comes from ostStroka with no goods line,
// zaiav_st starts equal to zaiav, and text comes from goodsRowText with false as the hide-units
// flag, the same argument unitsCanBeHidden fills from the settings.
GoodsRow row(const QString &name, const QString &edinic, const QString &ost, const QString &cena,
             const QString &zaiav) {
    GoodsRow r;
    r.name = name;
    r.edinic = edinic;
    r.ost = ost;
    // With an empty goods line there is no reserve entry to read, and the detail tests expect the
    // result to be ost unchanged, as in " ост: 10" for ost "10".
    r.OstStroka = ostStroka(ost, edinic, QString(), 3);
    r.cena = cena;
    r.zaiav = zaiav;
    // The keypad tests check that key presses keep zaiav and zaiav_st equal, so the helper starts
    // them equal too.
    r.zaiav_st = zaiav;
    r.text = goodsRowText(name, edinic, false);
    return r;
}
} // namespace

// Data-driven Qt Test cases: each X_data slot fills a table by column name, and the matching X
// slot runs once per table row, reading the columns back with QFETCH.
class TestGoodsRows : public QObject {
    Q_OBJECT
private slots:
    void detailText_data();
    void detailText();
    void detailLook_data();
    void detailLook();
    void stockAsShown_data();
    void stockAsShown();
    void nameColour_data();
    void nameColour();
    void unitsCanBeHidden_data();
    void unitsCanBeHidden();
    void quantityWindowLines_data();
    void quantityWindowLines();
    void modelPassesTester();
    void namedValues();
};

// The detail text is " ост: " and OstStroka, a CRLF, " цена: " and cena, then, only for a
// non-empty zaiav, a CRLF and "к: zaiav X cena = sum". For example 3 X 25,50 gives 76,50. The gap
// after "=" is two spaces for every sum under a thousand here but one before "2 000,00".
void TestGoodsRows::detailText_data() {
    QTest::addColumn<QString>("edinic");
    QTest::addColumn<QString>("ost");
    QTest::addColumn<QString>("cena");
    QTest::addColumn<QString>("zaiav");
    QTest::addColumn<QString>("detail");
    // With zaiav empty the "к:" line and its CRLF are left out, so the text ends right after the
    // price.
    QTest::newRow("no quantity") << "шт"
                                 << "10"
                                 << "25,50"
                                 << ""
                                 << " ост: 10\r\n цена: 25,50";
    QTest::newRow("quantity") << "шт"
                              << "10"
                              << "25,50"
                              << "3"
                              << " ост: 10\r\n цена: 25,50\r\nк: 3 X 25,50 =  76,50";
    // The quantity keeps its three decimals as typed, while the sum 0,125 × 60 comes out with two:
    // 7,50.
    QTest::newRow("weight") << "КГ"
                            << "2,5"
                            << "60,00"
                            << "0,125"
                            << " ост: 2,5\r\n цена: 60,00\r\nк: 0,125 X 60,00 =  7,50";
    // The unit's case changes nothing in the expected layout: "кг" gives the same lines as "КГ".
    QTest::newRow("weight, lower case unit") << "кг"
                                             << "2,5"
                                             << "60,00"
                                             << "1"
                                             << " ост: 2,5\r\n цена: 60,00\r\nк: 1 X 60,00 =  60,00";
    // "0" is not empty, so the line still appears with sum 0,00; only an empty zaiav removes it.
    QTest::newRow("zero is a quantity") << "шт"
                                        << "10"
                                        << "25,50"
                                        << "0"
                                        << " ост: 10\r\n цена: 25,50\r\nк: 0 X 25,50 =  0,00";
    // A fraction typed for piece goods is not rounded away from its sum.
    QTest::newRow("fraction of piece goods") << "шт"
                                             << "10"
                                             << "10,00"
                                             << "1,5"
                                             << " ост: 10\r\n цена: 10,00\r\nк: 1,5 X 10,00 =  15,00";
    // 1000 × 2,00 gives a sum with its thousands split by a space, "2 000,00", and only one space
    // after "=".
    QTest::newRow("thousands") << "шт"
                               << "5000"
                               << "2,00"
                               << "1000"
                               << " ост: 5000\r\n цена: 2,00\r\nк: 1000 X 2,00 = 2 000,00";
}

void TestGoodsRows::detailText() {
    QFETCH(QString, edinic);
    QFETCH(QString, ost);
    QFETCH(QString, cena);
    QFETCH(QString, zaiav);
    QFETCH(QString, detail);
    // The same ost and edinic go into ostStroka and then goodsDetailText, so the " ост: " part
    // here shows ost as given; 3 is passed to both calls.
    QCOMPARE(goodsDetailText(ostStroka(ost, edinic, QString(), 3), cena, zaiav, edinic, 3), detail);
}

// An empty zaiav expects black, not bold, height 30; any non-empty zaiav, "0" included, expects
// bold and height 46, green unless zaiav is greater than ost, and red then. The single row with
// savedHeight 70 expects 70 in place of 46.
void TestGoodsRows::detailLook_data() {
    QTest::addColumn<QString>("ost");
    QTest::addColumn<QString>("zaiav");
    QTest::addColumn<int>("savedHeight");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("height");
    QTest::newRow("nothing typed") << "10"
                                   << "" << 0 << Black << false << 30;
    QTest::newRow("within stock") << "10"
                                  << "3" << 0 << Green << true << 46;
    // Ordering exactly ost, 10 of 10, stays green; only 12 of 10 turns red.
    QTest::newRow("all the stock") << "10"
                                   << "10" << 0 << Green << true << 46;
    QTest::newRow("beyond stock") << "10"
                                  << "12" << 0 << Red << true << 46;
    QTest::newRow("zero ordered") << "10"
                                  << "0" << 0 << Green << true << 46;
    // With ost empty there is nothing for 12 to exceed, so the look stays green.
    QTest::newRow("unknown stock") << ""
                                   << "12" << 0 << Green << true << 46;
    QTest::newRow("saved row height") << "10"
                                      << "3" << 70 << Green << true << 70;
}

void TestGoodsRows::detailLook() {
    QFETCH(QString, ost);
    QFETCH(QString, zaiav);
    QFETCH(int, savedHeight);
    QFETCH(QColor, color);
    QFETCH(bool, bold);
    QFETCH(int, height);
    // The heights 30 and 46 in the table hold for the font size cLISTTOVDETAILFONTSIZE passed
    // here.
    const DetailLook look = goodsDetailLook(ost, zaiav, cLISTTOVDETAILFONTSIZE, savedHeight);
    QCOMPARE(look.color, color);
    QCOMPARE(look.bold, bold);
    QCOMPARE(look.height, height);
}

// goodsLine is ';'-separated in the order name, edinic, ost, cena, code, then optional "key:value"
// entries; ost and edinic are also passed apart from the line.
void TestGoodsRows::stockAsShown_data() {
    QTest::addColumn<QString>("ost");
    QTest::addColumn<QString>("edinic");
    QTest::addColumn<QString>("goodsLine");
    QTest::addColumn<QString>("shown");
    QTest::newRow("pieces") << "10"
                            << "шт"
                            << "Вода;шт;10;25,5;ABC0000001"
                            << "10";
    QTest::newRow("weight") << "2,5"
                            << "КГ"
                            << "Сахар;КГ;2,5;60;ABC0000005"
                            << "2,5";
    // As the last field, a reserve of 4 on ost 10 shows "(6) 4 Р  10": the difference 10 − 4 in
    // brackets, the reserve, " Р ", then ost after two spaces.
    QTest::newRow("reserve at the end") << "10"
                                        << "шт"
                                        << "Соль;шт;10;15;ABC0000007;Остаток\\Резерв:4"
                                        << "(6) 4 Р  10";
    // The same reserve entry followed by another field is not read, and ost shows plain.
    QTest::newRow("reserve not at the end") << "10"
                                            << "шт"
                                            << "Соль;шт;10;15;ABC0000007;Остаток\\Резерв:4;Акция:да"
                                            << "10";
    // A reserve of 0 adds nothing: ost shows plain.
    QTest::newRow("reserve of zero") << "10"
                                     << "шт"
                                     << "Соль;шт;10;15;ABC0000007;Остаток\\Резерв:0"
                                     << "10";
    // The difference may go negative and keep its decimals: 2 − 2,5 shows as "(-0,5)".
    QTest::newRow("reserve above stock") << "2"
                                         << "шт"
                                         << "Соль;шт;2;15;ABC0000007;Остаток\\Резерв:2,5"
                                         << "(-0,5) 2,5 Р  2";
}

void TestGoodsRows::stockAsShown() {
    QFETCH(QString, ost);
    QFETCH(QString, edinic);
    QFETCH(QString, goodsLine);
    QFETCH(QString, shown);
    QCOMPARE(ostStroka(ost, edinic, goodsLine, 3), shown);
}

// An invalid QColor() means no colour is set. A favourite code expects 0xFFFF9900, an "Акция:да"
// entry 0xFF3333CC, both at once 0xFF333399.
void TestGoodsRows::nameColour_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("goodsLine");
    QTest::addColumn<QColor>("color");
    QTest::newRow("plain") << "ABC0000009"
                           << "Морс;шт;0;10;ABC0000009" << QColor();
    QTest::newRow("favourite") << "ABC0000001"
                               << "Вода;шт;10;25,5;ABC0000001" << QColor::fromRgba(0xFFFF9900);
    QTest::newRow("promotion") << "ABC0000009"
                               << "Морс;шт;0;10;ABC0000009;Акция:да" << QColor::fromRgba(0xFF3333CC);
    QTest::newRow("favourite on promotion")
        << "ABC0000002"
        << "Сок;шт;5;12,5;ABC0000002;Акция:да" << QColor::fromRgba(0xFF333399);
    // A goods file read as UTF-8 holds the mark in its own encoding.
    QTest::newRow("promotion, UTF-8 file")
        << "ABC0000009"
        << "Морс ✓;шт;0;10;ABC0000009;Акция:да" << QColor::fromRgba(0xFF3333CC);
    // An empty code in both the call and the goods line's code field gets no colour.
    QTest::newRow("no code") << ""
                             << "Хлеб;шт;1;1;" << QColor();
    // Favourites are whole entries: the tail of another code is not one.
    QTest::newRow("tail of a favourite") << "0000001"
                                         << "Хлеб;шт;1;1;0000001" << QColor();
    // ABC0000003 is the entry after the last comma of the favourites text, and it is expected to
    // get no colour.
    QTest::newRow("after the last comma") << "ABC0000003"
                                          << "Хлеб;шт;1;1;ABC0000003" << QColor();
    // Favourite entries are matched whole, between commas: "B,C" spans the two entries B and C and
    // counts, and B alone counts as well.
    QTest::newRow("a code holding a comma") << "B,C"
                                            << "Хлеб;шт;1;1;B,C" << QColor::fromRgba(0xFFFF9900);
    QTest::newRow("half of such a code") << "B"
                                         << "Хлеб;шт;1;1;B" << QColor::fromRgba(0xFFFF9900);
}

void TestGoodsRows::nameColour() {
    QFETCH(QString, code);
    QFETCH(QString, goodsLine);
    QFETCH(QColor, color);
    AppState state;
    // One favourites text serves every row; its order matters for the "after the last comma" case.
    const FavouriteCodes favourites(QStringLiteral("ABC0000001,ABC0000002,B,C,ABC0000003"));
    // The table's first line is a group heading, so the goods line under test sits at index 1,
    // which is the index passed to goodsNameColor.
    const LineTable goods(QStringList{QStringLiteral("@Группа"), goodsLine});
    QCOMPARE(goodsNameColor(code, favourites, goods, 1, state), color);
}

// A null setting expects the unit shown as "Вода (шт)"; "да" in any case and with blanks around it
// hides the unit, and "Нет" shows it.
void TestGoodsRows::unitsCanBeHidden_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("text");
    QTest::newRow("not set") << QString() << "Вода (шт)";
    QTest::newRow("да") << "да"
                        << "Вода";
    QTest::newRow("ДА with blanks") << "  ДА "
                                    << "Вода";
    QTest::newRow("нет") << "Нет"
                         << "Вода (шт)";
}

void TestGoodsRows::unitsCanBeHidden() {
    QFETCH(QString, setting);
    QFETCH(QString, text);
    AppState state;
    // Only a non-null setting writes the [Главные] section, with CRLF line ends, into
    // TextNastrIni; a null one leaves the settings text as built, to test the default.
    if (!setting.isNull())
        state.TextNastrIni =
            QStringLiteral("[Главные]\r\nНе отображать ед.изм. товара=") + setting + QStringLiteral("\r\n");
    QCOMPARE(
        goodsRowText(QStringLiteral("Вода"), QStringLiteral("шт"), RowLookSettings::from(state).hideUnits),
        text);
}

// cenaSumma is "cena р.  X  zaiav (unit) =    sum р.", and ostOst is "Остаток: ost  /  ost −
// zaiav", e.g. 10 − 3 = 7. ostColor is green 0xFF008000, a different green from the list's detail
// look, while the remainder is positive, black at 0 and red below 0.
void TestGoodsRows::quantityWindowLines_data() {
    QTest::addColumn<QString>("ost");
    QTest::addColumn<QString>("zaiav");
    QTest::addColumn<QString>("cenaSumma");
    QTest::addColumn<QString>("ostOst");
    QTest::addColumn<QColor>("ostColor");
    QTest::newRow("stock left") << "10"
                                << "3"
                                << "10,50р.  X  3 (шт) =    31,50р."
                                << "Остаток: 10  /  7" << QColor::fromRgba(0xFF008000);
    QTest::newRow("all the stock") << "3"
                                   << "3"
                                   << "10,50р.  X  3 (шт) =    31,50р."
                                   << "Остаток: 3  /  0" << QColor::fromRgba(0xFF000000);
    QTest::newRow("short") << "2"
                           << "3"
                           << "10,50р.  X  3 (шт) =    31,50р."
                           << "Остаток: 2  /  -1" << QColor::fromRgba(0xFFFF0000);
    // An empty zaiav leaves a blank between the "X" and "(шт)", counts as 0 for the sum 0,00, and
    // leaves the remainder equal to ost.
    QTest::newRow("nothing typed") << "2"
                                   << ""
                                   << "10,50р.  X   (шт) =    0,00р."
                                   << "Остаток: 2  /  2" << QColor::fromRgba(0xFF008000);
    // Subtracting 3 from this ost is expected to give -922337203685477,5808 rather than ost − 3,
    // and the colour is still red.
    QTest::newRow("stock at the bottom of the range")
        << "-922337203685477"
        << "3"
        << "10,50р.  X  3 (шт) =    31,50р."
        << "Остаток: -922337203685477  /  -922337203685477,5808" << QColor::fromRgba(0xFFFF0000);
}

void TestGoodsRows::quantityWindowLines() {
    QFETCH(QString, ost);
    QFETCH(QString, zaiav);
    QFETCH(QString, cenaSumma);
    QFETCH(QString, ostOst);
    QFETCH(QColor, ostColor);
    // cena is fixed at 10,50 for every row, so each sum is 10,50 × zaiav, e.g. 31,50 for 3.
    GoodsRow r = row(QStringLiteral("Вода"), QStringLiteral("шт"), ost, QStringLiteral("10,50"), zaiav);
    // A colour unlike any the window derives itself, so the check on tovarColor shows it is taken
    // from the row.
    r.nameColor = QColor::fromRgba(0xFFFF9900);
    const QuantityInfo info = quantityInfo(r);
    QCOMPARE(info.tovar, QStringLiteral("Вода (шт)"));
    QCOMPARE(info.tovarColor, r.nameColor);
    QCOMPARE(info.kolNew, zaiav);
    QCOMPARE(info.cenaSumma, cenaSumma);
    QCOMPARE(info.ostOst, ostOst);
    QCOMPARE(info.ostColor, ostColor);
}

void TestGoodsRows::modelPassesTester() {
    GoodsListModel model;
    // In QtTest mode QAbstractItemModelTester turns any break of the item-model contract, seen
    // during each change below, into a failure of this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVector<GoodsRow> rows;
    for (int i = 0; i < 50; ++i)
        rows << row(QStringLiteral("Товар %1").arg(i), QStringLiteral("шт"), QStringLiteral("10"),
                    QStringLiteral("1,00"), QString());
    // 50 rows go in through setRows and one more through append, so the later row indexes 1 to 7
    // are all valid.
    model.setRows(rows);
    model.append(row(QStringLiteral("Ещё"), QStringLiteral("шт"), QStringLiteral("1"), QStringLiteral("2,00"),
                     QStringLiteral("1")));
    model.setZaiav(3, QStringLiteral("4"), QStringLiteral("4"), true);
    // The second entry carries null strings, so restoring empty values is exercised along with
    // real ones.
    model.restoreZaiav({{1, QStringLiteral("2"), QStringLiteral("3,5")}, {7, QString(), QString()}});
    QVERIFY(model.setData(model.index(5), QStringLiteral("7"), GoodsListModel::OstRole));
    QVERIFY(model.setData(model.index(2), QStringLiteral("4,25"), GoodsListModel::CenaRole));
    // DetailRole is expected to be read-only through setData, which returns false.
    QVERIFY(!model.setData(model.index(5), QStringLiteral("x"), GoodsListModel::DetailRole));
    // clearEditFlags and clear both run under the tester, and clear must end with no rows.
    model.clearEditFlags();
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

void TestGoodsRows::namedValues() {
    GoodsListModel model;
    model.append(row(QStringLiteral("Вода"), QStringLiteral("шт"), QStringLiteral("10"),
                     QStringLiteral("25,50"), QString()));
    // names.key(key, -1) returns -1 for an absent name, so each QVERIFY2 fails with that name as
    // its message.
    const QHash<int, QByteArray> names = model.roleNames();
    for (const char *key :
         {"name", "edinic", "ost", "OstStroka", "cena", "shifr_r", "zaiav", "zaiav_st", "edit"})
        QVERIFY2(names.key(key, -1) >= 0, key);
    QVERIFY(model.setValue(0, QStringLiteral("zaiav"), QStringLiteral("2")));
    QCOMPARE(model.value(0, QStringLiteral("zaiav")), QStringLiteral("2"));
    // The value set by its name reads back the same through data() with the role number roleNames
    // maps "zaiav" to.
    QCOMPARE(model.data(model.index(0), names.key("zaiav")).toString(), QStringLiteral("2"));
    QCOMPARE(model.value(0, QStringLiteral("name")), QStringLiteral("Вода"));
    // Row 1 does not exist in a one-row model; value is expected to give an empty string instead
    // of failing.
    QCOMPARE(model.value(1, QStringLiteral("name")), QString());
    // An unknown name is refused with false rather than added.
    QVERIFY(!model.setValue(0, QStringLiteral("unknown"), QStringLiteral("x")));
}

// Runs on a QCoreApplication with no GUI, which is enough for models and colours.
QTEST_GUILESS_MAIN(TestGoodsRows)
#include "test_goods_rows.moc"
