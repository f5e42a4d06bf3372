// The universal dialog form without widgets: dates and notes confirmed, the basket shown and
// edited, a past order repeated, the payment kinds chosen, and closed forms disposed of.
#include "clock.h"
#include "control_names.h"
#include "dialog_names.h"
#include "kvutil.h"
#include "order_fixture.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QtTest>

namespace {
// The fixed moment installed as the clock in initTestCase; every expected date below is counted
// from its date, so the tests do not depend on when they run.
const QDateTime Now(QDate(2021, 12, 20), QTime(14, 30, 5));

struct FormFixture : OrderFixture {
    int flowRuns = 0; // the order button's handler, run again by the disposal timer

    // Loads the given goods, demoGoods() unless a test passes its own list.
    explicit FormFixture(const QStringList &goods = demoGoods()) {
        load(goods);
        // Counts runs of the order button's handler instead of placing an order, so a test can
        // tell whether closing a form resumed the flow.
        ops.ButtOKClick = [this] { ++flowRuns; };
        // The payment tab stands aside; a test that watches the payment-kind dialog fills it again.
        ops.button_money_okClick = [](const QString &) {};
    }
    UniDialogs &dialogs() { return stages.dialogs; }
    // FUni() gives the dialogs' current form; tests check exists() or a non-null form() before
    // reading it.
    UniForm *form() { return dialogs().FUni(); }
    // Runs the disposal timer's ticks that are due.
    void dispose() { QTRY_VERIFY(!stages.disposal.isActive()); }
    // Вода 3 (25,5) and Сок 2 (12,5) in the order.
    void orderTwo() {
        // The order then totals 3 × 25,5 = 76,50 plus 2 × 12,5 = 25,00, i.e. 101,50, the basket
        // sum checked in basketShowsTheOrder.
        type(QStringLiteral("Вода"), QStringLiteral("3"));
        type(QStringLiteral("Сок"), QStringLiteral("2"));
    }
    // Returns the first ar_rez line with that code; "<no line>" marks a code with no line at all,
    // which a test can tell apart from an empty quantity.
    QString quantityOf(const QString &code) const {
        for (const OrderLine &line : state.ar_rez)
            if (line.code == code)
                return line.quantity;
        return QStringLiteral("<no line>");
    }
};
} // namespace

class TestUniForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Installs Now as the clock for the whole test case; cleanupTestCase passes an empty
        // function to drop it.
        setClockForTests([] { return Now; });
    }
    void cleanupTestCase() { setClockForTests({}); }

    void dateDialog_data();
    void dateDialog();
    void noteDialog_data();
    void noteDialog();
    void notePresets();
    void basketShowsTheOrder();
    void listShowsACutOfALongText();
    void everyModeCanBeLeft_data();
    void everyModeCanBeLeft();
    void basketEdits_data();
    void basketEdits();
    void keysActOnTheChosenRowAfterTheBasket();
    void basketWithoutCountedLines_data();
    void basketWithoutCountedLines();
    void basketMarksShortLinesByCode();
    void repeatOrder_data();
    void repeatOrder();
    void repeatDuringAnOrder_data();
    void repeatDuringAnOrder();
    void historyPageRenderedOnce();
    void disposalResumesTheFlow_data();
    void disposalResumesTheFlow();
    void paymentKinds();
    void paymentKindsClosedWithoutChoice();
    void paymentKindsBadInput();
    void sizing();
};

void TestUniForm::dateDialog_data() {
    // days is the offset from today chosen in the calendar; message is the alert expected, empty
    // when the date is taken.
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("message"); // empty: accepted
    const QString early =
        QStringLiteral("Дата не может быть раньше чем сегодня!, выберите сегодня или позднее.");
    const QString late = QStringLiteral("Ошибка выбора даты, нельзя выбрать дату позднее 30 дней!");
    // Today through today + 30 are accepted; 31 days ahead and yesterday are each refused with
    // their own message.
    QTest::newRow("today") << 0 << QString();
    QTest::newRow("tomorrow") << 1 << QString();
    QTest::newRow("+30") << 30 << QString();
    QTest::newRow("+31") << 31 << late;
    QTest::newRow("yesterday") << -1 << early;
}

