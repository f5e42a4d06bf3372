#pragma once
// The placing of an order wired together: the order button's stages, the stock check, the
// universal dialog form and the disposal timer of closed dialogs, and the operations other layers
// reach them by.
#include "dialog_form_flow.h"
#include "disposal_queue.h"
#include "order_placing.h"
#include "stock_check.h"

class PlacingStages {
public:
    PlacingStages(AppState &state, Feedback &feedback, Operations &ops, QuestionDispatcher &dispatcher,
                  JobQueue &jobs, OrderEditing &editing);

    DisposalQueue disposal;
    UniDialogs dialogs;
    StockCheck stock;
    OrderPlacing placing;
};
