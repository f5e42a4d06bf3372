// The payment-kind dialog of the payment entry: one row of radio buttons per amount, one button
// per payment kind, and a strip at the bottom with each kind's total.
#include "app_state.h"
#include "dialog_form_flow.h"
#include "dialog_names.h"
#include "kvutil.h"
#include "money.h"

namespace {
// The kinds the settings offer: "code,name"; a line without "," or without a code names no kind.
QStringList offeredKinds(const QStringList &ListRaspredOplat) {
    // Kinds keep the settings' order and the whole line, so index k names the same kind in the
    // strips and in every row. A line such as "1,Cash" is kept, while "Cash" and ",Cash" are
    // dropped.
    QStringList kinds;
    for (const QString &line : ListRaspredOplat)
        if (line.contains(QLatin1Char(',')) && !kvTrim(kvSplit(line, QLatin1Char(','), 0)).isEmpty())
            kinds << line;
    return kinds;
}

// Each line kvSplitLines yields is trimmed and becomes one amount; blank lines make no row.
QStringList offeredAmounts(const QString &lPlat) {
    QStringList amounts;
    for (const QString &line : kvSplitLines(lPlat))
        if (!kvTrim(line).isEmpty())
            amounts << kvTrim(line);
    return amounts;
}

// A strip's text is the kind's name, a line break, then the total formatted by the "0.00" pattern.
QString kindTotalText(const QString &name, Money total) {
    return name + QStringLiteral("\r\n") + FormatMoney(QStringLiteral("0.00"), total);
}
} // namespace

void UniDialogs::formirRaspredOplDialog(const QString &lPlat) {
    const QStringList kinds = offeredKinds(state_.ListRaspredOplat);
    const QStringList amounts = offeredAmounts(lPlat);
    UniForm &form = create();
    form.VidForm = UniModes::PaymentKind;
    form.listVisible = false;
    form.sumVisible = false;
    fillMainWindow(0.35);

    // There is one strip per kind, named by its index k. Its hint keeps the whole "code,name"
    // line, which RadioButtonRaspredOplatOnChange reads back for the code to match and the name to
    // show.
    for (int k = 0; k < kinds.size(); ++k) {
        UniControl strip;
        strip.name = DialogNames::LabelItogOplat + QString::number(k);
        strip.area = UniControl::Area::Strip;
        strip.alignment = Qt::AlignRight;
        strip.wordWrap = false;
        strip.hint = kinds.at(k);
        strip.text = strip.hint + QStringLiteral("\r\n0");
        form.addControl(strip);
    }
    form.PanelNizLines = 2;

    UniControl heading;
    heading.name = DialogNames::LabelRaspredOplat;
    heading.alignment = Qt::AlignCenter;
    heading.text = QStringLiteral("Выберите(подтвердите) способ оплаты!");
    form.addControl(heading);

    // Each amount i gets a row holding its label and one radio per kind. All radios of a row share
    // group GrourRadio+i, which checkRadio uses to keep one kind per amount.
    for (int i = 0; i < amounts.size(); ++i) {
        UniControl sum;
        sum.name = DialogNames::LabelSummaOplat + QString::number(i);
        sum.area = UniControl::Area::Row;
        sum.row = i;
        sum.alignment = Qt::AlignRight;
        sum.text = QStringLiteral("Сумма: ") + amounts.at(i) + QStringLiteral(" р. ");
        form.addControl(sum);
        for (int k = kinds.size() - 1; k >= 0; --k) {
            UniControl radio;
            radio.name = DialogNames::RadioButtonRaspredOplat + QString::number(i) + QLatin1Char('_') +
                         QString::number(k);
            radio.kind = UniControl::Kind::Radio;
            radio.area = UniControl::Area::Row;
            radio.row = i;
            radio.alignment = Qt::AlignRight;
            radio.text = kvSplit(kinds.at(k), QLatin1Char(','), 1);
            radio.group = DialogNames::GrourRadio + QString::number(i);
            // The hint "amount;code" is what the totals read: field 0 is summed and field 1 is
            // matched to a strip's code. For example, amount "250" with kind "2,Card" gives
            // "250;2".
            radio.hint = amounts.at(i) + QLatin1Char(';') + kvSplit(kinds.at(k), QLatin1Char(','), 0);
            // The first offered kind starts checked in every row, so before any choice every
            // amount counts toward kind 0.
            radio.checked = k == 0;
            form.addControl(radio);
        }
    }
    // Works out the strip totals for the starting choice before the form is shown.
    RadioButtonRaspredOplatOnChange();
    show();
}

// Checks the named radio and unchecks every other radio of its group. A name that is no radio, or
// no open form, changes nothing.
void UniDialogs::checkRadio(const QString &name) {
    if (!form_)
        return;
    const UniControl *chosen = form_->control(name);
    if (!chosen || chosen->kind != UniControl::Kind::Radio)
        return;
    const QString group = chosen->group;
    for (const UniControl &c : form_->controls())
        if (c.kind == UniControl::Kind::Radio && c.group == group)
            form_->setControlChecked(c.name, c.name == name);
    RadioButtonRaspredOplatOnChange();
}

// Rebuilds every strip total from scratch. It collects the hints of all checked radios, then for
// each strip sums the amounts whose code equals the strip's. For example, checked "100;1", "50;2"
// and "30;1" give 130 to code 1 and 50 to code 2.
void UniDialogs::RadioButtonRaspredOplatOnChange() {
    if (!form_)
        return;
    QStringList chosen;
    for (const UniControl &c : form_->controls())
        if (c.kind == UniControl::Kind::Radio && c.checked)
            chosen << c.hint;
    for (const UniControl &c : form_->controls()) {
        // Only strips whose hint holds a "code,name" line are totalled; the kinds list already
        // guarantees the comma.
        if (c.area != UniControl::Area::Strip || !c.hint.contains(QLatin1Char(',')))
            continue;
        const QString code = kvSplit(c.hint, QLatin1Char(','), 0);
        Money total = 0;
        for (const QString &hint : chosen)
            if (kvSplit(hint, QLatin1Char(';'), 1) == code)
                total = MoneyAdd(total, StrToMoney(kvSplit(hint, QLatin1Char(';'), 0)));
        form_->setControlText(c.name, kindTotalText(kvSplit(c.hint, QLatin1Char(','), 1), total));
    }
}
