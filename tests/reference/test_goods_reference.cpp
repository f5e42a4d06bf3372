/*
 * Drives the goods reference through its load, lookup, range and access calls and checks the
 * shared application state they fill. Each test builds a ReferenceFixture, writes a goods file
 * into it and loads it with TovarZagruzk first, because GetInfoTov and Opred_iTopGriEndGr read the
 * tables and the code index that the load builds. Results are read back from the fixture's state:
 * the raw lines, group names, group index rows, one order line per file line, and the group
 * chooser. The last test hooks the fixture's breathe callback to inspect the state while a reload
 * is still running.
 */
#include "control_names.h"
#include "reference_fixture.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {

const QStringList FourLines{
    "@Напитки",
    "Вода;шт;10;25,50;ABC0000001;Цены\\Реализация:25,50",
    "@Соки",
    "Сок;л;0;80;ABC0000002",
};

// Flattens a four-cell group index row into a list, so a failed QCOMPARE shows every cell.
QStringList row(const Row4 &r) {
    return {r[0], r[1], r[2], r[3]};
}

// Puts an order line's code, price text, quantity and name into one list, in that order, so a
// whole line is compared at once.
QStringList line(const OrderLine &l) {
    return {l.code, l.priceText(), l.quantity, l.name};
}

} // namespace

class TestGoodsReference : public QObject {
    Q_OBJECT

private slots:
    void fourLineFile();
    void groupNames_data();
    void groupNames();
    void emptyLineEndsTheGroups();
    void pricesAsSpelt_data();
    void pricesAsSpelt();
    void lookupByCode_data();
    void lookupByCode();
    void groupRanges_data();
    void groupRanges();
    void refusedLoadsChangeNothing_data();
    void refusedLoadsChangeNothing();
    void securIsGroup_data();
    void securIsGroup();
    void reloadWaitsWithTheOldTables();
};

void TestGoodsReference::fourLineFile() {
    ReferenceFixture f;
    // Checks during the load that the chooser's model keeps Qt's item model rules while rows are
    // reset and inserted.
    QAbstractItemModelTester tester(f.state.ComboGrTov.model());
    QList<int> selections;
    // Records each selection change, so the test can show that the load selects the first group
    // exactly once.
    connect(&f.state.ComboGrTov, &ChoiceBox::currentIndexChanged, this, [&](int i) { selections << i; });

    QVERIFY(f.refs.goods.TovarZagruzk(f.write("spr_tov.txt", FourLines)));

    const AppState &s = f.state;
    // Both raw copies hold the file exactly as written, group lines included.
    QCOMPARE(s.ar_sprTov, FourLines);
    QCOMPARE(s.ListFileTov, FourLines);
    QCOMPARE(s.ar_gr, (QStringList{"Напитки", "Соки"}));
    QCOMPARE(s.ar_tovartIndex.size(), 2);
    // There is one index row per group line: the name, the line's position in the file as text,
    // and two empty cells. The fourth cell is where Opred_iTopGriEndGr later caches a group's end
    // line.
    QCOMPARE(row(s.ar_tovartIndex[0]), (QStringList{"Напитки", "0", "", ""}));
    QCOMPARE(row(s.ar_tovartIndex[1]), (QStringList{"Соки", "2", "", ""}));
    // The order table has a row for every file line. Group lines stay blank, and goods get only
    // their code and price, with no quantity or name yet.
    QCOMPARE(s.ar_rez.size(), 4);
    QCOMPARE(line(s.ar_rez[0]), (QStringList{"", "", "", ""}));
    QCOMPARE(line(s.ar_rez[1]), (QStringList{"ABC0000001", "25,50", "", ""}));
    QCOMPARE(line(s.ar_rez[3]), (QStringList{"ABC0000002", "80", "", ""}));
    // 25,50 is held as a whole number of MoneyScale units: 25 units plus half a unit.
    QCOMPARE(s.ar_rez[1].price(), 25 * MoneyScale + MoneyScale / 2);
    QCOMPARE(s.ar_tovart, (QStringList{"", "", "", ""}));
    QCOMPARE(s.ComboGrTov.items(), s.ar_gr);
    QCOMPARE(selections, QList<int>{0});
    QCOMPARE(s.view.text(ControlNames::labelFullName),
             QStringLiteral("загрузка групп товаров:Напитки;Соки;"));
    QVERIFY(s.parallelZagruz); // the loader clears it

    // A found code returns its whole raw line and leaves that line's index, here 3, in GlobiArTov.
    QCOMPARE(f.refs.goods.GetInfoTov("ABC0000002"), FourLines[3]);
    QCOMPARE(s.GlobiArTov, 3);
}

