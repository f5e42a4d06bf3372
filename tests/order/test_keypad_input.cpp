// The key rules shared by the keypad strip, the quantity window and a physical keyboard.
#include "control_names.h"
#include "order_fixture.h"

namespace {
// The goods row every test selects; OrderFixture::load must supply a row with this name.
const QString Water = QStringLiteral("Вода");

// Keys of a sequence: a character each, "<" backspace, "X" clear, "+" and "-" steps.
void press(OrderFixture &f, const QString &keys, KeypadSource source = KeypadSource::Strip) {
    // All keys go to the fixture order's one KeypadInput; source reaches only the clear and
    // character handlers, while backspace and the steps take none.
    KeypadInput &k = f.order.keypad;
    // Each character is one key, so "X" always means clear and can never be typed as a letter
    // through press.
    for (const QChar c : keys) {
        const QString key(c);
        if (key == QLatin1String("<"))
            k.buttonBackSpace_Click();
        else if (key == QLatin1String("X"))
            k.bxDelete(source);
        else if (key == QLatin1String("+") || key == QLatin1String("-"))
            k.menuPlus_Click(key);
        else
            k.bCalc_Click(key, source);
    }
}
} // namespace

// Each case starts a fresh OrderFixture, so no quantity carries over from one table row to the
// next.
class TestKeypadInput : public QObject {
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void emptiedQuantityIsSaved();
    void keysNeedChosenRow();
    void physicalKeys_data();
    void physicalKeys();
    void paymentAmount_data();
    void paymentAmount();
};

// zaiav is the quantity after the keys, and edited whether the row is marked changed; keys that
// change nothing leave edited false.
void TestKeypadInput::keys_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("zaiav");
    QTest::addColumn<bool>("edited");
    // The fourth decimal is refused while the zero typed before it stays, so the text is "1,250",
    // not a number rewritten.
    QTest::newRow("fourth decimal refused") << "1,2507"
                                            << "1,250" << true;
    QTest::newRow("second comma refused") << "1,2,5"
                                          << "1,25" << true;
    // A comma on an empty quantity is refused and the row stays unedited; after a digit, as in
    // "0,", it is taken.
    QTest::newRow("leading comma refused") << ","
                                           << "" << false;
    QTest::newRow("zero and comma") << "0,"
                                    << "0," << true;
    QTest::newRow("leading zero stays") << "05"
                                        << "05" << true;
    QTest::newRow("seven digits") << "1234567"
                                  << "1234567" << true;
    // A longer quantity would count as 0 in the row and the total while the order file sent it.
    QTest::newRow("nine digits before the comma at most") << "12345678901"
                                                          << "123456789" << true;
    QTest::newRow("decimals after nine digits") << "123456789,1257"
                                                << "123456789,125" << true;
    // "+" on an empty quantity gives 1, "-" floors at 0 ("1-" and "0-" both give 0), and "-" on
    // nothing leaves the row unedited.
    QTest::newRow("plus on nothing") << "+"
                                     << "1" << true;
    QTest::newRow("minus on one") << "1-"
                                  << "0" << true;
    QTest::newRow("minus on zero") << "0-"
                                   << "0" << true;
    QTest::newRow("minus on nothing") << "-"
                                      << "" << false;
    // Steps leave a quantity holding a comma as it is, fraction or trailing comma; edited is true
    // from the digits typed first.
    QTest::newRow("plus on a fraction") << "2,5+"
                                        << "2,5" << true;
    QTest::newRow("plus on a trailing comma") << "2,+"
                                              << "2," << true;
    QTest::newRow("steps past nine") << "9+"
                                     << "10" << true;
    // Stepping writes a number back, so the leading zero of "05" is gone in "6".
    QTest::newRow("steps a leading zero") << "05+"
                                          << "6" << true;
    QTest::newRow("backspace on 12") << "12<"
                                     << "1" << true;
    // Backspacing the last character empties the quantity yet counts as an edit, unlike backspace
    // on nothing.
    QTest::newRow("backspace on 1") << "1<"
                                    << "" << true;
    QTest::newRow("backspace on nothing") << "<"
                                          << "" << false;
    QTest::newRow("backspace then typing") << "1,25<7"
                                           << "1,27" << true;
    QTest::newRow("clear") << "12X"
                           << "" << true;
    // Digits past the ninth are refused, leaving "922337203", which "+" makes "922337204"; at
    // "999999999" the step is refused because it would need a tenth digit.
    QTest::newRow("huge quantity") << "9223372036854775807+"
                                   << "922337204" << true;
    QTest::newRow("plus past the largest") << "999999999+"
                                           << "999999999" << true;
}

void TestKeypadInput::keys() {
    QFETCH(QString, keys);
    QFETCH(QString, zaiav);
    QFETCH(bool, edited);
    OrderFixture f;
    f.load();
    f.select(Water);
    press(f, keys);
    // The row is read back by name, and zaiav and zaiav_st must agree after every sequence.
    const GoodsRow &r = f.list().row(f.rowOf(Water));
    QCOMPARE(r.zaiav, zaiav);
    QCOMPARE(r.zaiav_st, zaiav);
    QCOMPARE(r.edited, edited);
}

