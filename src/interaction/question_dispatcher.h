#pragma once
// Every yes/no question of the main window: asked with its fixed kind and default button, and
// answered through the one dispatcher AsinDialogRez, which finds the action by the question text.
#include "feedback.h"
#include "operations.h"

#include <QString>

class JobQueue;

struct QuestionTexts {
    static const QString CancelOrder; // "Вы действительно хотите отменить заявку?"
    static const QString SelectDate;  // "Выбрать дату заказа(доставки)?"
    static const QString CreateNote;  // "Создать примечание к заказу ?"
    static const QString PlaceOrder;  // contains "оформить заявку?"
    static const QString ExitProgram; // "Выйти из программы?"
    // Leaving with an order not placed; "no", the default, keeps the agent at work.
    static const QString ExitWithOrder;
    static const QString PlacePayment;  // contains "Оформить оплату"
    static const QString Logout;        // "Вы действительно хотите выйти?"
    static const QString UpdateProgram; // "Обновить программу?"
};

struct AppState;

class QuestionDispatcher {
public:
    QuestionDispatcher(AppState &state, Feedback &feedback, Operations &ops, JobQueue &jobs);

    // Shows the question with the kind and default button fixed for it; the answer reaches
    // AsinDialogRez with the text unchanged.
    void ask(const QString &text);
    // As ask; once the dispatcher has acted on the answer, then runs with it.
    void ask(const QString &text, std::function<void(int)> then);
    void AsinDialogRez(const QString &NameDialog, int AResult);

private:
    struct Style {
        QuestionKind kind;
        int defaultResult;
    };
    static Style styleOf(const QString &text);

    AppState &state_;
    Feedback &feedback_;
    Operations &ops_;
    JobQueue &jobs_;
};
