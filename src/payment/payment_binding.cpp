/*
 * Keeps the payment tab's binding in AppState and ViewState in step with the chosen client and the
 * checked documents. Choosing a client runs ComboMoney_klientChange, which rebuilds
 * fOplcurrKl_DolgRasch from the client's details corrected by today's archived payments, fills
 * ComboPrivMoney from it and keeps the same split in entries_, so list item i and entries_ item i
 * are one document, with item 0 the reset item. Each check or uncheck runs toggle, then
 * ProcRepriviaz for the label and its total, then showCheckedAmount for the amount field, then
 * refreshControls for the OK button and, while onTab_ is set, the keypad. While paymentRunning is
 * set the change handlers return early and the OK button and keypad stay disabled.
 */
#include "payment_binding.h"

#include "app_state.h"
#include "clock.h"
#include "control_names.h"
#include "debt_entries.h"
#include "feedback.h"
#include "field_separators.h"
#include "kvutil.h"
#include "paths.h"
#include "payment_correction.h"
#include "payment_hints.h"
#include "screen_colors.h"

namespace {
const QString &Label = ControlNames::LabelFormOplPriv;
const QString &Amount = ControlNames::EditMoney_summa;
const QString &OK = DialogNames::button_money_ok;
// Eight letters: with the space ProcRepriviaz adds after it, this is the nine-character prefix
// that amountFieldHint skips with LabelWordLength.
const QString LabelWord = QStringLiteral("Привязка");
// Shown in item texts only to mark checked items while the popup is open; ComboPrivMoneyPopup adds
// and strips it, and the reset on item 0 strips it too.
const QString CheckedPrefix = QStringLiteral("* ");
// Put ahead of the corrected entries as item 0, the item that unchecks everything.
const QString NoBinding = QStringLiteral("-");
} // namespace

PaymentBinding::PaymentBinding(AppState &state, Feedback &feedback) : state_(state), feedback_(feedback) {
    // While a payment is written the binding is not rebuilt here; the writer calls
    // ComboMoney_klientChange itself once it has written something.
    connect(&state_.ComboMoney_klient, &ChoiceBox::currentIndexChanged, this, [this] {
        if (!state_.paymentRunning)
            ComboMoney_klientChange();
    });
    // ComboPrivMoneyChange does its own paymentRunning check, after setting the list's tag.
    connect(&state_.ComboPrivMoney, &ChoiceBox::currentIndexChanged, this,
            [this](int index) { ComboPrivMoneyChange(index); });
    connect(&state_.view, &ViewState::changed, this, [this](const QString &name) {
        // Each edit of the amount field re-evaluates whether OK can be pressed.
        if (name == Amount)
            refreshControls();
        // The order screen locks and unlocks the keypad as it loads: on this tab the rule holds.
        if (name == ControlNames::PanelCalc && onTab_)
            applyKeypadRule();
    });
}

// The payment writer copies each payment file here, and RefreshKassaPriviaz reads today's copies
// back from here.
QString PaymentBinding::archiveFolder() const {
    return joinPath(state_.PathSaveNowZ, state_.pReservMail);
}

void PaymentBinding::enterTab() {
    onTab_ = true;
    state_.PanelCalcTag = 1;
    const int orderClient = state_.ComboKlients.currentIndex();
    // With no client on the order screen the payment client stays as it is. In the other branch,
    // the current client is loaded again directly, so its documents are reread with today's
    // payments.
    if (orderClient >= 0) {
        ChoiceBox &box = state_.ComboMoney_klient;
        // A typed amount is not for the order's client: the agent chose the payment client himself.
        if (state_.view.text(Amount).isEmpty() && box.currentIndex() != orderClient)
            box.setCurrentIndex(orderClient); // runs the change
        else
            ComboMoney_klientChange();
    }
    // The amount rectangle is shown only while this tab is active; leaveTab hides it again.
    state_.view.setVisible(ControlNames::RectangleSummaOpl, true);
    refreshControls();
}

void PaymentBinding::leaveTab() {
    // A second leave without an enter does nothing, so it never overrides the keypad state set
    // elsewhere.
    if (!onTab_)
        return;
    onTab_ = false;
    state_.PanelCalcTag = 0;
    state_.view.setVisible(ControlNames::RectangleSummaOpl, false);
    // The order screen's keypad is locked exactly when its goods list is.
    state_.view.setEnabled(ControlNames::PanelCalc, state_.view.isEnabled(ControlNames::ListTov));
}

