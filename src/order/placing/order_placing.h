#pragma once
// The order button "Оформить": saves the visible list and runs the next stage the connection
// switches on (stock check, delivery date, note), then lets the agent choose the numbering and
// asks the final question, whose "yes" starts the job that writes the order. A stage that needs
// an answer ends the handler; the answer runs it again.
#include <QString>

struct AppState;
struct Operations;
class Feedback;
class OrderEditing;
class QuestionDispatcher;
class StockCheck;
class UniDialogs;

class OrderPlacing {
public:
    OrderPlacing(AppState &state, Feedback &feedback, QuestionDispatcher &dispatcher, Operations &ops,
                 OrderEditing &editing, UniDialogs &dialogs, StockCheck &stock);

    // The agent's press on "Оформить": a new pass, the stock checked and the date asked afresh.
    void press();
    // The press, and every stage that finishes runs it again.
    void ButtOKClick();
    // The numbering item chosen in the pop-up; -1 when the pop-up closed without a choice.
    void menuOKChange(int index);

private:
    // False while the stock check runs or has not passed.
    [[nodiscard]] bool stockStagePassed();
    // The lines the stock is checked for: code and quantity of every line that orders something.
    QString orderedLines() const;

    AppState &state_;
    Feedback &feedback_;
    QuestionDispatcher &dispatcher_;
    Operations &ops_;
    OrderEditing &editing_;
    UniDialogs &dialogs_;
    StockCheck &stock_;
    // The lines of the last check that passed in this press: the stages that run the handler
    // again after the date and note dialogs do not download the references once more.
    QString stockPassedFor_;
};