void TestKeypadInput::emptiedQuantityIsSaved() {
    OrderFixture f;
    f.load();
    f.select(Water);
    press(f, QStringLiteral("1"));
    // ar_rez reflects the keys only after UpdateAr_Rez(true); entry 1 is where this fixture's
    // Water quantity is read.
    f.order.lines.UpdateAr_Rez(true);
    QCOMPARE(f.state.ar_rez.at(1).quantity, QStringLiteral("1"));
    press(f, QStringLiteral("<"));
    f.order.lines.UpdateAr_Rez(true);
    QVERIFY2(f.state.ar_rez.at(1).quantity.isEmpty(), "a quantity taken back stays out of the order");
    // After the backspace no entry of ar_rez holds a quantity, so the order counts as empty.
    QVERIFY(f.order.lines.IsEmptyAr_rez());
}

void TestKeypadInput::keysNeedChosenRow() {
    OrderFixture f;
    f.load();
    f.select(Water);
    press(f, QStringLiteral("3"), KeypadSource::Window);
    QCOMPARE(f.zaiav(Water), QStringLiteral("3"));
    // Keys from the quantity window also set the LabelZ text to the new quantity.
    QCOMPARE(f.state.view.text(ControlNames::LabelZ), QStringLiteral("3"));
    // Once no row shows chosen, no keypad changes one.
    f.list().setSelectedRow(-1);
    for (const KeypadSource source : {KeypadSource::Strip, KeypadSource::Window})
        press(f, QStringLiteral("4"), source);
    QCOMPARE(f.zaiav(Water), QStringLiteral("3"));
}

// key is a virtual key code for backspace and delete, or 0 with the typed text; each case starts
// from "12".
void TestKeypadInput::physicalKeys_data() {
    QTest::addColumn<bool>("stripEnabled");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("zaiav");
    QTest::newRow("digit") << true << 0 << "5"
                           << "125";
    QTest::newRow("comma") << true << 0 << ","
                           << "12,";
    QTest::newRow("plus") << true << 0 << "+"
                          << "13";
    QTest::newRow("minus") << true << 0 << "-"
                           << "11";
    // Backspace drops one character, "12" to "1", while delete empties the quantity.
    QTest::newRow("backspace") << true << VK_BACK << ""
                               << "1";
    QTest::newRow("delete") << true << VK_DELETE << ""
                            << "";
    // A letter and a point are both ignored; only the comma starts decimals.
    QTest::newRow("letter") << true << 0 << "a"
                            << "12";
    QTest::newRow("point") << true << 0 << "."
                           << "12";
    // With the keypad strip disabled even a digit from the keyboard leaves "12".
    QTest::newRow("strip disabled") << false << 0 << "5"
                                    << "12";
}

void TestKeypadInput::physicalKeys() {
    QFETCH(bool, stripEnabled);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, zaiav);
    OrderFixture f;
    f.load();
    f.select(Water);
    press(f, QStringLiteral("12"));
    // Disabling PanelCalc after typing "12" is what the strip-disabled case depends on;
    // ListTovKeyDown checks it on each key.
    f.state.view.setEnabled(ControlNames::PanelCalc, stripEnabled);
    f.order.keypad.ListTovKeyDown(key, text);
    QCOMPARE(f.zaiav(Water), zaiav);
}

// Amount rules: three decimals at most, one comma, backspace and clear as for quantities, and ten
// characters in all.
void TestKeypadInput::paymentAmount_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("amount");
    QTest::newRow("three decimals at most") << "150,2507"
                                            << "150,250";
    QTest::newRow("one comma") << "1,,5"
                               << "1,5";
    QTest::newRow("backspace") << "150<"
                               << "15";
    QTest::newRow("clear") << "150X7"
                           << "7";
    // The eleventh character is refused; after a backspace frees a place, a new digit is taken
    // again.
    QTest::newRow("ten characters at most") << "12345678901"
                                            << "1234567890";
    QTest::newRow("backspace after the tenth") << "1234567890<5"
                                               << "1234567895";
}

void TestKeypadInput::paymentAmount() {
    QFETCH(QString, keys);
    QFETCH(QString, amount);
    OrderFixture f;
    f.load();
    // With PanelCalcTag 1 the same keys edit the EditMoney_summa text in place of a row's
    // quantity.
    f.state.PanelCalcTag = 1;
    // The amount needs no goods row.
    QCOMPARE(f.list().selectedRow(), -1);
    press(f, keys);
    QCOMPARE(f.state.view.text(ControlNames::EditMoney_summa), amount);
}

// Runs on a QCoreApplication with no GUI; the fixture's view is checked only through texts and
// enabled flags.
QTEST_GUILESS_MAIN(TestKeypadInput)
#include "test_keypad_input.moc"
