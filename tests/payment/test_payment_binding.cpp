// Binding a payment to the client's open documents: the list, its check marks, the label, the
// summary, the hints the controls paint and when the keypad types.
#include "payment_fixture.h"
#include "payment_hints.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {
// Colours the checks expect on labels and combo items, compared in full including alpha.
const QColor Black = QColor::fromRgba(0xFF000000);
const QColor Green = QColor::fromRgba(0xFF008000);
const QColor Red = QColor::fromRgba(0xFFFF0000);
} // namespace

class TestPaymentBinding : public QObject {
    Q_OBJECT
private slots:
    void choosingTheClient();
    void blockedAndSameAsOrderClient();
    void todaysPaymentsCorrectTheList();
    void label_data();
    void label();
    void minusClearsTheBinding();
    void dismissingTogglesTheChosenEntry();
    void uncheckingTheChosenKeepsTheOtherBound();
    void popupMarksChecked();
    void summary();
    void brokenEntries();
    void hints_data();
    void hints();
    void keypad_data();
    void keypad();
    void okFollowsTheAmount_data();
    void okFollowsTheAmount();
    void enteringTheTab();
};

// Choosing a client clears the amount typed before (99). The client's third field ("17") becomes
// N_KLAllOpl, its balance is added to the label, and its documents follow a leading "-" that
// clears the binding.
void TestPaymentBinding::choosingTheClient() {
    PaymentFixture f;
    f.load();
    QAbstractItemModelTester tester(f.state.ComboPrivMoney.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    f.typeAmount(QStringLiteral("99"));
    f.choose(0);
    QCOMPARE(f.state.N_KLAllOpl, QStringLiteral("17"));
    QCOMPARE(f.state.view.text(ControlNames::LabelNameKlOplata),
             QStringLiteral("Клиент (покупатель)  -3250"));
    QCOMPARE(f.state.fOplcurrKl_DolgRasch,
             QStringLiteral("-;105 01.12.2021 -1500;106 02.12.2021 -2000;107 03.12.2021 250;"));
    QCOMPARE(f.entries(),
             (QStringList{"-", "105 01.12.2021 -1500", "106 02.12.2021 -2000", "107 03.12.2021 250"}));
    // Nothing is chosen in the list yet. The label turns green because the client has documents.
    QCOMPARE(f.state.ComboPrivMoney.currentIndex(), -1);
    QCOMPARE(f.label(), QStringLiteral("Привязка"));
    QCOMPARE(f.state.view.textColor(ControlNames::LabelFormOplPriv), Green);
    QVERIFY(f.amount().isEmpty());
    QVERIFY(!f.okEnabled());

    // A client without documents: no list, the label stays black.
    f.choose(1);
    QCOMPARE(f.state.N_KLAllOpl, QStringLiteral("18"));
    QVERIFY(f.state.fOplcurrKl_DolgRasch.isEmpty());
    QCOMPARE(f.state.ComboPrivMoney.count(), 0);
    QCOMPARE(f.state.view.textColor(ControlNames::LabelFormOplPriv), Black);

    // No client: nothing of the last one is offered.
    f.choose(-1);
    QVERIFY(f.state.N_KLAllOpl.isEmpty());
    QCOMPARE(f.state.ComboPrivMoney.count(), 0);
}

// The blocked client's combo item is painted red. The client label is green for client 0, the
// order tab's client, and black for client 2.
void TestPaymentBinding::blockedAndSameAsOrderClient() {
    PaymentFixture f;
    f.load();
    // The order tab's client is the first one.
    QCOMPARE(f.state.ComboKlients.currentIndex(), 0);
    f.choose(2);
    QCOMPARE(f.state.ComboMoney_klient.model()->index(2, 0).data(Qt::ForegroundRole).value<QBrush>().color(),
             Red);
    QCOMPARE(f.state.view.textColor(ControlNames::LabelNameKlOplata), Black);
    f.choose(0);
    QCOMPARE(f.state.view.textColor(ControlNames::LabelNameKlOplata), Green);
}

// Today's archived payments for client 17 are subtracted from the documents. 500 paid on 105
// leaves -1500+500 = -1000. 2000 paid on 106 clears it, so it drops out.
void TestPaymentBinding::todaysPaymentsCorrectTheList() {
    PaymentFixture f;
    f.load();
    f.archivePayment(QStringLiteral("K1220100000.07"), {"@17;авто;", "500", "105", "01.12.2021"});
    f.archivePayment(QStringLiteral("K1220100001.07"), {"@17;авто;", "2000", "106", "02.12.2021"});
    f.choose(0);
    QCOMPARE(f.entries(), (QStringList{"-", "105 01.12.2021 -1000", "107 03.12.2021 250"}));
    // Everything paid: no "-" either.
    f.archivePayment(QStringLiteral("K1220100002.07"), {"@17;авто;", "1000", "105", "01.12.2021"});
    // 1000 more on 105 and -250 on 107 clear every document. Choosing another client and then 0
    // again reads the list anew, and it comes back empty.
    f.archivePayment(QStringLiteral("K1220100003.07"), {"@17;авто;", "-250", "107", "03.12.2021"});
    f.choose(1);
    f.choose(0);
    QVERIFY(f.state.fOplcurrKl_DolgRasch.isEmpty());
    QCOMPARE(f.state.ComboPrivMoney.count(), 0);
    QCOMPARE(bindingListHint(f.state).text, QStringLiteral("привязки нет, введите сумму"));
}

// The label adds the amounts with their signs flipped: -1500 and -2000 give 3500, and the credit
// 250 gives -250. Tag 1 is set only when every document is checked. The amount field is filled
// only when exactly one document is checked, for example "1500" for -1500. Picking an item again
// unchecks it.
void TestPaymentBinding::label_data() {
    QTest::addColumn<QList<int>>("picks");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("amount");
    QTest::newRow("one debt") << QList<int>{1} << "Привязка 1500 = 1500" << 0 << "1500";
    QTest::newRow("two debts") << QList<int>{1, 2} << "Привязка 3500 = 1500+2000" << 0 << "";
    QTest::newRow("one credit") << QList<int>{3} << "Привязка -250 = -250" << 0 << "-250";
    QTest::newRow("all checked") << QList<int>{1, 2, 3} << "Привязка 3250 = 1500+2000+-250" << 1 << "";
    QTest::newRow("checked twice is unchecked")
        << QList<int>{1, 2, 2} << "Привязка 1500 = 1500" << 0 << "1500";
    QTest::newRow("unchecked again") << QList<int>{1, 1} << "Привязка" << 0 << "";
}

void TestPaymentBinding::label() {
    QFETCH(QList<int>, picks);
    QFETCH(QString, label);
    QFETCH(int, tag);
    QFETCH(QString, amount);
    PaymentFixture f;
    f.load();
    f.choose(0);
    for (int item : picks)
        f.pick(item);
    QCOMPARE(f.label(), label);
    QCOMPARE(f.state.LabelFormOplPrivTag, tag);
    QCOMPARE(f.amount(), amount);
}

void TestPaymentBinding::minusClearsTheBinding() {
    PaymentFixture f;
    f.load();
    f.choose(0);
    f.pick(1);
    f.pick(2);
    // With two documents checked, OK is enabled even though the amount field is empty.
    QVERIFY(f.okEnabled());
    f.binding.ComboPrivMoneyPopup();
    // While the popup is open, checked entries carry a "* " prefix. Picking "-" removes every
    // check and every mark, and the label reads "Привязка 0".
    QCOMPARE(f.state.ComboPrivMoney.itemText(1), QStringLiteral("* 105 01.12.2021 -1500"));
    f.state.ComboPrivMoney.setCurrentIndex(0);
    f.binding.ComboPrivMoneyClosePopup();
    QCOMPARE(f.label(), QStringLiteral("Привязка 0"));
    QVERIFY(f.binding.checkedItems().isEmpty());
    QCOMPARE(f.state.ComboPrivMoney.itemText(1), QStringLiteral("105 01.12.2021 -1500"));
    QVERIFY(f.amount().isEmpty());
    QVERIFY(!f.okEnabled());
}

// Closing the popup without choosing anything toggles the entry still current. Entry 2 is
// unchecked, then checked again, and its 2000 comes back.
void TestPaymentBinding::dismissingTogglesTheChosenEntry() {
    PaymentFixture f;
    f.load();
    f.choose(0);
    f.pick(2);
    QCOMPARE(f.binding.checkedItems(), QList<int>{2});
    // Opened and dismissed while entry 2 is chosen: the change step does not run.
    f.binding.ComboPrivMoneyPopup();
    f.binding.ComboPrivMoneyClosePopup();
    QVERIFY(f.binding.checkedItems().isEmpty());
    QCOMPARE(f.label(), QStringLiteral("Привязка"));
    QVERIFY(f.amount().isEmpty());
    f.binding.ComboPrivMoneyPopup();
    f.binding.ComboPrivMoneyClosePopup();
    QCOMPARE(f.binding.checkedItems(), QList<int>{2});
    QCOMPARE(f.amount(), QStringLiteral("2000"));
}

void TestPaymentBinding::uncheckingTheChosenKeepsTheOtherBound() {
    PaymentFixture f;
    f.load();
    f.choose(0);
    f.pick(1);
    f.pick(2);
    // Picks 1, 2, 1 leave only document 106 checked. Its number and amount fill prNomer and
    // prSumma.
    f.pick(1); // another item chosen: the change step unchecks it
    QCOMPARE(f.binding.checkedItems(), QList<int>{2});
    // The field asks for the document still checked, not for the one just unchecked.
    QCOMPARE(f.amount(), QStringLiteral("2000"));
    QCOMPARE(f.state.prNomer, QStringLiteral("106"));
    QCOMPARE(f.state.prSumma, QStringLiteral("2000"));
}

void TestPaymentBinding::popupMarksChecked() {
    PaymentFixture f;
    f.load();
    f.choose(0);
    f.pick(1);
    f.pick(3);
    f.binding.ComboPrivMoneyPopup();
    QCOMPARE(f.entries(),
             (QStringList{"-", "* 105 01.12.2021 -1500", "106 02.12.2021 -2000", "* 107 03.12.2021 250"}));
    // Choosing a marked entry in the popup unchecks it, so it loses its "* " on the next opening.
    f.state.ComboPrivMoney.setCurrentIndex(1);
    f.binding.ComboPrivMoneyClosePopup();
    f.binding.ComboPrivMoneyPopup();
    QCOMPARE(f.entries(),
             (QStringList{"-", "105 01.12.2021 -1500", "106 02.12.2021 -2000", "* 107 03.12.2021 250"}));
}

void TestPaymentBinding::summary() {
    PaymentFixture f;
    f.load();
    f.choose(0);
    f.binding.messPrivSumm();
    QVERIFY(f.feedback.alerts.isEmpty()); // nothing checked, nothing told
    f.pick(1);
    f.pick(2);
    f.binding.messPrivSumm();
    // The summary lists each checked document and their total of 1500 + 2000 = 3500. Lines are
    // joined by CR LF, and the total is written as "3 500,00".
    QCOMPARE(f.feedback.alerts,
             QStringList{"Выбрано для оплаты\r\n\r\n105 01.12.2021 -1500\r\n106 02.12.2021 "
                         "-2000\r\n\r\n     Всего:  3 500,00"});
}

void TestPaymentBinding::brokenEntries() {
    PaymentFixture f;
    // Document 105 has no amount and 106 has "-2a00". Both are shown as they came, and each is
    // counted as 0.
    f.load(
        {QStringLiteral("Иванов ИП|-1500;105 01.12.2021;106 02.12.2021 -2a00;107 03.12.2021 -500;|17|||")});
    f.choose(0);
    // Shown as the office sent them, counted 0.
    QCOMPARE(f.entries(),
             (QStringList{"-", "105 01.12.2021", "106 02.12.2021 -2a00", "107 03.12.2021 -500"}));
    f.pick(2);
    f.pick(3);
    // 2a00 counts 0 and -500 counts 500, so the total is 500.
    QCOMPARE(f.label(), QStringLiteral("Привязка 500 = 2a00+500"));
    // Two documents are two documents, whatever their amounts hold.
    QVERIFY(multiBinding(f.state));
    // With several documents checked and one of them broken, OK asks no question. It shows one
    // alert naming document 106 and writes no payment.
    f.writer.button_money_okClick();
    QVERIFY(f.feedback.questions.isEmpty());
    QCOMPARE(f.feedback.alerts.size(), 1);
    QVERIFY2(f.feedback.alerts.first().contains(QStringLiteral("106 02.12.2021")),
             qPrintable(f.feedback.alerts.first()));
    QVERIFY(f.archivedFiles().isEmpty());
}

// "(3)" is the client's number of documents. The box hint appears only when no client is chosen.
// The amount field shows a hint only when two or more documents are checked: a black background
// for some of them, dark green for all of them.
void TestPaymentBinding::hints_data() {
    QTest::addColumn<int>("client");
    QTest::addColumn<QList<int>>("picks");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QColor>("fieldBackground");
    QTest::newRow("no client") << -1 << QList<int>{} << "выберите клиента"
                               << "выберите клиента (нажать)"
                               << "" << QColor();
    QTest::newRow("client with documents") << 0 << QList<int>{} << "выберите сумму (3) (нажать)"
                                           << ""
                                           << "" << QColor();
    QTest::newRow("client without documents") << 1 << QList<int>{} << "привязки нет, введите сумму"
                                              << ""
                                              << "" << QColor();
    QTest::newRow("one checked") << 0 << QList<int>{1} << "105 01.12.2021"
                                 << ""
                                 << "" << QColor();
    QTest::newRow("checked, then unchecked") << 0 << QList<int>{1, 1} << "выберите сумму (3) (нажать)"
                                             << ""
                                             << "" << QColor();
    QTest::newRow("checked, then \"-\"") << 0 << QList<int>{1, 0} << "выберите сумму (3) (нажать)"
                                         << ""
                                         << "" << QColor();
    QTest::newRow("two checked") << 0 << QList<int>{1, 2} << "105 01.12.2021, 106 02.12.2021"
                                 << ""
                                 << "3500 = 1500+2000\nсброс: привязка, выбрать \"-\" " << QColor(Qt::black);
    QTest::newRow("all checked") << 0 << QList<int>{1, 2, 3}
                                 << "105 01.12.2021, 106 02.12.2021, 107 03.12.2021"
                                 << ""
                                 << "3250 = 1500+2000+-250\nсброс: привязка, выбрать \"-\" "
                                 << QColor::fromRgba(0xFF006400);
}

void TestPaymentBinding::hints() {
    QFETCH(int, client);
    QFETCH(QList<int>, picks);
    QFETCH(QString, list);
    QFETCH(QString, box);
    QFETCH(QString, field);
    QFETCH(QColor, fieldBackground);
    PaymentFixture f;
    f.load();
    f.choose(client);
    for (int item : picks)
        f.pick(item);
    QCOMPARE(bindingListHint(f.state).text, list);
    QCOMPARE(clientBoxHint(f.state).text, box);
    const PaymentHint amount = amountFieldHint(f.state);
    QCOMPARE(amount.text, field);
    QCOMPARE(amount.shown, !field.isEmpty());
    if (amount.shown) {
        QCOMPARE(amount.background, fieldBackground);
        QVERIFY(amount.italic && amount.wordWrap);
        QCOMPARE(amount.fontPercent, 150);
    }
}

// The keypad types while one document at most is checked. Two checked documents, or OnlyPrivaz
// with a single check, turn it off, and so does having no client.
void TestPaymentBinding::keypad_data() {
    QTest::addColumn<int>("client");
    QTest::addColumn<QList<int>>("picks");
    QTest::addColumn<bool>("onlyBound");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no client") << -1 << QList<int>{} << false << false;
    QTest::newRow("client") << 0 << QList<int>{} << false << true;
    QTest::newRow("one checked") << 0 << QList<int>{1} << false << true;
    QTest::newRow("two checked") << 0 << QList<int>{1, 2} << false << false;
    QTest::newRow("back to one") << 0 << QList<int>{1, 2, 2} << false << true;
    QTest::newRow("only bound payments") << 0 << QList<int>{1} << true << false;
}

void TestPaymentBinding::keypad() {
    QFETCH(int, client);
    QFETCH(QList<int>, picks);
    QFETCH(bool, onlyBound);
    QFETCH(bool, enabled);
    PaymentFixture f;
    f.load();
    f.state.OnlyPrivaz = onlyBound;
    // enterTab runs before the client is chosen, so the keypad state follows each later change.
    f.binding.enterTab();
    f.choose(client);
    for (int item : picks)
        f.pick(item);
    QCOMPARE(paymentKeypadEnabled(f.state), enabled);
    QCOMPARE(f.state.view.isEnabled(ControlNames::PanelCalc), enabled);
}

// Client 1 has no documents, so only the typed text decides OK. It must be a nonzero number with
// at most one comma and one leading minus.
void TestPaymentBinding::okFollowsTheAmount_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("whole") << "700" << true;
    QTest::newRow("decimals") << "700,5" << true;
    QTest::newRow("refund") << "-250" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("00") << "00" << false;
    QTest::newRow("-0") << "-0" << false;
    QTest::newRow("0,00") << "0,00" << false;
    QTest::newRow("1,2,3") << "1,2,3" << false;
    QTest::newRow("--5") << "--5" << false;
    QTest::newRow("comma") << "," << false;
    QTest::newRow("minus") << "-" << false;
}