void TestUniForm::dateDialog() {
    QFETCH(int, days);
    QFETCH(QString, message);
    FormFixture f;
    f.dialogs().DialogSelDate();
    QVERIFY(f.form());
    QCOMPARE(f.form()->VidForm, UniModes::SelectDate);
    QCOMPARE(f.form()->control(DialogNames::LabelInfoTop)->text,
             QStringLiteral("Выберите дату доставки и нажмите \"Подтвердить\""));
    // The calendar opens on today.
    QCOMPARE(f.form()->control(DialogNames::Dat1Sel)->date, Now.date());
    QCOMPARE(f.form()->ButtonOk.text, QStringLiteral("Подтвердить"));

    f.dialogs().setCalendarDate(Now.date().addDays(days));
    f.dialogs().ButtonOkClick();
    // KeyFormDatSel is set by pressing the button whether the date is taken or refused.
    QVERIFY(f.state.KeyFormDatSel);
    // An accepted date closes the dialog and is stored with no alert; a refused one keeps the
    // dialog open and Dat1Sel invalid, so the agent can choose again.
    if (message.isEmpty()) {
        QVERIFY(!f.dialogs().exists());
        QCOMPARE(f.state.Dat1Sel, Now.date().addDays(days));
        QVERIFY(f.feedback.alerts.isEmpty());
    } else {
        QVERIFY(f.dialogs().exists());
        QVERIFY(!f.state.Dat1Sel.isValid());
        QCOMPARE(f.feedback.alerts, QStringList{message});
    }
}

void TestUniForm::everyModeCanBeLeft_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("date") << UniModes::SelectDate;
    QTest::newRow("note") << UniModes::Note;
    QTest::newRow("history, an order viewed") << UniModes::History;
    QTest::newRow("payment kinds") << UniModes::PaymentKind;
    QTest::newRow("basket") << UniModes::Basket;
}

// Leaving acts on nothing: no date or note is taken and the placing stops with the order on screen,
// a viewed past order is not repeated, no payment kind is chosen, the basket keeps every line.
void TestUniForm::everyModeCanBeLeft() {
    QFETCH(QString, mode);
    FormFixture f;
    f.orderTwo();
    // The sentinel tells a handler that was never called apart from one called with an empty
    // string.
    QString handedOver = QStringLiteral("<not called>");
    f.ops.button_money_okClick = [&handedOver](const QString &kinds) { handedOver = kinds; };
    if (mode == UniModes::SelectDate) {
        f.dialogs().DialogSelDate();
        f.dialogs().setCalendarDate(Now.date().addDays(1));
    } else if (mode == UniModes::Note) {
        f.dialogs().DialogPrimZakaz();
        f.dialogs().setMemoText(QStringLiteral("позвонить"));
    } else if (mode == UniModes::History) {
        // A history form built by hand: ar_Uni holds a key and a past order's text (a header line
        // starting with @, then one goods line for ABC0000004), the list item carries the same
        // key, and ListViewAllChange(0) views it.
        UniForm &form = f.dialogs().create();
        form.VidForm = UniModes::History;
        form.ar_Uni.append(
            {QStringLiteral("1219100000.001"), QStringLiteral("@17;авто|\r\nABC0000004;10;5;"), QString()});
        form.ListViewAll.append({QStringLiteral("1219100000.001"), QString(), {}, false});
        f.dialogs().show();
        f.dialogs().ListViewAllChange(0);
    } else if (mode == UniModes::PaymentKind) {
        f.state.ListRaspredOplat = {QStringLiteral("1,Наличные"), QStringLiteral("2,Карта")};
        // Opens the payment-kind dialog for a single amount of 700.
        f.dialogs().formirRaspredOplDialog(QStringLiteral("700"));
    } else {
        f.dialogs().ButtonViewDocClick();
    }
    QVERIFY(f.form());
    // leave() closes the form without confirming; exists() turns false at once.
    f.dialogs().leave();
    QVERIFY(!f.dialogs().exists());
    // The disposal timer runs before the checks, so any follow-up it would start has already
    // happened.
    f.dispose();
    QCOMPARE(f.flowRuns, 0);
    QVERIFY(!f.state.Dat1Sel.isValid());
    QVERIFY(f.state.TextPrimZakaz.isEmpty());
    QVERIFY(!f.state.KeyFormPrimOK);
    QVERIFY(f.feedback.questions.isEmpty());
    // Only the payment dialog reports its leaving, with an empty choice; in the other modes the
    // payment handler is never called.
    QCOMPARE(handedOver, mode == UniModes::PaymentKind ? QString() : QStringLiteral("<not called>"));
    QCOMPARE(f.zaiav(QStringLiteral("Вода")), QStringLiteral("3"));
    QCOMPARE(f.zaiav(QStringLiteral("Сок")), QStringLiteral("2"));
    // Квас from the viewed past order stays out of the order, both in the rows and in ar_rez.
    QCOMPARE(f.zaiav(QStringLiteral("Квас")), QString());
    QCOMPARE(f.quantityOf(QStringLiteral("ABC0000004")), QString());
    // Вода and Сок are still ordered, so comboKlient_Enabled stays set.
    QVERIFY(f.state.comboKlient_Enabled);
}