void PaymentBinding::ComboMoney_klientChange() {
    AppState &s = state_;
    ViewState &view = s.view;
    // Colours, label, tag and amount are reset before the row check, so an invalid row also leaves
    // a clean tab.
    view.setTextColor(ControlNames::LabelNameKlOplata, ScreenColors::Black);
    view.setTextColor(Label, ScreenColors::Black);
    view.setText(Label, LabelWord);
    s.LabelFormOplPrivTag = 0;
    view.setText(Amount, QString());
    const int row = s.ComboMoney_klient.currentIndex();
    // Covers both no selection (-1) and a row beyond the clients reference.
    if (row < 0 || row >= s.ar_sprKl.size()) {
        // No client: the documents of the one before are not offered to nobody.
        s.N_KLAllOpl.clear();
        s.fOplcurrKl_DolgRasch.clear();
        entries_.clear();
        s.ComboPrivMoney.clear();
        view.setText(ControlNames::LabelNameKlOplata, QStringLiteral("Клиент (покупатель)"));
        refreshControls();
        return;
    }
    const auto [name, details] = s.ar_sprKl.at(row);
    // Field 1 of the client's details is the client number the writer puts into payment files and
    // the correction matches them by.
    s.N_KLAllOpl = kvSplit(details, FieldSeparators::Client, 1);
    // The row is only painted red here; its colour is not reset when the name has no mark.
    if (name.contains(QStringLiteral("(!)")))
        s.ComboMoney_klient.setItemColor(row, ScreenColors::Red);
    // Green marks that the payment client is the same as the client of the order screen.
    if (s.ComboKlients.currentIndex() >= 0 && s.ComboKlients.currentText() == name)
        view.setTextColor(ControlNames::LabelNameKlOplata, ScreenColors::Green);

    // Field 0 holds the client's open documents together with a total, which is shown next to the
    // label.
    const DebtField debt = splitDebtField(kvSplit(details, FieldSeparators::Client, 0));
    const QString corrected =
        RefreshKassaPriviaz(debt.entries, {archiveFolder(), s.KodFileEx, s.N_KLAllOpl, clockNow().date()});
    // An empty correction gives an empty list, with no "-" item; otherwise "-;" goes first so that
    // item 0 is the reset item and item i is entry i.
    s.fOplcurrKl_DolgRasch = corrected.isEmpty() ? QString() : NoBinding + QLatin1Char(';') + corrected;
    view.setText(ControlNames::LabelNameKlOplata, QStringLiteral("Клиент (покупатель)  ") + debt.total);
    if (!s.fOplcurrKl_DolgRasch.isEmpty())
        view.setTextColor(Label, ScreenColors::Green);
    // entries_ is split by the same rule that fills the list, so entryOf(i) describes item i.
    entries_ = StrokCombo(s.fOplcurrKl_DolgRasch, QLatin1Char(';'));
    s.ComboPrivMoney.setItems(entries_);
    refreshControls();
}

QList<int> PaymentBinding::checkedItems() const {
    QList<int> items;
    // Starts at 1 so the reset item "-" is never counted as checked.
    for (int i = 1; i < state_.ComboPrivMoney.count(); ++i)
        if (state_.ComboPrivMoney.isItemChecked(i))
            items << i;
    return items;
}

QString PaymentBinding::entryOf(int item) const {
    // value() returns an empty string for an item outside entries_.
    return entries_.value(item);
}

void PaymentBinding::ProcRepriviaz() {
    AppState &s = state_;
    s.view.setText(Label, LabelWord);
    s.LabelFormOplPrivTag = 0;
    // With an empty list the label keeps only the bare word, and the tag stays 0.
    if (s.ComboPrivMoney.count() == 0)
        return;
    QString parts;
    Money total = 0;
    const QList<int> checked = checkedItems();
    for (int item : checked) {
        const QString entry = entryOf(item);
        // prSumma is left holding the amount of the last checked entry.
        s.prSumma = amountToPay(entry);
        parts += s.prSumma + QLatin1Char('+');
        // An entry that cannot be paid counts 0.
        total = MoneyAdd(total, amountToPayValue(entry));
    }
    // Without any checked item nothing was added, so the label stays the bare word; chop drops the
    // trailing "+".
    if (total != 0 || !checked.isEmpty()) {
        parts.chop(1);
        s.view.setText(Label,
                       LabelWord + QLatin1Char(' ') + MoneyToStr(total) + QStringLiteral(" = ") + parts);
        // The tag turns 1 only when every document (all items but "-") is checked; amountFieldHint
        // then paints dark green.
        if (checked.size() == s.ComboPrivMoney.count() - 1)
            s.LabelFormOplPrivTag = 1;
    }
}

void PaymentBinding::toggle(int item) {
    ChoiceBox &list = state_.ComboPrivMoney;
    list.setItemChecked(item, !list.isItemChecked(item));
}