// Each row gives the file lines, the names expected in both ar_gr and the chooser, and the file
// position of every group line as held in the index rows.
void TestGoodsReference::groupNames_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("groupLines");

    QTest::newRow("every @ removed") << QStringList{"@@Акции@", "x;шт;1;1;ABC1"} << QStringList{"Акции"}
                                     << QStringList{"0"};
    QTest::newRow("@ inside a name") << QStringList{"@Морсы@Соки", "x;шт;1;1;ABC1"}
                                     << QStringList{"МорсыСоки"} << QStringList{"0"};
    QTest::newRow("no group line") << QStringList{"x;шт;1;1;ABC1", "y;шт;1;1;ABC2"} << QStringList{}
                                   << QStringList{};
    // A name holding ";" becomes two names; the group table keeps one row per group line.
    QTest::newRow("semicolon in a name") << QStringList{"@Чай;Кофе", "x;шт;1;1;ABC1", "@Соки", "y;л;1;1;ABC2"}
                                         << QStringList{"Чай", "Кофе", "Соки"} << QStringList{"0", "2"};
}

void TestGoodsReference::groupNames() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, groupLines);
    ReferenceFixture f;
    QVERIFY(f.refs.goods.TovarZagruzk(f.write("spr_tov.txt", lines)));
    QCOMPARE(f.state.ar_gr, groups);
    QCOMPARE(f.state.ComboGrTov.items(), groups);
    // An empty chooser has current index -1; otherwise the load leaves its first item selected.
    QCOMPARE(f.state.ComboGrTov.currentIndex(), groups.isEmpty() ? -1 : 0);
    QStringList rows;
    // Column 1 of each index row is the group line's position in the file, as text.
    for (const Row4 &r : f.state.ar_tovartIndex)
        rows << r[1];
    QCOMPARE(rows, groupLines);
}

void TestGoodsReference::emptyLineEndsTheGroups() {
    ReferenceFixture f;
    const QStringList lines{"@Напитки", "Вода;шт;1;10;ABC0000001", "", "@Соки", "Сок;л;1;80;ABC0000002"};
    QVERIFY(f.refs.goods.TovarZagruzk(f.write("spr_tov.txt", lines)));
    // The empty line at index 2 stops the group scan, so the later group line is not taken as a
    // group.
    QCOMPARE(f.state.ar_gr, QStringList{"Напитки"});
    QCOMPARE(line(f.state.ar_rez[4]), (QStringList{"", "", "", ""}));
    // The code index still covers the whole file, so a code past the empty line is found.
    QCOMPARE(f.refs.goods.GetInfoTov("ABC0000002"), lines[4]);
    f.refs.goods.Opred_iTopGriEndGr("Напитки");
    QCOMPARE(f.state.iTopGr, 1);
    QCOMPARE(f.state.iEndGr, 1);
}

void TestGoodsReference::pricesAsSpelt_data() {
    QTest::addColumn<QStringList>("prices");
    // Each row lists one price per product line. The test overwrites the first one, so only the
    // others are compared.
    QTest::newRow("one amount spelt two ways") << QStringList{"25,5", "25,50", "25,5"};
    QTest::newRow("same price on every line") << QStringList{"37,90", "37,90", "37,90"};
    QTest::newRow("long and short") << QStringList{"1234567,89", "1234567,8", "1234567,89", "7"};
    QTest::newRow("missing among them") << QStringList{"10", "", "10"};
}

