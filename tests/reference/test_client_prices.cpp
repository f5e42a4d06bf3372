/*
 * Drives the client price pass, refs.prices.TovarFromFile, over a small goods file and checks the
 * priced lines it leaves in state.ar_tovart. PricesFixture loads the goods, chooses the group
 * Напитки with its range, and sets state.InfoKl from a row's price entries and settings before the
 * pass; the texts written to labelFullName are collected along the way. The data rows cover price
 * kinds, price groups, fixed prices for one goods code, rounding, markups and errors. The other
 * slots check that only the chosen group is priced, that a group's mark skips a second pass, that
 * a group the client may not see stays empty, and how the progress bar moves over 250 lines.
 */
#include "control_names.h"
#include "reference_fixture.h"

#include <QtTest>

namespace {

const QStringList Goods{
    "@Напитки",
    "Вода;шт;10;30;ABC0000001;Цены\\Реализация:25,5;Цены\\Опт:22;Группы\\Бренд:Родник",
    "Морс;л;5;40;ABC0000002",
    "Сок;л;0;50;ABC0000003;Цены\\Реализация:10;Цены\\Опт:9",
    "@Соки",
    "Сок яблочный;л;1;80;ABC0000004;Цены\\Реализация:80",
};

// value(3) gives an empty string when the line has fewer than four fields, for example an empty,
// unpriced line.
QString priceOf(const QString &pricedLine) {
    return pricedLine.split(';').value(3);
}

// The goods loaded, the group Напитки chosen and its range known, and a client with the given
// price entries and settings made current.
struct PricesFixture : ReferenceFixture {
    // Every text labelFullName takes during a pass, in order; an error shows up here even though
    // the final text replaces it on screen.
    QStringList statusTexts;

    // InfoKl is built as debt|number|entries|settings|, so with the defaults it is "0|17|||": a
    // debt of 0, the number 17, and no entries or settings.
    explicit PricesFixture(const QString &entries = {}, const QString &settings = {}) {
        // qFatal ends the whole run, because every slot depends on the loaded goods.
        if (!refs.goods.TovarZagruzk(write("spr_tov.txt", Goods)))
            qFatal("the goods of the fixture did not load");
        state.CurrGroup = "Напитки";
        // Called with the current group so that its lines are known before a pass.
        refs.goods.Opred_iTopGriEndGr(state.CurrGroup);
        // The settings come from InfoKl, but the entries used for pricing come from the argument
        // of priceFor: groupLinesOnly prices Опт while InfoKl holds no entries.
        state.InfoKl = "0|17|" + entries + "|" + settings + "|";
        // state.view is also the context object, so the connection ends with the fixture; only
        // changes of labelFullName are kept.
        QObject::connect(&state.view, &ViewState::changed, &state.view, [this](const QString &name) {
            if (name == ControlNames::labelFullName)
                statusTexts << state.view.text(name);
        });
    }
    void priceFor(const QString &entries) { refs.prices.TovarFromFile(entries); }
};

} // namespace

class TestClientPrices : public QObject {
    Q_OBJECT

private slots:
    void clientPrice_data();
    void clientPrice();
    void groupLinesOnly();
    void markSkipsTheSecondPass();
    void groupTheClientMayNotSee();
    void progressOnALargeGroup();
};

