/*
 * Builds the order editing parts and binds them together. Members are constructed in their
 * declaration order, and each part here is given only the parts declared before it, so the model
 * and the lines come first and the keeper comes last. Every edited quantity and every change to
 * the lines is routed to the keeper, so the draft follows the screen. The Operations callbacks are
 * filled in so that other layers reach these parts through them.
 */
#include "order_editing.h"

#include "app_state.h"
#include "control_names.h"
#include "operations.h"
#include "references.h"

OrderEditing::OrderEditing(AppState &state, Feedback &feedback, Operations &ops,
                           QuestionDispatcher &dispatcher, References &references)
    : lines(state, model), goods(state, model, lines, references.goods, references.prices),
      session(state, feedback, dispatcher, goods), keypad(state, model, lines),
      barcode(state, feedback, references.goods, goods, lines),
      keeper(state, feedback, model, lines, goods, session) {
    // Every quantity the agent changes, and the order's first, reach its draft before the screen
    // goes on.
    QObject::connect(&model, &GoodsListModel::zaiavEdited, &model, [this] { keeper.changed(); });
    lines.setChangedHook([this] { keeper.changed(); });
    ops.ComboGrTovChange = [this] { goods.ComboGrTovChange(); };
    ops.BlockInterfaceZaiav = [this](bool vid) { goods.BlockInterfaceZaiav(vid); };
    ops.clearGoodsList = [this] { goods.clearGoodsList(); };
    ops.refreshGoodsList = [this] { goods.refresh_ComboGrTovar(); };
    // A new order requested from outside goes through endOrder, so the draft of the finished order
    // is removed too.
    ops.initNewZaiavk = [this] { endOrder(); };
    ops.setOrderAside = [this] { keeper.setAside(); };
    ops.ButtonCancelZaiaClick = [this] { session.ButtonCancelZaiaClick(); };
    // The order buttons wait for the first quantity.
    for (const QString &button :
         {ControlNames::ButtonSummaInfo, ControlNames::ButtonViewDoc, ControlNames::ButtonCancelZaia})
        state.view.setEnabled(button, false);
}

void OrderEditing::endOrder() {
    // The screen is emptied first, and then the keeper removes the draft of the company still
    // chosen.
    session.initNewZaiavk();
    keeper.ended();
}