// Every line keeps its price as the file spells it, however many lines share the spelling, and a
// client's price set on one line leaves the others.
void TestGoodsReference::pricesAsSpelt() {
    QFETCH(QStringList, prices);
    ReferenceFixture f;
    QStringList lines{"@Напитки"};
    for (int i = 0; i < prices.size(); ++i)
        lines << QStringLiteral("Вода %1;шт;1;%2;ABC%1").arg(i + 1).arg(prices.at(i));
    QVERIFY(f.refs.goods.TovarZagruzk(f.write("spr_tov.txt", lines)));
    // Row 1 is the first product, because row 0 is the group line. Setting its price must not
    // reach other rows with the same spelling.
    f.state.ar_rez[1].setPrice(QStringLiteral("1,00"));
    QStringList loaded;
    for (int i = 2; i < f.state.ar_rez.size(); ++i)
        loaded << f.state.ar_rez.at(i).priceText();
    // Rows from 2 on match the prices from index 1 on, each still spelt as in the file, so 25,5
    // and 25,50 stay distinct.
    QCOMPARE(loaded, prices.mid(1));
    QCOMPARE(f.state.ar_rez.at(1).priceText(), QStringLiteral("1,00"));
}

void TestGoodsReference::lookupByCode_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("line"); // -1: not found

    // Each row gives a code and the file line it must return, or -1. The file below holds codes of
    // varied shapes: a duplicate, a lowercase prefix, the int32 limit, a negative number and a
    // code on the group line.
    QTest::newRow("found") << "ABC0000001" << 1;
    QTest::newRow("later duplicate wins") << "ABC0000007" << 3;
    QTest::newRow("three characters") << "AB1" << -1;
    QTest::newRow("number 0") << "ABC0" << -1;
    QTest::newRow("no digits") << "ABCXYZ" << -1;
    QTest::newRow("prefix met first, other case") << "abc0000001" << -1;
    QTest::newRow("other-case prefix has no column") << "abc0000009" << -1;
    QTest::newRow("largest int32") << "ABC2147483647" << 5;
    QTest::newRow("beyond int32") << "ABC2147483648" << -1;
    QTest::newRow("negative number") << "ABC-5" << -1;
    QTest::newRow("code of line 0") << "GRP0000001" << -1;
    QTest::newRow("code after the groups") << "XYZ0000001" << 8;
    QTest::newRow("unknown prefix") << "QQQ0000001" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestGoodsReference::lookupByCode() {
    QFETCH(QString, code);
    QFETCH(int, line);
    ReferenceFixture f;
    const QStringList lines{
        "@Напитки;;;;GRP0000001", "Вода;шт;1;10;ABC0000001",
        "Сок;л;1;20;ABC0000007",  "Морс;л;1;30;ABC0000007",
        "Квас;л;1;40;abc0000009", "Лимонад;л;1;50;ABC2147483647",
        "Минус;л;1;60;ABC-5",     "",
        "Чай;шт;1;70;XYZ0000001",
    };
    QVERIFY(f.refs.goods.TovarZagruzk(f.write("spr_tov.txt", lines)));
    // A marker value showing whether a failed lookup leaves GlobiArTov untouched.
    f.state.GlobiArTov = -7;
    QCOMPARE(f.refs.goods.GetInfoTov(code), line < 0 ? QString() : lines[line]);
    QCOMPARE(f.state.GlobiArTov, line < 0 ? -7 : line);
    // One entry per code, whatever the size of its number.
    QCOMPARE(f.state.ar_sprTovIndex.lines.size(), 5);
    // The prefixes come out sorted, not in file order, since GRP is met first. The group line's
    // prefix is listed even though its code is never returned.
    QCOMPARE(f.state.ar_sprTovIndex.prefixes, (QStringList{"ABC", "GRP", "XYZ"}));
}

void TestGoodsReference::groupRanges_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("cached");

    const QStringList twoGroups{"@Напитки", "Вода;шт;1;10;ABC1", "Сок;л;1;20;ABC2",
                                "@Соки",    "Морс;л;1;30;ABC3",  "Квас;л;1;40;ABC4"};
    QTest::newRow("first") << twoGroups << "Напитки" << 1 << 2 << "2";
    // The last group's range ends at the file's final line, 5, and that end is not cached.
    QTest::newRow("last group runs to the end") << twoGroups << "Соки" << 4 << 5 << "";
    // An unknown name leaves both bounds at the values the test set, 100 and 200.
    QTest::newRow("unknown keeps the range") << twoGroups << "Мясо" << 100 << 200 << "";
    QTest::newRow("repeated name: the first counts")
        << QStringList{"@Чай", "Чай;шт;1;1;ABC1", "@Чай", "Чай 2;шт;1;1;ABC2"} << "Чай" << 1 << 1 << "1";
    // A group with no goods gets an end one below its top: 1 and 0.
    QTest::newRow("group without goods")
        << QStringList{"@Пусто", "@Соки", "Сок;л;1;1;ABC1"} << "Пусто" << 1 << 0 << "0";
    QTest::newRow("goods without a price end the range")
        << QStringList{"@Напитки", "Вода;шт;1;10;ABC1", "Сок;л;1", "Морс;л;1;30;ABC3"} << "Напитки" << 1 << 1
        << "1";
}

