// Repeating a past order from the client's history: its goods lines fill the order lines of the
// goods the current list knows. The stored file is read as outside input: a line that is no
// goods line, or whose price or quantity is no number, is counted but never filled.
#include "app_state.h"
#include "dialog_form_flow.h"
#include "feedback.h"
#include "kvutil.h"
#include "money.h"
#include "order_editing.h"
#include "question_dispatcher.h"

namespace {
bool isPrice(const QString &text) {
    Money value = 0;
    return TryStrToMoney(text, &value) && value >= 0;
}

bool isQuantity(const QString &text) {
    Money value = 0;
    return TryStrToMoney(text, &value) && value > 0 && quantityFits(text);
}
} // namespace

void UniDialogs::repeatOrder(const QString &orderText) {
    // What the rows show is saved first: a row typed and not saved yet would otherwise be saved
    // over the repeated lines when the basket shows them.
    if (editing_.model.anyEdited())
        editing_.lines.UpdateAr_Rez(true);
    if (!state_.comboKlient_Enabled) {
        fillFromOrder(orderText);
        return;
    }
    // The order on screen goes only when the agent agrees: "yes" empties it and fills, "no" keeps it.
    dispatcher_.ask(QuestionTexts::CancelOrder, [this, orderText](int result) {
        if (result == ResultYes)
            fillFromOrder(orderText);
    });
}

void UniDialogs::fillFromOrder(const QString &orderText) {
    if (!editing_.lines.IsEmptyAr_rez())
        return;
    int counted = 0;
    QVector<OrderDraft::Line> wanted;
    for (const QString &line : kvSplitLines(orderText)) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('@')))
            continue;
        ++counted;
        // A number reads past blanks and control characters at its ends; the order line keeps
        // only the number, so none of them reaches the order file.
        OrderDraft::Line r{kvSplit(line, QLatin1Char(';'), 0), kvTrim(kvSplit(line, QLatin1Char(';'), 1)),
                           kvTrim(kvSplit(line, QLatin1Char(';'), 2))};
        if (!r.price.isEmpty() && isPrice(r.price) && isQuantity(r.quantity))
            wanted.append(r);
    }
    const int filled = editing_.lines.fillByCode(wanted);
    if (filled > 0) {
        editing_.goods.SwitchAllSkladSwitch(true);
        editing_.goods.ListTov1Change(0);
        // Its lines are filled and must be placed or cancelled.
        editing_.lines.startOrder();
        editing_.keeper.changed();
    }
    if (counted > 0 && filled == counted)
        feedback_.showAlertOk(QStringLiteral("Заказ успешно заполнен!"),
                              QStringLiteral("Успешно заполнено!"));
    else if (counted > 0)
        feedback_.showAlertEr(QStringLiteral("Заказ заполнен не полностью!"));
}
