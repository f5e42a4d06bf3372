#pragma once
// What ends an order being edited: cancelling it, starting afresh, and lowering the local stock
// once an order has been placed.
struct AppState;
class Feedback;
class GoodsList;
class QuestionDispatcher;

class OrderSession {
public:
    OrderSession(AppState &state, Feedback &feedback, QuestionDispatcher &dispatcher, GoodsList &goodsList);

    // Empties the order, unlocks the client and shows the chosen group afresh.
    void initNewZaiavk();
    // The button "Отменить": asks first; the answer "yes" runs initNewZaiavk.
    void ButtonCancelZaiaClick();
    // Lowers the stock of the goods file by the ordered quantities and rebuilds the list. The
    // file is written whole or not at all; false when it could not be written. When the file on
    // disk is newer than the references in memory, its own stock is lowered, allZagruz is cleared
    // and reload is set: the references are to be loaded again.
    [[nodiscard]] bool RefreshOstTovarTFromAr_Rez(bool *reload = nullptr);

private:
    AppState &state_;
    Feedback &feedback_;
    QuestionDispatcher &dispatcher_;
    GoodsList &goodsList_;
};