void TestGoodsReference::groupRanges() {
    QFETCH(QStringList, lines);
    QFETCH(QString, group);
    QFETCH(int, top);
    QFETCH(int, end);
    QFETCH(QString, cached);
    ReferenceFixture f;
    QVERIFY(f.refs.goods.TovarZagruzk(f.write("spr_tov.txt", lines)));
    // Known values that show which bounds the lookup writes and which it leaves alone.
    f.state.iTopGr = 100;
    f.state.iEndGr = 200;
    f.refs.goods.Opred_iTopGriEndGr(group);
    QCOMPARE(f.state.iTopGr, top);
    QCOMPARE(f.state.iEndGr, end);
    // Only the first index row with the name is checked, which matches the repeated-name case.
    for (const Row4 &r : f.state.ar_tovartIndex)
        if (r[0] == group) {
            QCOMPARE(r[3], cached);
            break;
        }
    // A second lookup gives the same range, from the cache where there is one.
    f.refs.goods.Opred_iTopGriEndGr(group);
    QCOMPARE(f.state.iTopGr, top);
    QCOMPARE(f.state.iEndGr, end);
}

void TestGoodsReference::refusedLoadsChangeNothing_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QStringList>("lines");

    // Each row names a file the second load must refuse: absent, empty, or readable but met while
    // parallelZagruz is still set.
    QTest::newRow("missing file") << "spr_none.txt" << false << QStringList{};
    QTest::newRow("empty file") << "spr_empty.txt" << false << QStringList{};
    QTest::newRow("a load runs") << "spr_other.txt" << true << QStringList{"@Мясо", "Фарш;кг;1;1;ABC9"};
}

void TestGoodsReference::refusedLoadsChangeNothing() {
    QFETCH(QString, file);
    QFETCH(bool, busy);
    QFETCH(QStringList, lines);
    ReferenceFixture f;
    QVERIFY(f.refs.goods.TovarZagruzk(f.write("spr_tov.txt", FourLines)));
    // TovarZagruzk leaves parallelZagruz set after a load, so it is cleared here unless the row
    // wants a load still in progress.
    f.state.parallelZagruz = busy;
    // The chooser is emptied so that a count of 0 afterwards proves the refused load did not
    // refill it.
    f.state.ComboGrTov.clear();
    if (file == QLatin1String("spr_empty.txt"))
        f.write(file, {});
    else if (!lines.isEmpty())
        f.write(file, lines);

    // Each refusal returns false and keeps the tables, group names and code index of the first
    // load.
    QVERIFY(!f.refs.goods.TovarZagruzk(f.path(file)));
    QCOMPARE(f.state.ar_sprTov, FourLines);
    QCOMPARE(f.state.ListFileTov, FourLines);
    QCOMPARE(f.state.ar_gr, (QStringList{"Напитки", "Соки"}));
    QCOMPARE(f.state.ComboGrTov.count(), 0);
    QCOMPARE(f.refs.goods.GetInfoTov("ABC0000002"), FourLines[3]);
}

void TestGoodsReference::securIsGroup_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("allowed");

    // Each row gives the settings field of a client record, a group name, and whether that group
    // is allowed. With neither list present, every group is allowed.
    QTest::newRow("no lists") << "Процент Реализация по умолчанию=5"
                              << "Соки" << true;
    QTest::newRow("access: listed") << "Доступ.группы:Напитки;Соки;"
                                    << "Соки" << true;
    QTest::newRow("access: not listed") << "Доступ.группы:Напитки;Соки;"
                                        << "Мясо" << false;
    QTest::newRow("block: listed") << "Блокировать.группы:Соки;"
                                   << "Соки" << false;
    QTest::newRow("block: not listed") << "Блокировать.группы:Соки;"
                                       << "Напитки" << true;
    // With both lists, a group must be in the access list and absent from the block list.
    QTest::newRow("both: allowed") << "Доступ.группы:Напитки;Соки;Блокировать.группы:Соки;"
                                   << "Напитки" << true;
    QTest::newRow("both: blocked") << "Доступ.группы:Напитки;Соки;Блокировать.группы:Соки;"
                                   << "Соки" << false;
    QTest::newRow("both: not listed") << "Доступ.группы:Напитки;Соки;Блокировать.группы:Соки;"
                                      << "Мясо" << false;
    // The match is the name followed by ';' anywhere in the list, so a longer name ending in the
    // same words lets the shorter name through.
    QTest::newRow("name ending another name") << "Доступ.группы:Морсы и Соки;"
                                              << "Соки" << true;
    // Without a trailing ';', the last name in the list is not matched.
    QTest::newRow("no ; after the name") << "Доступ.группы:Соки"
                                         << "Соки" << false;
}