void PaymentBinding::bindTo(const QString &entry) {
    const DebtEntry e = parseDebtEntry(entry);
    // Stores the bound document's number, date and amount to pay in the state.
    state_.prNomer = e.nomer;
    state_.prData = e.data;
    state_.prSumma = amountToPay(entry);
}

void PaymentBinding::showCheckedAmount() {
    const QList<int> checked = checkedItems();
    // With none or several checked the field is cleared: several are each paid in full, so no
    // typed amount applies.
    if (checked.size() != 1) {
        state_.view.setText(Amount, QString());
        return;
    }
    const QString entry = entryOf(checked.first());
    bindTo(entry);
    state_.view.setText(Amount, state_.prSumma);
}

void PaymentBinding::ComboPrivMoneyChange(int index) {
    AppState &s = state_;
    ChoiceBox &list = s.ComboPrivMoney;
    // The tag tells ComboPrivMoneyClosePopup that this choice has been handled, so closing the
    // popup does not toggle the same item again.
    list.tag = 1;
    if (index < 0 || s.paymentRunning)
        return;
    // Item 0 unchecks every document, strips the marks, shows the total as 0 and clears the
    // amount.
    if (index == 0) {
        for (int i = 1; i < list.count(); ++i) {
            if (list.itemText(i).startsWith(CheckedPrefix))
                list.setItemText(i, list.itemText(i).mid(CheckedPrefix.size()));
            list.setItemChecked(i, false);
        }
        s.view.setText(Label, LabelWord + QStringLiteral(" 0"));
        s.LabelFormOplPrivTag = 0;
        s.view.setText(Amount, QString());
        refreshControls();
        return;
    }
    toggle(index);
    ProcRepriviaz();
    // The field shows what the one checked document asks for; unchecking the chosen one leaves the
    // other one bound, never the amount of a document no longer checked.
    showCheckedAmount();
    refreshControls();
}

void PaymentBinding::ComboPrivMoneyClosePopup() {
    ChoiceBox &list = state_.ComboPrivMoney;
    const int index = list.currentIndex();
    // A tag still at 0 means no ComboPrivMoneyChange ran since the last close, so the current item
    // is toggled here; the tag is then reset either way.
    if (list.tag == 0 && index > 0 && !state_.paymentRunning) {
        toggle(index);
        ProcRepriviaz();
        showCheckedAmount();
        refreshControls();
    }
    list.tag = 0;
}

void PaymentBinding::ComboPrivMoneyPopup() {
    ChoiceBox &list = state_.ComboPrivMoney;
    // Brings each item's "* " prefix in line with its check state before the list is shown.
    for (int i = 1; i < list.count(); ++i) {
        const QString text = list.itemText(i);
        if (list.isItemChecked(i) && !text.startsWith(CheckedPrefix))
            list.setItemText(i, CheckedPrefix + text);
        else if (!list.isItemChecked(i) && text.startsWith(CheckedPrefix))
            list.setItemText(i, text.mid(CheckedPrefix.size()));
    }
}

void PaymentBinding::messPrivSumm() {
    QString text;
    Money total = 0;
    const QList<int> checked = checkedItems();
    // With nothing checked no message is shown at all.
    if (checked.isEmpty())
        return;
    for (int item : checked) {
        const QString entry = entryOf(item);
        text += entry + QStringLiteral("\r\n");
        // Each entry's amount to pay is added to the total, which is printed with thousands
        // grouped and two decimals.
        total = MoneyAdd(total, amountToPayValue(entry));
    }
    text += QStringLiteral("\r\n     Всего: ") + FormatMoney(QStringLiteral("### ### ##0.00"), total);
    feedback_.showAlertOk(text, QStringLiteral("Выбрано для оплаты"));
}

void PaymentBinding::refreshControls() {
    AppState &s = state_;
    // OK needs a valid typed amount or two or more checked documents (each paid at its own
    // amount), and never while a payment is written.
    const bool ok = !s.paymentRunning && (validAmount(s.view.text(Amount)) || multiBinding(s));
    s.view.setEnabled(OK, ok);
    if (onTab_)
        applyKeypadRule();
}

void PaymentBinding::applyKeypadRule() {
    // Follows paymentKeypadEnabled: a chosen client, at most one checked document and no
    // OnlyPrivaz, and never while writing.
    state_.view.setEnabled(ControlNames::PanelCalc, !state_.paymentRunning && paymentKeypadEnabled(state_));
}

void PaymentBinding::setLocked(bool locked) {
    state_.paymentRunning = locked;
    // The whole tab is disabled while the writer holds the lock, and refreshControls then disables
    // OK.
    state_.view.setEnabled(ControlNames::TabOpl, !locked);
    refreshControls();
}
