// The basket ("Документ"): the order being built as a list in the dialog form, short lines of the
// last stock check in bold red, and the edits made there (deleted lines) taken back on closing.
#include "app_state.h"
#include "dialog_form_flow.h"
#include "kvutil.h"
#include "money.h"
#include "order_editing.h"

#include <QSet>

namespace {
// The codes of the stock check's short lines: the first field of each "code|ordered|stock" line.
QSet<QString> shortCodes(const QString &ButtOKTag) {
    QSet<QString> codes;
    for (const QString &line : kvSplitLines(ButtOKTag))
        if (line.contains(QLatin1Char('|')))
            codes.insert(kvSplit(line, QLatin1Char('|'), 0));
    return codes;
}

QString basketTotalText(Money total) {
    return FormatMoney(QStringLiteral("0.00"), total) + QStringLiteral(" р.");
}
} // namespace

bool UniDialogs::buildBasket(QVector<UniListItem> *items, Money *total) {
    const QSet<QString> marked = shortCodes(state_.ButtOKTagString);
    bool any = false;
    *total = 0;
    for (const OrderLine &line : state_.ar_rez) {
        if (!line.counted())
            continue;
        any = true;
        // A quantity or price that is no number counts 0: the line is still shown, to be deleted.
        const Money sum = MoneyMul(StrToMoney(line.quantity), line.price());
        *total = MoneyAdd(*total, sum);
        UniListItem item;
        item.text = line.name;
        item.detail = line.quantity + QStringLiteral("\r\n Х ") + line.priceText() + QStringLiteral(" = ") +
                      FormatMoney(QStringLiteral("0.00"), sum) + QStringLiteral(" р.");
        item.values.insert(QStringLiteral("cena"), line.priceText());
        item.values.insert(QStringLiteral("shifr_r"), line.code);
        item.values.insert(QStringLiteral("kol"), line.quantity);
        item.values.insert(QStringLiteral("name"), line.name);
        item.marked = marked.contains(line.code);
        items->append(std::move(item));
    }
    return any;
}

void UniDialogs::ButtonViewDocClick() {
    if (!state_.comboKlient_Enabled)
        return;
    editing_.lines.UpdateAr_Rez(false);
    QVector<UniListItem> items;
    Money total = 0;
    // Nothing to show: no form is made, so none is left behind unshown.
    if (!buildBasket(&items, &total))
        return;
    UniForm &form = create();
    fUniRazmer();
    form.ListViewAll.setItems(std::move(items));
    form.listVisible = true;
    form.sumVisible = true;
    form.LabelSummaKorzin = basketTotalText(total);
    form.VidForm = UniModes::Basket;
    show();
}

void UniDialogs::reconcileBasket(const UniForm &form) {
    const UniListModel &list = form.ListViewAll;
    // Every line deleted ends the order, and its draft with it.
    if (list.count() == 0) {
        editing_.endOrder();
        return;
    }
    QHash<QString, QString> kept; // code -> quantity as the list holds it
    for (int i = list.count() - 1; i >= 0; --i)
        kept.insert(list.value(i, QStringLiteral("shifr_r")), list.value(i, QStringLiteral("kol")));
    for (OrderLine &line : state_.ar_rez) {
        if (!line.counted())
            continue;
        const auto it = kept.constFind(line.code);
        if (it == kept.constEnd())
            line.quantity.clear();
        else if (*it != line.quantity)
            line.quantity = *it;
    }
    editing_.lines.UpdateFromAr_Rez();
    // The order's total and the strip showing it follow the basket at once, not the next save.
    editing_.lines.ButtonSummaInfoClick();
    editing_.keeper.changed();
}

void UniDialogs::removeBasketItem(int row) {
    if (!form_ || form_->VidForm != UniModes::Basket || !form_->ListViewAll.removeRows(row, 1))
        return;
    // The total follows the lines at once, counted as the lines were when the basket opened.
    const UniListModel &list = form_->ListViewAll;
    Money total = 0;
    for (int i = 0; i < list.count(); ++i)
        total = MoneyAdd(total, MoneyMul(StrToMoney(list.value(i, QStringLiteral("kol"))),
                                         StrToMoney(list.value(i, QStringLiteral("cena")))));
    form_->LabelSummaKorzin = basketTotalText(total);
    form_->announce();
}