void TestUniForm::noteDialog_data() {
    // The note as typed, and as stored after confirming.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // CR LF and parentheses are dropped and the blanks around them fold into one; outer blanks are
    // trimmed.
    QTest::newRow("line break and parentheses")
        << QStringLiteral(" после обеда\r\n(до 17)  ") << QStringLiteral("после обеда до 17");
    // Enter on a touch keypad may type a bare line feed; a tab or any control character alike.
    QTest::newRow("bare line feed") << QStringLiteral("звонить\nзаранее")
                                    << QStringLiteral("звонить заранее");
    // The literal is split after \x01 and \x7f because a hex escape would otherwise take the
    // following c and d as more hex digits.
    QTest::newRow("control characters") << QStringLiteral("a\tb\x01"
                                                          "c\x7f"
                                                          "d")
                                        << QStringLiteral("a b c d");
    // A presets file may hold byte 0x98, which windows-1251 leaves as a control character.
    QTest::newRow("control characters past 127")
        << QStringLiteral("a\u0098b\u0085c\u009fd") << QStringLiteral("a b c d");
    // The separators ; and | and the braces each become one blank.
    QTest::newRow("separators and braces") << QStringLiteral("a;b|c{d}e") << QStringLiteral("a b c d e");
    // The stored note keeps the first 100 characters.
    QTest::newRow("over 100 characters") << QString(150, QLatin1Char('x')) << QString(100, QLatin1Char('x'));
    // A character with no windows-1251 code is stored as ?.
    QTest::newRow("outside windows-1251") << QStringLiteral("кофе ☕") << QStringLiteral("кофе ?");
    // Blanks and line breaks only: the note is stored empty.
    QTest::newRow("blanks only") << QStringLiteral("  \r\n ") << QString();
}

void TestUniForm::noteDialog() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    FormFixture f;
    f.dialogs().DialogPrimZakaz();
    QCOMPARE(f.form()->VidForm, UniModes::Note);
    f.dialogs().setMemoText(typed);
    f.dialogs().ButtonOkClick();
    QVERIFY(!f.dialogs().exists());
    QCOMPARE(f.state.TextPrimZakaz, stored);
    // Confirming also sets KeyFormPrimOK, which leaving the form leaves unset
    // (everyModeCanBeLeft).
    QVERIFY(f.state.KeyFormPrimOK);
}

void TestUniForm::notePresets() {
    FormFixture f;
    // Missing: no presets, and no message.
    f.dialogs().DialogPrimZakaz();
    QVERIFY(f.form()->control(DialogNames::ComboBoxPrimZakaz)->items.isEmpty());
    QVERIFY(f.feedback.alerts.isEmpty());
    // Closed before the file is written, so the next DialogPrimZakaz reads the presets anew.
    f.dialogs().close();

    const QString longLine = QStringLiteral("д") + QString(120, QLatin1Char('z'));
    // The presets file in PathSaveNowZ holds an empty line, a blank one, a line of 121 characters
    // and one with ; and |.
    QVERIFY(writeTextLines(f.state.PathSaveNowZ + QStringLiteral("DopolnKL.txt"),
                           {QStringLiteral("после 14"), QString(), QStringLiteral("   "),
                            QStringLiteral("Без звонка"), longLine, QStringLiteral("бланк;счет|накладная")}));
    f.dialogs().DialogPrimZakaz();
    const UniControl *presets = f.form()->control(DialogNames::ComboBoxPrimZakaz);
    // Empty and blank lines are dropped; the rest come in the order shown and as written, uncut
    // and with their separators.
    QCOMPARE(presets->items,
             (QStringList{QStringLiteral("Без звонка"), QStringLiteral("бланк;счет|накладная"), longLine,
                          QStringLiteral("после 14")}));
    // Chosen: copied into the memo, cut to the memo's 100 characters; cleaned when confirmed.
    f.dialogs().ComboBoxOnChange(2);
    QCOMPARE(f.form()->control(DialogNames::MemoPrimZakaz)->text, longLine.left(100));
    // Choosing index 1 puts "бланк;счет|накладная" in the memo; confirming then turns ; and | into
    // blanks.
    f.dialogs().ComboBoxOnChange(1);
    f.dialogs().ButtonOkClick();
    QCOMPARE(f.state.TextPrimZakaz, QStringLiteral("бланк счет накладная"));
}