void TestPaymentBinding::okFollowsTheAmount() {
    QFETCH(QString, amount);
    QFETCH(bool, enabled);
    PaymentFixture f;
    f.load();
    f.choose(1);
    f.typeAmount(amount);
    QCOMPARE(f.okEnabled(), enabled);
}

void TestPaymentBinding::enteringTheTab() {
    PaymentFixture f;
    f.load();
    f.state.ComboKlients.setCurrentIndex(2);
    // enterTab marks the keypad as the payment tab's (tag 1), takes the order tab's client (2) and
    // shows the payment amount area.
    f.binding.enterTab();
    QCOMPARE(f.state.PanelCalcTag, 1);
    QCOMPARE(f.state.ComboMoney_klient.currentIndex(), 2);
    QVERIFY(f.state.view.isVisible(ControlNames::RectangleSummaOpl));
    // The order screen unlocking its keypad as the references load does not unlock it here.
    f.choose(-1);
    // Without a client the keypad stays off, even when the order screen enables its list and
    // keypad afterwards.
    QVERIFY(!f.state.view.isEnabled(ControlNames::PanelCalc));
    f.state.view.setEnabled(ControlNames::ListTov, true);
    f.state.view.setEnabled(ControlNames::PanelCalc, true);
    QVERIFY(!f.state.view.isEnabled(ControlNames::PanelCalc));
    // Back on the order tab the keypad is as its goods list.
    f.binding.leaveTab();
    QCOMPARE(f.state.PanelCalcTag, 0);
    QVERIFY(!f.state.view.isVisible(ControlNames::RectangleSummaOpl));
    QVERIFY(f.state.view.isEnabled(ControlNames::PanelCalc));

    // An amount typed for another client keeps that client; the documents are read again.
    f.choose(0);
    f.typeAmount(QStringLiteral("100"));
    f.archivePayment(QStringLiteral("K1220100000.07"), {"@17;авто;", "1500", "105", "01.12.2021"});
    // The order tab's client is still 2, yet client 0 is kept because an amount was typed for it.
    // The list is read again: the archived 1500 clears document 105.
    f.binding.enterTab();
    QCOMPARE(f.state.ComboMoney_klient.currentIndex(), 0);
    QCOMPARE(f.entries(), (QStringList{"-", "106 02.12.2021 -2000", "107 03.12.2021 250"}));
}

QTEST_GUILESS_MAIN(TestPaymentBinding)
#include "test_payment_binding.moc"
