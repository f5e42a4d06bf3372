#include "payment_hints.h"

#include "app_state.h"
#include "control_names.h"
#include "debt_entries.h"
#include "kvutil.h"

namespace {
const QColor DarkGrey = QColor::fromRgba(0xFFA9A9A9);
const QColor Grey = QColor::fromRgba(0xFF808080);
const QColor Green = QColor::fromRgba(0xFF008000);
const QColor DarkGreen = QColor::fromRgba(0xFF006400);
const QColor Black = QColor::fromRgba(0xFF000000);
const QColor White = QColor::fromRgba(0xFFFFFFFF);
// "Привязка " ahead of the total in the binding label.
constexpr int LabelWordLength = 9;

bool clientChosen(const AppState &state) {
    return state.ComboMoney_klient.currentIndex() >= 0;
}
} // namespace

bool multiBinding(const AppState &state) {
    const ChoiceBox &list = state.ComboPrivMoney;
    int checked = 0;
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
        const DebtEntry e = parseDebtEntry(kvSplit(state.fOplcurrKl_DolgRasch, QLatin1Char(';'), i));
        bound << e.nomer + QLatin1Char(' ') + e.data;
    }
    if (!bound.isEmpty()) {
        hint.text = bound.join(QStringLiteral(", "));
        hint.textColor = White;
        hint.background = Green;
        return hint;
    }
    hint.fontPercent = 130;
    hint.textColor = DarkGrey;
    const int entries = qMax(0, state.ComboPrivMoney.count() - 1);
    if (!clientChosen(state)) {
        hint.text = QStringLiteral("выберите клиента");
        hint.background = Grey;
    } else if (entries > 0) {
        hint.text =
            QStringLiteral("выберите сумму (") + QString::number(entries) + QStringLiteral(") (нажать)");
        hint.background = Green;
    } else {
        hint.text = QStringLiteral("привязки нет, введите сумму");
        hint.background = Green;
    }
    return hint;
}

PaymentHint clientBoxHint(const AppState &state) {
    PaymentHint hint;
    if (clientChosen(state))
        return hint;
    hint.shown = true;
    hint.fontPercent = 130;
    hint.text = QStringLiteral("выберите клиента (нажать)");
    hint.textColor = DarkGrey;
    hint.background = Grey;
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
    hint.textColor = White;
    hint.background = state.LabelFormOplPrivTag == 1 ? DarkGreen : Black;
    hint.text = state.view.text(ControlNames::LabelFormOplPriv).mid(LabelWordLength) +
                QStringLiteral("\nсброс: привязка, выбрать \"-\" ");
    return hint;
}
