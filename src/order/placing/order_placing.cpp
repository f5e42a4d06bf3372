#include "order_placing.h"

#include "app_state.h"
#include "control_names.h"
#include "date_stamp.h"
#include "dialog_form_flow.h"
#include "feedback.h"
#include "operations.h"
#include "order_editing.h"
#include "question_dispatcher.h"
#include "stock_check.h"

OrderPlacing::OrderPlacing(AppState &state, Feedback &feedback, QuestionDispatcher &dispatcher,
                           Operations &ops, OrderEditing &editing, UniDialogs &dialogs, StockCheck &stock)
    : state_(state), feedback_(feedback), dispatcher_(dispatcher), ops_(ops), editing_(editing),
      dialogs_(dialogs), stock_(stock) {}

void OrderPlacing::press() {
    // A press is a new pass: the stock is checked afresh, and the date question comes first again
    // whatever an earlier pass left behind (a question answered, a dialog left).
    stockPassedFor_.clear();
    state_.KeyFormDatSel = false;
    ButtOKClick();
}

void OrderPlacing::ButtOKClick() {
    editing_.lines.UpdateAr_Rez(false);
    // The button never does nothing in silence: an order it cannot place says why.
    if (editing_.lines.IsEmptyAr_rez()) {
        feedback_.showAlertEr(QStringLiteral("Ни один товар не выбран!"));
        return;
    }
    // A total beyond any figure cannot be sent: the agent sees why and corrects the quantities.
    if (MoneyAtLimit(state_.SummaZaiavka)) {
        const QString why = orderTotalText(state_.SummaZaiavka);
        state_.view.setText(ControlNames::labelFullName, why);
        feedback_.showAlertEr(why + QStringLiteral(" Исправьте количество."));
        return;
    }
    if (state_.OstTovBeforeOforml && !stockStagePassed())
        return;
    if (state_.KeySelectDataZakaz && !state_.KeyFormDatSel) {
        dispatcher_.ask(QuestionTexts::SelectDate);
        return;
    }
    // The date question comes again for the next order and for a later press on the button.
    state_.KeyFormDatSel = false;
    if (state_.KeyPrimZakaz && !state_.KeyFormPrimOK) {
        dispatcher_.ask(QuestionTexts::CreateNote);
        return;
    }
    if (state_.menuOKItems.size() < 2)
        menuOKChange(0);
    else
        ops_.showMenuOK();
}

bool OrderPlacing::stockStagePassed() {
    const QString lines = orderedLines();
    // No dialog open: the check starts, and its success runs this handler again; unless it
    // passed in this press for these very lines (the date or note dialog just closed).
    if (!dialogs_.exists()) {
        if (!stockPassedFor_.isEmpty() && stockPassedFor_ == lines)
            return true;
        stockPassedFor_.clear();
        state_.ButtOKTagString.clear();
        stock_.formirProverOstTovDialog();
        return false;
    }
    if (state_.ButtOKTagString != QStringLiteral("OK"))
        return false;
    stockPassedFor_ = lines;
    dialogs_.close();
    return true;
}

QString OrderPlacing::orderedLines() const {
    QString key;
    for (const OrderLine &line : std::as_const(state_.ar_rez))
        if (line.counted())
            key += line.code + QLatin1Char('|') + line.quantity + QLatin1Char('\n');
    return key;
}

void OrderPlacing::menuOKChange(int index) {
    if (index < 0)
        return;
    const QString item = state_.menuOKItems.value(index);
    editing_.lines.ButtonSummaInfoClick();
    QString question;
    if (state_.menuOKItems.size() > 1)
        question = QStringLiteral("Выбрана нумерация документа: ") + item;
    if (state_.Dat1Sel.isValid())
        question += QStringLiteral("\r\nдата доставки: ") + dateDots(state_.Dat1Sel);
    if (!state_.TextPrimZakaz.isEmpty())
        question += QStringLiteral("\r\nпримечание: ") + state_.TextPrimZakaz;
    question += QStringLiteral("\r\nоформить заявку?");
    state_.VidDokAll = item;
    dispatcher_.ask(question);
}