void TestUniForm::basketShowsTheOrder() {
    FormFixture f;
    f.orderTwo();
    f.dialogs().ButtonViewDocClick();
    QVERIFY(f.form());
    // The model tester checks that ListViewAll's rows and signals stay consistent for as long as
    // it lives, reporting failures through QtTest.
    QAbstractItemModelTester tester(&f.form()->ListViewAll,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(f.form()->VidForm, UniModes::Basket);
    const UniListModel &list = f.form()->ListViewAll;
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.item(0).text, QStringLiteral("Вода"));
    // The detail holds the quantity, a line break, then price and the line's sum: 3 × 25,5 =
    // 76,50.
    QCOMPARE(list.item(0).detail, QStringLiteral("3\r\n Х 25,5 = 76,50 р."));
    QCOMPARE(list.value(0, QStringLiteral("shifr_r")), QStringLiteral("ABC0000001"));
    QCOMPARE(list.value(0, QStringLiteral("kol")), QStringLiteral("3"));
    QCOMPARE(list.value(0, QStringLiteral("cena")), QStringLiteral("25,5"));
    QCOMPARE(list.value(1, QStringLiteral("name")), QStringLiteral("Сок"));
    // 76,50 for Вода plus 25,00 for Сок.
    QCOMPARE(f.form()->LabelSummaKorzin, QStringLiteral("101,50 р."));
    QVERIFY(f.form()->VarFormShow);
    // In basket mode the OK button carries no caption.
    QVERIFY(f.form()->ButtonOk.text.isEmpty());
}

void TestUniForm::listShowsACutOfALongText() {
    UniListModel list;
    // Ten million characters, far past what a list line shows.
    const QString huge(10'000'000, QChar(0x0416)); // "Ж"
    list.append({huge, huge, {}, false});
    // Display and detail roles give 299 characters and an ellipsis, 300 in all, while the item
    // keeps the whole text.
    const QString cut = QString(299, QChar(0x0416)) + QChar(0x2026);
    QCOMPARE(list.index(0).data().toString(), cut);
    QCOMPARE(list.index(0).data(UniListModel::DetailRole).toString(), cut);
    QCOMPARE(list.item(0).text, huge);
}

void TestUniForm::basketEdits_data() {
    QTest::addColumn<QStringList>("deleted"); // codes deleted in the basket
    QTest::addColumn<QString>("water");
    QTest::addColumn<QString>("juice");
    QTest::addColumn<bool>("newOrder");
    // water and juice are the quantities left in ar_rez once the basket closes, empty for a
    // deleted line; newOrder marks the case where the basket was emptied.
    QTest::newRow("unchanged") << QStringList{} << "3"
                               << "2" << false;
    QTest::newRow("one deleted") << QStringList{"ABC0000002"} << "3"
                                 << "" << false;
    QTest::newRow("emptied") << QStringList{"ABC0000001", "ABC0000002"} << ""
                             << "" << true;
}

void TestUniForm::basketEdits() {
    QFETCH(QStringList, deleted);
    QFETCH(QString, water);
    QFETCH(QString, juice);
    QFETCH(bool, newOrder);
    FormFixture f;
    f.orderTwo();
    f.dialogs().ButtonViewDocClick();
    // Each deleted code is looked up in the list as it stands, since removing an item shifts the
    // indices of those after it.
    for (const QString &code : deleted) {
        const UniListModel &list = f.form()->ListViewAll;
        for (int i = 0; i < list.count(); ++i)
            if (list.value(i, QStringLiteral("shifr_r")) == code)
                f.dialogs().removeBasketItem(i);
    }
    // OK closes the basket and writes the remaining lines back into the order.
    f.dialogs().ButtonOkClick();
    QCOMPARE(f.quantityOf(QStringLiteral("ABC0000001")), water);
    QCOMPARE(f.quantityOf(QStringLiteral("ABC0000002")), juice);
    // Emptying the basket clears comboKlient_Enabled; while lines remain it stays set.
    QCOMPARE(f.state.comboKlient_Enabled, !newOrder);
    QCOMPARE(f.zaiav(QStringLiteral("Сок")), juice);
    f.dispose();
    // Closing the basket never runs the order button's handler.
    QCOMPARE(f.flowRuns, 0);
}

// Closing the basket puts the quantities back into the rows; the row the agent chose stays the one
// the keys change.
void TestUniForm::keysActOnTheChosenRowAfterTheBasket() {
    FormFixture f;
    f.orderTwo();
    f.select(QStringLiteral("Вода"));
    f.dialogs().ButtonViewDocClick();
    f.dialogs().ButtonOkClick();
    QCOMPARE(f.list().selectedRow(), f.rowOf(QStringLiteral("Вода")));
    // One + acts on the chosen row: Вода goes from 3 to 4 and the other rows are unchanged.
    f.order.keypad.menuPlus_Click(QStringLiteral("+"));
    QCOMPARE(f.zaiav(QStringLiteral("Вода")), QStringLiteral("4"));
    QCOMPARE(f.zaiav(QStringLiteral("Сок")), QStringLiteral("2"));
    QCOMPARE(f.zaiav(QStringLiteral("Квас")), QString());
}

