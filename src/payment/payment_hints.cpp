/*
 * Computes, from AppState alone, the hints painted on the payment tab and the two rules that
 * PaymentBinding uses for its OK button and keypad. Checked items are read from ComboPrivMoney
 * starting at index 1, because item 0 is the reset item. Their entries are read from
 * fOplcurrKl_DolgRasch by the same index.
 */
#include "payment_hints.h"

#include "app_state.h"
#include "control_names.h"
#include "debt_entries.h"
#include "kvutil.h"
#include "screen_colors.h"

namespace {
// "Привязка " ahead of the total in the binding label.
constexpr int LabelWordLength = 9;

bool clientChosen(const AppState &state) {
    return state.ComboMoney_klient.currentIndex() >= 0;
}
} // namespace

bool multiBinding(const AppState &state) {
    const ChoiceBox &list = state.ComboPrivMoney;
    int checked = 0;
    // The count stops at the second checked item.
    for (int i = 1; i < list.count(); ++i)
        if (list.isItemChecked(i) && ++checked >= 2)
            return true;
    return false;
}

bool paymentKeypadEnabled(const AppState &state) {
    return clientChosen(state) && !multiBinding(state) && !state.OnlyPrivaz;
}

PaymentHint bindingListHint(const AppState &state) {
    PaymentHint hint;
    hint.shown = true;
    // Closed, the list names the documents the payment is bound to, not the item tapped last: that
    // one may have just been unchecked.
    const ChoiceBox &list = state.ComboPrivMoney;
    QStringList bound;
    for (int i = 1; i < list.count(); ++i) {
        if (!list.isItemChecked(i))
            continue;
        // Field i of fOplcurrKl_DolgRasch is item i, because the list was filled from it with "-"
        // first.
        const DebtEntry e = parseDebtEntry(kvSplit(state.fOplcurrKl_DolgRasch, QLatin1Char(';'), i));
        bound << e.nomer + QLatin1Char(' ') + e.data;
    }
    if (!bound.isEmpty()) {
        hint.text = bound.join(QStringLiteral(", "));
        hint.textColor = ScreenColors::White;
        hint.background = ScreenColors::Green;
        return hint;
    }
    hint.fontPercent = 130;
    hint.textColor = ScreenColors::DarkGrey;
    // An empty list has a count of 0, which qMax keeps from becoming -1; "-" plus three documents
    // shows "(3)".
    const int entries = qMax(0, state.ComboPrivMoney.count() - 1);
    if (!clientChosen(state)) {
        hint.text = QStringLiteral("выберите клиента");
        hint.background = ScreenColors::Grey;
    } else if (entries > 0) {
        hint.text =
            QStringLiteral("выберите сумму (") + QString::number(entries) + QStringLiteral(") (нажать)");
        hint.background = ScreenColors::Green;
    } else {
        hint.text = QStringLiteral("привязки нет, введите сумму");
        hint.background = ScreenColors::Green;
    }
    return hint;
}

PaymentHint clientBoxHint(const AppState &state) {
    PaymentHint hint;
    // With a client chosen, the default hint (not shown) is returned.
    if (clientChosen(state))
        return hint;
    hint.shown = true;
    hint.fontPercent = 130;
    hint.text = QStringLiteral("выберите клиента (нажать)");
    hint.textColor = ScreenColors::DarkGrey;
    hint.background = ScreenColors::Grey;
    return hint;
}

PaymentHint amountFieldHint(const AppState &state) {
    PaymentHint hint;
    if (!multiBinding(state))
        return hint;
    hint.shown = true;
    hint.fontPercent = 150;
    hint.italic = true;
    hint.wordWrap = true;
    hint.textColor = ScreenColors::White;
    hint.background = state.LabelFormOplPrivTag == 1 ? ScreenColors::DarkGreen : ScreenColors::Black;
    // Skipping the label's first word leaves the total and the sum of the amounts that
    // ProcRepriviaz wrote.
    hint.text = state.view.text(ControlNames::LabelFormOplPriv).mid(LabelWordLength) +
                QStringLiteral("\nсброс: привязка, выбрать \"-\" ");
    return hint;
}
