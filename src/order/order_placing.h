#pragma once
// The order button "Оформить": saves the visible list, lets the agent choose the numbering and
// asks the final question, whose "yes" starts the job that writes the order.
#include <QString>

struct AppState;
struct Operations;
class OrderEditing;
class QuestionDispatcher;

class OrderPlacing {
public:
    OrderPlacing(AppState &state, QuestionDispatcher &dispatcher, Operations &ops, OrderEditing &editing);

    void ButtOKClick();
    // The numbering item chosen in the pop-up; -1 when the pop-up closed without a choice.
    void menuOKChange(int index);

private:
    AppState &state_;
    QuestionDispatcher &dispatcher_;
    Operations &ops_;
    OrderEditing &editing_;
};