void TestClientPrices::clientPrice_data() {
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("water"); // Вода: Реализация 25,5, Опт 22, price group Бренд:Родник
    QTest::addColumn<QString>("juice"); // Сок: Реализация 10, Опт 9, no price group
    QTest::addColumn<QString>("error");

    QTest::newRow("no entries: base price as written") << ""
                                                       << ""
                                                       << "25,5"
                                                       << "10"
                                                       << "";
    QTest::newRow("price kind") << "Опт"
                                << ""
                                << "22"
                                << "9"
                                << "";
    // A kind with a price group applies only to goods whose Группы entry matches: Вода with
    // Бренд:Родник gets 22, and Сок, which has no price group, keeps Реализация 10.
    QTest::newRow("price group") << "Опт(Бренд\\Родник)"
                                 << ""
                                 << "22"
                                 << "10"
                                 << "";
    QTest::newRow("other price group") << "Опт(Бренд\\Другой)"
                                       << ""
                                       << "25,5"
                                       << "10"
                                       << "";
    // A kind the goods do not carry, Розн, neither clears nor replaces a match, whether it comes
    // after the match or before it.
    QTest::newRow("kind not carried keeps the match") << "Опт,Розн"
                                                      << ""
                                                      << "22"
                                                      << "9"
                                                      << "";
    QTest::newRow("kind not carried first") << "Розн,Опт"
                                            << ""
                                            << "22"
                                            << "9"
                                            << "";
    // Both kinds match and the later entry decides: Реализация gives 25,5 and 10.
    QTest::newRow("last match wins") << "Опт,Реализация"
                                     << ""
                                     << "25,5"
                                     << "10"
                                     << "";
    QTest::newRow("empty entries skipped") << ",,Опт,"
                                           << ""
                                           << "22"
                                           << "9"
                                           << "";
    // A number with a bracketed goods code fixes the price of that item alone; 19.99 is written
    // with a decimal comma as 19,99, and Сок is left alone.
    QTest::newRow("fixed price") << "19.99(код тов:ABC0000001)"
                                 << ""
                                 << "19,99"
                                 << "10"
                                 << "";
    // The office may put a blank after the comma between entries or before the bracket.
    QTest::newRow("fixed price after a blank") << " 19.99(код тов:ABC0000001)"
                                               << ""
                                               << "19,99"
                                               << "10"
                                               << "";
    QTest::newRow("fixed price before a blank") << "19.99 (код тов:ABC0000001)"
                                                << ""
                                                << "19,99"
                                                << "10"
                                                << "";
    QTest::newRow("fixed price after a kind") << "Опт, 19.99(код тов:ABC0000001)"
                                              << ""
                                              << "19,99"
                                              << "9"
                                              << "";
    // ABC00000015 only starts with Вода's code, so the fixed price does not apply and Вода keeps
    // 25,5.
    QTest::newRow("code must end the bracket") << "19.99(код тов:ABC00000015)"
                                               << ""
                                               << "25,5"
                                               << "10"
                                               << "";
    // 19.995 is rounded to two places, giving 20, which is written without a fraction.
    QTest::newRow("fixed price rounded") << "19.995(код тов:ABC0000001)"
                                         << ""
                                         << "20"
                                         << "10"
                                         << "";
    // 0.5 is written as ",5", with no digit before the decimal comma.
    QTest::newRow("fixed price below one") << "0.5(код тов:ABC0000001)"
                                           << ""
                                           << ",5"
                                           << "10"
                                           << "";
    // A kind with a goods code also applies to that item alone: Сок gets Опт 9 while Вода keeps
    // Реализация 25,5.
    QTest::newRow("kind for one goods item") << "Опт(код тов:ABC0000003)"
                                             << ""
                                             << "25,5"
                                             << "9"
                                             << "";
    // Text in place of a number leaves Вода's price empty and shows the error; Сок is still
    // priced.
    QTest::newRow("fixed price not a number") << "дешево(код тов:ABC0000001)"
                                              << ""
                                              << ""
                                              << "10"
                                              << "Ошибка в цене товара!";
    // Fifteen digits passed the digit limit and then overflowed when turned into money.
    QTest::newRow("fixed price beyond any real one") << "999999999999999(код тов:ABC0000001)"
                                                     << ""
                                                     << ""
                                                     << "10"
                                                     << "Ошибка в цене товара!";
    // A markup replaces the entries, so Опт is ignored and Реализация is raised by 10 %: 25,5 ×
    // 1,1 = 28,05 and 10 × 1,1 = 11.
    QTest::newRow("markup replaces the entries") << "Опт"
                                                 << "Процент Реализация по умолчанию=10"
                                                 << "28,05"
                                                 << "11"
                                                 << "";
    // 0,45 %: 25,5 × 1,0045 = 25,61475, which gives 25,61, and 10 × 1,0045 = 10,045, which gives
    // 10,05 with the half rounded up.
    QTest::newRow("markup halves rounded up") << ""
                                              << "Процент Реализация по умолчанию=0,45"
                                              << "25,61"
                                              << "10,05"
                                              << "";
    // When the settings list the groups, the markup is not used and the entries price as usual.
    QTest::newRow("group list: no markup") << "Опт"
                                           << "Процент Реализация по умолчанию=10;Доступ.группы:Напитки;"
                                           << "22"
                                           << "9"
                                           << "";
    // A markup of -100 % would set every price to 0; the base prices stay and the error with % is
    // shown.
    QTest::newRow("markup of -100") << ""
                                    << "Процент Реализация по умолчанию=-100"
                                    << "25,5"
                                    << "10"
                                    << "Ошибка в цене товара %!";
    // The markup key with no value still displaces the entries, so Опт is not applied, and the
    // prices stay at Реализация.
    QTest::newRow("markup without a percentage") << "Опт"
                                                 << "Процент Реализация по умолчанию="
                                                 << "25,5"
                                                 << "10"
                                                 << "";
}

