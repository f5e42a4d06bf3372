/*
 * Turns keys from the keypad strip, the quantity window and the keyboard into edits of the chosen
 * goods row, or of the payment amount on the payment tab. Each handler builds the new value on a
 * copy and checks it with typeChar or stepQuantity and quantityFits. Only then does it write the
 * value through GoodsListModel::setZaiav, marked as edited, and ask OrderLines to refresh the row.
 */
#include "keypad_input.h"

#include "app_state.h"
#include "control_names.h"
#include "goods_list_model.h"
#include "kvutil.h"
#include "order_lines.h"
#include "payment_data.h"

#include <limits>

namespace {
const QString Comma = QStringLiteral(",");
const QString Plus = QStringLiteral("+");
const QString Minus = QStringLiteral("-");
const QString &AmountField = ControlNames::EditMoney_summa;
} // namespace

KeypadInput::KeypadInput(AppState &state, GoodsListModel &list, OrderLines &lines)
    : state_(state), list_(list), lines_(lines) {}

bool KeypadInput::typeChar(QString &value, const QString &ch, int maxDecimals) {
    if (value.contains(Comma) && ch.contains(Comma))
        return false;
    const int comma = value.indexOf(Comma);
    // With 2 decimals allowed, "1,25" already has 2 digits after the comma, so a third digit is
    // refused. With 0 allowed a comma is still taken, but no digit after it.
    if (comma >= 0 && value.size() - comma - 1 >= maxDecimals)
        return false;
    const QString result = value + ch;
    // Only an empty value can turn into a lone ","; "0," is taken.
    if (result == Comma)
        return false;
    value = result;
    return true;
}

bool KeypadInput::stepQuantity(QString &zaiav, const QString &key) {
    if (key != Plus && key != Minus)
        return false;
    if (zaiav.isEmpty() && key == Minus)
        return false;
    // A fractional quantity is not stepped. A text that does not parse counts as 0, so "+" turns
    // it into "1".
    if (zaiav.contains(Comma))
        return false;
    bool ok = false;
    qint64 n = zaiav.isEmpty() ? 0 : zaiav.toLongLong(&ok);
    if (!ok)
        n = 0;
    if (key == Plus && n < std::numeric_limits<qint64>::max())
        ++n;
    else if (key == Minus)
        --n;
    // "3" with "+" gives "4"; "0" with "-" gives -1, which is clamped to "0".
    const QString stepped = QString::number(qMax<qint64>(n, 0));
    // "+" on the largest quantity a row holds leaves it as it is.
    if (!quantityFits(stepped))
        return false;
    zaiav = stepped;
    return true;
}

bool KeypadInput::onPaymentTab() const {
    return state_.PanelCalcTag == 1;
}

bool KeypadInput::hasCurrentRow() const {
    return list_.hasRow(list_.selectedRow());
}

QString KeypadInput::amountText() const {
    return state_.view.text(AmountField);
}

void KeypadInput::setAmountText(const QString &text) {
    state_.view.setText(AmountField, text);
}

void KeypadInput::bCalc_Click(const QString &hint, KeypadSource source) {
    const int maxDecimals = state_.KolZnakovPosleZpt;
    // The amount of a payment needs no goods row.
    if (source == KeypadSource::Strip && onPaymentTab()) {
        QString amount = amountText();
        if (amount.size() < EditMoneySummaMaxLength && typeChar(amount, hint, maxDecimals))
            setAmountText(amount);
        return;
    }
    if (!hasCurrentRow())
        return;
    const int i = list_.selectedRow();
    // Typing goes on from zaiav_st, the text being typed, and the result is written to both zaiav
    // and zaiav_st.
    QString value = list_.row(i).zaiav_st;
    // A digit past what a quantity holds is not taken: the row keeps what it shows.
    if (!typeChar(value, hint, maxDecimals) || !quantityFits(value))
        return;
    list_.setZaiav(i, value, value, true);
    lines_.ListTovar_ColorOst();
    lines_.refreshListTovarRow();
}

void KeypadInput::bxDelete(KeypadSource source) {
    if (source == KeypadSource::Strip && onPaymentTab()) {
        setAmountText(QString());
        return;
    }
    if (!hasCurrentRow())
        return;
    list_.setZaiav(list_.selectedRow(), QString(), QString(), true);
    lines_.refreshListTovarRow();
}

void KeypadInput::buttonBackSpace_Click() {
    // Unlike the other keys, backspace edits the amount on the payment tab whichever keypad sent
    // it.
    if (onPaymentTab()) {
        QString amount = amountText();
        amount.chop(1);
        setAmountText(amount);
        return;
    }
    if (!hasCurrentRow())
        return;
    const int i = list_.selectedRow();
    const GoodsRow &r = list_.row(i);
    QString typed = r.zaiav_st;
    // Emptying a quantity is a change like any other: the row is marked, or the order lines
    // would keep the old quantity while the row shows none.
    if (typed.isEmpty()) {
        if (!r.zaiav.isEmpty()) {
            list_.setZaiav(i, QString(), QString(), true);
            lines_.refreshListTovarRow();
        }
        return;
    }
    typed.chop(1);
    list_.setZaiav(i, typed, typed, true);
    // ListTovar_ColorOst runs only while some typed quantity remains.
    if (!typed.isEmpty())
        lines_.ListTovar_ColorOst();
    lines_.refreshListTovarRow();
}

void KeypadInput::menuPlus_Click(const QString &hint) {
    if (!hasCurrentRow())
        return;
    const int i = list_.selectedRow();
    // Stepping starts from zaiav, not zaiav_st, and writes both, so typing after a step continues
    // from the stepped number.
    QString zaiav = list_.row(i).zaiav;
    if (!stepQuantity(zaiav, hint))
        return;
    list_.setZaiav(i, zaiav, zaiav, true);
    lines_.refreshListTovarRow();
    lines_.ListTovar_ColorOst();
}

void KeypadInput::ListTovKeyDown(int key, const QString &text) {
    // Keys are ignored while the keypad panel is disabled or no row is chosen.
    if (!state_.view.isEnabled(ControlNames::PanelCalc) || list_.selectedRow() < 0)
        return;
    if (key == VK_DELETE) {
        bxDelete(KeypadSource::Strip);
    } else if (key == VK_BACK) {
        buttonBackSpace_Click();
    } else if (text == Minus || text == Plus) {
        menuPlus_Click(text);
    } else if (text.size() == 1 && IsDigit(QLatin1Char('0') + text + QLatin1Char('0'))) {
        bCalc_Click(text, KeypadSource::Strip);
    }
}
