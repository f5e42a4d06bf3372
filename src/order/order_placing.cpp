/*
 * Handles the order button. It updates ar_rez and stops when ar_rez is empty. Otherwise it offers
 * the numbering menu, or takes the only item directly, and asks the final question.
 */
#include "order_placing.h"

#include "app_state.h"
#include "date_stamp.h"
#include "operations.h"
#include "order_editing.h"
#include "question_dispatcher.h"

OrderPlacing::OrderPlacing(AppState &state, QuestionDispatcher &dispatcher, Operations &ops,
                           OrderEditing &editing)
    : state_(state), dispatcher_(dispatcher), ops_(ops), editing_(editing) {}

void OrderPlacing::ButtOKClick() {
    editing_.lines.UpdateAr_Rez(false);
    if (editing_.lines.IsEmptyAr_rez())
        return;
    // With fewer than two numbering items there is no menu, and item 0 is used directly.
    if (state_.menuOKItems.size() < 2)
        menuOKChange(0);
    else
        Operations::run(ops_.showMenuOK);
}

void OrderPlacing::menuOKChange(int index) {
    if (index < 0)
        return;
    // An index past the list gives an empty item.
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
    // RecOK reads VidDokAll later through orderKind(), so it is set before the question goes out.
    state_.VidDokAll = item;
    dispatcher_.ask(question);
}