void TestClientPrices::clientPrice() {
    QFETCH(QString, entries);
    QFETCH(QString, settings);
    QFETCH(QString, water);
    QFETCH(QString, juice);
    QFETCH(QString, error);
    PricesFixture f(entries, settings);
    f.priceFor(entries);
    // The whole line of Вода is compared: the name, unit, quantity and code are kept, the price
    // becomes the fourth field, the Цены and Группы entries are dropped, and the line ends with
    // ";".
    QCOMPARE(f.state.ar_tovart[1], "Вода;шт;10;" + water + ";ABC0000001;");
    QCOMPARE(priceOf(f.state.ar_tovart[3]), juice);
    // Errors show in the status line until the end of the pass replaces them.
    QCOMPARE(f.statusTexts.contains(error), !error.isEmpty());
    // Every pass, whether it fails or not, ends with this status text.
    QCOMPARE(f.state.view.text(ControlNames::labelFullName), QStringLiteral("пересчет цен..ок"));
}

void TestClientPrices::groupLinesOnly() {
    PricesFixture f;
    f.priceFor("Опт");
    // The table keeps one entry per goods line, and only the lines of Напитки are filled.
    QCOMPARE(f.state.ar_tovart, (QStringList{"@Напитки", "Вода;шт;10;22;ABC0000001;",
                                             "Морс;л;5;0;ABC0000002;", "Сок;л;0;9;ABC0000003;", "", ""}));
    // The group that was priced gets the mark "Load!"; the mark of Соки stays empty.
    QCOMPARE(f.state.ar_tovartIndex[0][2], QStringLiteral("Load!"));
    QCOMPARE(f.state.ar_tovartIndex[1][2], QString());
    // A priced group colours the group box 0xFF008000; groupTheClientMayNotSee expects 0xFFFF0000
    // instead.
    QCOMPARE(f.state.view.textColor(ControlNames::InfoComboGroup), QColor::fromRgba(0xFF008000));
}

void TestClientPrices::markSkipsTheSecondPass() {
    PricesFixture f;
    f.priceFor("Опт");
    f.state.ar_tovart[1] = "x";
    // Напитки already carries its mark, so a second pass, even with another kind, leaves the
    // overwritten line as "x".
    f.priceFor("Реализация");
    QCOMPARE(f.state.ar_tovart[1], QStringLiteral("x"));
    f.state.ar_tovartIndex[0][2].clear(); // a client change or a new order
    f.priceFor("Реализация");
    // With the mark cleared, the pass runs again and applies Реализация.
    QCOMPARE(f.state.ar_tovart[1], QStringLiteral("Вода;шт;10;25,5;ABC0000001;"));
}

void TestClientPrices::groupTheClientMayNotSee() {
    // Доступ.группы lists only Соки, so the current group Напитки is not priced, its mark stays
    // clear and the box turns 0xFFFF0000.
    PricesFixture f("Опт", "Доступ.группы:Соки;");
    f.priceFor("Опт");
    QCOMPARE(f.state.ar_tovart, QStringList(Goods.size()));
    QCOMPARE(f.state.ar_tovartIndex[0][2], QString());
    QCOMPARE(f.state.view.textColor(ControlNames::InfoComboGroup), QColor::fromRgba(0xFFFF0000));

    // With no current group and no client details, the pass also leaves every line empty.
    f.state.CurrGroup.clear();
    f.state.InfoKl.clear();
    f.priceFor("Опт");
    QCOMPARE(f.state.ar_tovart, QStringList(Goods.size()));
}

void TestClientPrices::progressOnALargeGroup() {
    ReferenceFixture f;
    // One group of 250 goods, each priced at its own number, so the progress bar has to move.
    QStringList lines{"@Все"};
    for (int i = 1; i <= 250; ++i)
        lines << QStringLiteral("Товар %1;шт;1;1;ABC%1;Цены\\Реализация:%1").arg(i);
    QVERIFY(f.refs.goods.TovarZagruzk(f.write("spr_tov.txt", lines)));
    f.state.CurrGroup = "Все";
    f.refs.goods.Opred_iTopGriEndGr("Все");
    QList<int> positions;
    connect(&f.state.view, &ViewState::changed, this, [&](const QString &name) {
        if (name == ControlNames::ProgressZaiav)
            positions << f.state.view.control(name).value.value_or(-1);
    });
    f.refs.prices.TovarFromFile({});
    // The bar is set to 0, moved at positions 99 and 199 of the range 0 to 249, and reset to 0 at
    // the end; the last partial hundred gets no step of its own.
    QCOMPARE(positions, (QList<int>{0, 99, 199, 0}));
    QCOMPARE(f.state.view.control(ControlNames::ProgressZaiav).maximum, 249);
    QCOMPARE(f.state.ar_tovart[250], QStringLiteral("Товар 250;шт;1;250;ABC250;"));
}

QTEST_GUILESS_MAIN(TestClientPrices)
#include "test_client_prices.moc"