void TestUniForm::basketWithoutCountedLines_data() {
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    // shown tells whether the basket opens at all; total is the sum label when it does.
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("total");
    // A quantity of 0 does not count, and with no counted line the basket does not open.
    QTest::newRow("zero only") << "0"
                               << "25,5" << false << "";
    // A line that counts is shown, whatever its figures: the agent can see and delete it.
    QTest::newRow("priced 0") << "4"
                              << "0" << true << "0,00 р.";
    QTest::newRow("quantity no number") << "abc"
                                        << "25,5" << true << "0,00 р.";
    QTest::newRow("price no number") << "4"
                                     << "дорого" << true << "0,00 р.";
}

void TestUniForm::basketWithoutCountedLines() {
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(bool, shown);
    QFETCH(QString, total);
    FormFixture f;
    f.type(QStringLiteral("Вода"), QStringLiteral("1"));
    // The typed line is written into ar_rez first; its quantity and price are then overwritten
    // there directly, so the basket reads exactly the figures under test.
    f.order.lines.UpdateAr_Rez(true);
    f.list().clear();
    OrderLine &line = f.state.ar_rez[1];
    line.quantity = quantity;
    line.setPrice(price);
    f.dialogs().ButtonViewDocClick();
    QCOMPARE(f.dialogs().exists(), shown);
    if (shown) {
        QCOMPARE(f.form()->ListViewAll.count(), 1);
        // A figure that is no number counts as 0, so such a line totals 0,00 р.
        QCOMPARE(f.form()->LabelSummaKorzin, total);
    }
}

void TestUniForm::basketMarksShortLinesByCode() {
    FormFixture f({QStringLiteral("@Кофе"), QStringLiteral("Зерно;кг;9;500;ABC1000001;Цены\\Реализация:500"),
                   QStringLiteral("Молотый;кг;9;400;XABC1000001;Цены\\Реализация:400")});
    f.type(QStringLiteral("Зерно"), QStringLiteral("1"));
    f.type(QStringLiteral("Молотый"), QStringLiteral("5"));
    // Only the ground coffee is short; the beans' code is part of its code.
    f.state.ButtOKTagString = QStringLiteral("XABC1000001|5|3\r\n");
    f.dialogs().ButtonViewDocClick();
    const UniListModel &list = f.form()->ListViewAll;
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.item(0).text, QStringLiteral("Зерно"));
    // Matching is by whole code: ABC1000001 is contained in XABC1000001, yet its row is not
    // marked.
    QVERIFY(!list.item(0).marked);
    QVERIFY(list.item(1).marked);
    // A marked row gets its own foreground colour and a bold font.
    QCOMPARE(list.data(list.index(1), Qt::ForegroundRole).value<QColor>(), QColor::fromRgba(0xFFFF0000));
    QVERIFY(list.data(list.index(1), Qt::FontRole).value<QFont>().bold());
}

void TestUniForm::repeatOrder_data() {
    QTest::addColumn<QStringList>("orderLines");
    QTest::addColumn<QStringList>("filled"); // code=quantity
    QTest::addColumn<QString>("message");
    // done when every goods line was filled, part otherwise, including when nothing was.
    const QString done = QStringLiteral("Успешно заполнено!\r\n\r\nЗаказ успешно заполнен!");
    const QString part = QStringLiteral("Заказ заполнен не полностью!");
    // The header line starts with @ and is no goods line; goods lines are code;price;quantity;, so
    // "ABC0000001;25,5;3;" fills ABC0000001 with 3.
    const QString header = QStringLiteral("@17;авто|TimeStart=19.12.2021 10:00:00|");
    QTest::newRow("all known") << QStringList{header, "ABC0000001;25,5;3;", "ABC0000004;10;1,5;"}
                               << QStringList{"ABC0000001=3", "ABC0000004=1,5"} << done;
    QTest::newRow("3 lines, 2 known")
        << QStringList{header, "ABC0000001;25,5;3;", "ZZZ0000009;10;1;", "ABC0000002;12,5;2;"}
        << QStringList{"ABC0000001=3", "ABC0000002=2"} << part;
    // Nothing known: nothing is filled and the partial message still shows.
    QTest::newRow("none known") << QStringList{header, "ZZZ0000009;10;1;"} << QStringList{} << part;
    // Сахар's group has not been shown to the client yet: its row shows all the same.
    QTest::newRow("goods of a group not priced yet")
        << QStringList{header, "ABC0000001;25,5;3;", "ABC0000005;55;2;"}
        << QStringList{"ABC0000001=3", "ABC0000005=2"} << done;
    // Lines no writer of ours makes: counted, never filled, so nothing malformed reaches an order.
    QTest::newRow("malformed lines") << QStringList{header,
                                                    "ABC0000001",
                                                    "ABC0000002;12,5;много;",
                                                    "ABC0000004;10;-2;",
                                                    "ABC0000003;abc;1;",
                                                    "ABC0000004;10;2;"}
                                     << QStringList{"ABC0000004=2"} << part;
    // Blanks and control characters around a number are dropped, never stored in the order line.
    QTest::newRow("numbers with blanks around")
        << QStringList{header, QStringLiteral("ABC0000001;\t25,5 ;\x1b"
                                              "3 ;")}
        << QStringList{"ABC0000001=3"} << done;
}

