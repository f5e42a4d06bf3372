#pragma once
// Order editing wired together: the goods list model, the order lines, the list operations, the
// end of an order, the key rules, the one keeper of the order in progress, and the operations other
// layers reach them by.
#include "barcode_input.h"
#include "goods_list.h"
#include "goods_list_model.h"
#include "keypad_input.h"
#include "order_keeper.h"
#include "order_lines.h"
#include "order_session.h"

struct AppState;
struct Operations;
class Feedback;
class QuestionDispatcher;
class References;

class OrderEditing {
public:
    OrderEditing(AppState &state, Feedback &feedback, Operations &ops, QuestionDispatcher &dispatcher,
                 References &references);

    GoodsListModel model;
    OrderLines lines;
    GoodsList goods;
    OrderSession session;
    KeypadInput keypad;
    BarcodeInput barcode;
    OrderKeeper keeper;

    // The order is placed or cancelled: the screen empties for a new one and the order's draft goes.
    void endOrder();
};