void TestGoodsReference::securIsGroup() {
    QFETCH(QString, settings);
    QFETCH(QString, group);
    QFETCH(bool, allowed);
    ReferenceFixture f;
    // The settings text sits in the fourth '|'-separated field of the client record.
    f.state.InfoKl = "-100|17|Опт|" + settings + "|ABC1,";
    QCOMPARE(f.refs.goods.SecurIsGroup(group), allowed);
    // A refused group gives the group info control a fixed colour; an allowed one leaves it at the
    // default QColor.
    QCOMPARE(f.state.view.textColor(ControlNames::InfoComboGroup),
             allowed ? QColor() : QColor::fromRgba(0xFFFF0000));
}

// The file is read off the screen's thread while events run: what runs meanwhile finds the tables
// of the last load or the new ones, each whole, and cannot start a second load.
void TestGoodsReference::reloadWaitsWithTheOldTables() {
    ReferenceFixture f;
    QVERIFY(f.refs.goods.TovarZagruzk(f.write("old_tov.txt", FourLines)));
    // The first load left parallelZagruz set; clearing it lets the reload start.
    f.state.parallelZagruz = false;
    const QStringList newLines{"@Хлеб", "Батон;шт;5;40;ABC0000007", "Булка;шт;5;20;ABC0000008"};
    const QString file = f.write("spr_tov.txt", newLines);

    QList<QStringList> seen;
    bool secondLoad = false;
    // Runs each time the load lets events through. It takes a snapshot of the raw lines, group
    // names, the two row counts and an old code's lookup, then tries a nested load.
    f.feedback.onBreathe = [&] {
        const AppState &s = f.state;
        seen << s.ar_sprTov.toStringList() + s.ar_gr +
                    QStringList{QString::number(s.ar_rez.size()), QString::number(s.ar_tovart.size()),
                                f.refs.goods.GetInfoTov("ABC0000001")};
        secondLoad = secondLoad || f.refs.goods.TovarZagruzk(file);
    };
    QVERIFY(f.refs.goods.TovarZagruzk(file));
    f.feedback.onBreathe = nullptr;

    // Before the swap there are four lines, two groups, four rows in each table and a match for
    // the old code. After it there are three lines, one group, three rows and no match.
    const QStringList old = FourLines + QStringList{"Напитки", "Соки", "4", "4", FourLines.at(1)};
    const QStringList loaded = newLines + QStringList{"Хлеб", "3", "3", QString()};
    QVERIFY(!seen.isEmpty());
    QCOMPARE(seen.first(), old); // the file is read while the screen breathes
    for (const QStringList &tables : std::as_const(seen))
        QVERIFY2(tables == old || tables == loaded, qPrintable(tables.join('|')));
    // A nested TovarZagruzk during the reload must return false every time.
    QVERIFY(!secondLoad);
    QCOMPARE(f.state.ar_sprTov.toStringList(), newLines);
    QCOMPARE(f.state.ar_gr, QStringList{"Хлеб"});
    QCOMPARE(f.state.ar_rez.size(), 3);
    // Row 2 is the second product, since row 0 is the group line.
    QCOMPARE(f.state.ar_rez.at(2).code, QStringLiteral("ABC0000008"));
    QCOMPARE(f.refs.goods.GetInfoTov("ABC0000007"), newLines.at(1));
    QCOMPARE(f.refs.goods.GetInfoTov("ABC0000001"), QString());
}

// Runs the tests on a QCoreApplication, since none of them needs widgets.
QTEST_GUILESS_MAIN(TestGoodsReference)
#include "test_goods_reference.moc"