void TestUniForm::repeatOrder() {
    QFETCH(QStringList, orderLines);
    QFETCH(QStringList, filled);
    QFETCH(QString, message);
    FormFixture f;
    UniForm &form = f.dialogs().create();
    form.VidForm = UniModes::History;
    form.ar_Uni.append(
        {QStringLiteral("1219100000.001"), orderLines.join(QStringLiteral("\r\n")), QString()});
    form.ListViewAll.append({QStringLiteral("1219100000.001"), QString(), {}, false});
    f.dialogs().show();
    // The entry is viewed first; OK then repeats the viewed order and closes the form.
    f.dialogs().ListViewAllChange(0);
    f.dialogs().ButtonOkClick();
    QVERIFY(!f.dialogs().exists());
    QStringList got;
    // Collects the ordered lines in ar_rez order as code=quantity, to compare with filled.
    for (const OrderLine &line : f.state.ar_rez)
        if (line.ordered())
            got << line.code + QLatin1Char('=') + line.quantity;
    QCOMPARE(got, filled);
    for (const OrderLine &line : f.state.ar_rez)
        QCOMPARE(line.priceText(), kvTrim(line.priceText()));
    QCOMPARE(f.feedback.alerts, QStringList{message});
    // comboKlient_Enabled is set only when something was filled.
    QCOMPARE(f.state.comboKlient_Enabled, !filled.isEmpty());
    if (!filled.isEmpty()) {
        // After a fill the all-stock switch is on and the list shows just the filled rows, the
        // first one chosen.
        QVERIFY(f.state.view.isChecked(ControlNames::SwitchAllSklad));
        QCOMPARE(f.list().count(), filled.size());
        QCOMPARE(f.list().selectedRow(), 0);
        // Each row shows the price the order counts: the repeated order's.
        for (int i = 0; i < f.list().count(); ++i) {
            const GoodsRow &row = f.list().row(i);
            // Each row's price is formatted with two decimals from the price its ar_rez line
            // holds, which came from the repeated order.
            QCOMPARE(row.cena, FormatMoney(QStringLiteral("0.00"), f.state.ar_rez.at(row.line).price()));
        }
    }
}

void TestUniForm::repeatDuringAnOrder_data() {
    // answer is the reply to the question whether to cancel the order in progress.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("water");
    QTest::addColumn<QString>("kvass");
    // Yes empties Вода's 3 and fills Квас with 4 from the past order; No leaves the order as it
    // was.
    QTest::newRow("yes empties and fills") << int(ResultYes) << ""
                                           << "4";
    QTest::newRow("no changes nothing") << int(ResultNo) << "3"
                                        << "";
}

void TestUniForm::repeatDuringAnOrder() {
    QFETCH(int, answer);
    QFETCH(QString, water);
    QFETCH(QString, kvass);
    FormFixture f;
    f.type(QStringLiteral("Вода"), QStringLiteral("3"));
    QVERIFY(f.state.comboKlient_Enabled);
    UniForm &form = f.dialogs().create();
    form.VidForm = UniModes::History;
    form.ar_Uni.append({QStringLiteral("a"), QStringLiteral("@17;авто|\r\nABC0000004;10;4;"), QString()});
    form.ListViewAll.append({QStringLiteral("a"), QString(), {}, false});
    f.dialogs().show();
    f.dialogs().ListViewAllChange(0);
    // The box answers later, as a real one does: the form has closed by then.
    f.feedback.deferAnswers = true;
    f.feedback.answerNext(answer);
    f.dialogs().ButtonOkClick();
    QVERIFY(!f.dialogs().exists());
    // The question is asked exactly once, after the form has closed.
    QCOMPARE(f.feedback.questions.size(), 1);
    QCOMPARE(f.feedback.questions.first().text, QStringLiteral("Вы действительно хотите отменить заявку?"));
    // Delivers the deferred answer; the quantities are checked only after it.
    f.feedback.answerPending();
    QCOMPARE(f.quantityOf(QStringLiteral("ABC0000001")), water);
    QCOMPARE(f.quantityOf(QStringLiteral("ABC0000004")), kvass);
    // Either way an order remains, so comboKlient_Enabled stays set.
    QVERIFY(f.state.comboKlient_Enabled);
}

void TestUniForm::historyPageRenderedOnce() {
    FormFixture f;
    int renders = 0;
    // Renders a past order's page; the counter shows whether viewing renders it again.
    f.ops.menuOneNaklClick = [&renders](const QString &kind, const QString &text) -> QString {
        ++renders;
        return QStringLiteral("<html>") + kind + QLatin1Char(' ') + text + QStringLiteral("</html>");
    };
    QStringList shown;
    f.ops.kvFileHTMLBrowsView = [&shown](const QString &path) { shown << path; };
    UniForm &form = f.dialogs().create();
    form.VidForm = UniModes::History;
    form.ar_Uni.append({QStringLiteral("a"), QStringLiteral("@17;авто|"), QString()});
    form.ListViewAll.append({QStringLiteral("a"), QString(), {}, false});
    f.dialogs().show();
    // In history mode the OK button reads as the repeat-order action.
    QCOMPARE(form.ButtonOk.text, QStringLiteral("повторить заказ"));
    f.dialogs().ListViewAllChange(0);
    // Viewing the same entry twice renders once but shows the page twice.
    f.dialogs().ListViewAllChange(0);
    QCOMPARE(renders, 1);
    const QString doc = f.state.PathSaveNowZ + QStringLiteral("doc.htm");
    QCOMPARE(shown, (QStringList{doc, doc}));
    QString page;
    QVERIFY(readTextFile(doc, &page).ok());
    // The page written to doc.htm is the render of the order's text with the kind "View".
    QCOMPARE(page, QStringLiteral("<html>View @17;авто|</html>"));

    // The page cannot be written: the agent learns which file and why, and nothing is shown.
    QVERIFY(QFile::remove(doc));
    // A directory named doc.htm makes writing the page fail.
    QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("doc.htm")));
    f.dialogs().ListViewAllChange(0);
    // A failed write shows nothing and gives a single alert naming the file.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(f.feedback.alerts.size(), 1);
    QVERIFY(f.feedback.alerts.first().startsWith(QStringLiteral("Ошибка при записи в файл! ") + doc));
}

void TestUniForm::disposalResumesTheFlow_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("runs");
    QTest::newRow("date") << UniModes::SelectDate << 1;
    QTest::newRow("note") << UniModes::Note << 1;
    QTest::newRow("stock check") << UniModes::StockCheck << 0;
    QTest::newRow("basket") << UniModes::Basket << 0;
    QTest::newRow("payment kinds") << UniModes::PaymentKind << 0;
}

void TestUniForm::disposalResumesTheFlow() {
    QFETCH(QString, mode);
    QFETCH(int, runs);
    FormFixture f;
    QList<UniForm *> freed;
    // formFreed is recorded so the test can see when the form is actually freed.
    QObject::connect(&f.dialogs(), &UniDialogs::formFreed, [&freed](UniForm *form) { freed << form; });
    UniForm &form = f.dialogs().create();
    form.VidForm = mode;
    f.dialogs().show();
    f.dialogs().close();
    // Closed: gone for the openers at once, freed and followed up only on the timer's tick.
    QVERIFY(!f.dialogs().exists());
    // The disposal timer is tagged " FUni " while a closed form waits to be freed, and untagged
    // once it has been.
    QCOMPARE(f.stages.disposal.tag(), QStringLiteral(" FUni "));
    QVERIFY(freed.isEmpty());
    QCOMPARE(f.flowRuns, 0);
    f.dispose();
    QCOMPARE(freed, QList<UniForm *>{&form});
    // Only the date and note modes resume the order flow on disposal, running the order button's
    // handler once.
    QCOMPARE(f.flowRuns, runs);
    QVERIFY(f.stages.disposal.tag().isEmpty());
}

void TestUniForm::paymentKinds() {
    FormFixture f;
    // Each payment kind is "code,name".
    f.state.ListRaspredOplat = {QStringLiteral("1,Наличные"), QStringLiteral("2,Карта")};
    QString handedOver = QStringLiteral("<not called>");
    f.ops.button_money_okClick = [&handedOver](const QString &kinds) { handedOver = kinds; };
    // The amounts come one per line, here 100 and 50,5, each getting a row of radio buttons.
    f.dialogs().formirRaspredOplDialog(QStringLiteral("100\r\n50,5"));
    UniForm *form = f.form();
    QCOMPARE(form->VidForm, UniModes::PaymentKind);
    QCOMPARE(form->control(DialogNames::LabelRaspredOplat)->text,
             QStringLiteral("Выберите(подтвердите) способ оплаты!"));
    // Row 1 is the second amount, 50,5.
    QCOMPARE(form->control(DialogNames::LabelSummaOplat + "1")->text, QStringLiteral("Сумма: 50,5 р. "));
    for (int row = 0; row < 2; ++row) {
        const auto radios = form->radiosOfRow(row);
        QCOMPARE(radios.size(), 2);
        // In reverse list order, the first kind checked.
        QCOMPARE(radios.at(0)->text, QStringLiteral("Карта"));
        QCOMPARE(radios.at(1)->text, QStringLiteral("Наличные"));
        // radiosOfRow lists the kinds in reverse, so Наличные, the first kind, is at index 1 and
        // is the one checked.
        QVERIFY(radios.at(1)->checked && !radios.at(0)->checked);
        for (const UniControl *radio : radios)
            QCOMPARE(radio->group, DialogNames::GrourRadio + QString::number(row));
    }
    const QString cash = DialogNames::LabelItogOplat + "0";
    const QString card = DialogNames::LabelItogOplat + "1";
    // Every amount starts on the first kind: 100 + 50,5 = 150,50 in cash and 0,00 by card.
    QCOMPARE(form->control(cash)->text, QStringLiteral("Наличные\r\n150,50"));
    QCOMPARE(form->control(card)->text, QStringLiteral("Карта\r\n0,00"));
    QCOMPARE(form->PanelNizLines, 2);

    // Moving row 1 to the card: cash keeps 100,00 and the card takes 50,50.
    f.dialogs().checkRadio(form->radiosOfRow(1).at(0)->name);
    QCOMPARE(form->control(cash)->text, QStringLiteral("Наличные\r\n100,00"));
    QCOMPARE(form->control(card)->text, QStringLiteral("Карта\r\n50,50"));
    QVERIFY(!form->radiosOfRow(1).at(1)->checked);
    QVERIFY(form->radiosOfRow(0).at(1)->checked); // the other amount's group is untouched

    f.dialogs().ButtonOkClick();
    // The payment gets one "amount;code" record per row, each ended by CR LF.
    QCOMPARE(handedOver, QStringLiteral("100;1\r\n50,5;2\r\n"));
    QVERIFY(!f.dialogs().exists());
}

void TestUniForm::paymentKindsClosedWithoutChoice() {
    FormFixture f;
    f.state.ListRaspredOplat = {QStringLiteral("1,Наличные")};
    QString handedOver = QStringLiteral("<not called>");
    f.ops.button_money_okClick = [&handedOver](const QString &kinds) { handedOver = kinds; };
    f.dialogs().formirRaspredOplDialog(QStringLiteral("100"));
    // Closed another way than by its button: the payment learns that no kind was chosen.
    f.dialogs().close();
    // Closing without the button hands the payment an empty string.
    QCOMPARE(handedOver, QString());
}

void TestUniForm::paymentKindsBadInput() {
    FormFixture f;
    // A kind without a comma and one with an empty code are skipped, leaving only Карта with code
    // 2.
    f.state.ListRaspredOplat = {QStringLiteral("Наличные"), QStringLiteral(",Без кода"),
                                QStringLiteral("2,Карта")};
    // Blank lines among the amounts are skipped, so 100 is the only row.
    f.dialogs().formirRaspredOplDialog(QStringLiteral("\r\n100\r\n  \r\n"));
    const UniForm *form = f.form();
    const auto radios = form->radiosOfRow(0);
    QCOMPARE(radios.size(), 1);
    // A radio's hint joins its row's amount and its kind's code.
    QCOMPARE(radios.first()->hint, QStringLiteral("100;2"));
    QVERIFY(form->radiosOfRow(1).isEmpty());
    QVERIFY(form->control(DialogNames::LabelItogOplat + "0"));
    // There is one total label, for the one kind left.
    QVERIFY(!form->control(DialogNames::LabelItogOplat + "1"));
}

void TestUniForm::sizing() {
    FormFixture f;
    f.feedback.rect = QRect(40, 30, 601, 961);
    f.dialogs().create();
    f.dialogs().fUniRazmer();
    // The form takes about 90% of the 601 × 961 window, rounded to 541 × 865, and is centred: (601
    // − 541) / 2 = 30 and (961 − 865) / 2 = 48, counted from the window's corner and not from its
    // 40, 30 position.
    QCOMPARE(f.form()->bounds, QRect(30, 48, 541, 865));
    // fillMainWindow covers the whole window and gives the OK button the width fraction passed,
    // 0.35.
    f.dialogs().fillMainWindow(0.35);
    QCOMPARE(f.form()->bounds, QRect(0, 0, 601, 961));
    QCOMPARE(f.form()->ButtonOk.widthFraction, 0.35);
}

QTEST_GUILESS_MAIN(TestUniForm)
#include "test_dialog_form.moc"
