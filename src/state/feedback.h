#pragma once
// How the logic reaches the agent: message boxes, yes/no questions, and letting the screen breathe.
// The main window implements it with real dialogs; tests with a recorder that answers from a script.
#include <QRect>
#include <QString>
#include <functional>

enum class QuestionKind { Warning, Confirmation };

// The platform's dialog results that every question hands to the dispatcher.
constexpr int ResultYes = 6;
constexpr int ResultNo = 7;

class Feedback {
public:
    virtual ~Feedback() = default;
    // Title, an empty line, then the text.
    virtual void showAlertOk(const QString &pmessage, const QString &title) = 0;
    virtual void showAlertEr(const QString &pmessage) = 0;
    // Asynchronous: returns at once; onAnswer later receives ResultYes or ResultNo.
    virtual void askQuestion(const QString &text, QuestionKind kind, int defaultResult,
                             std::function<void(int)> onAnswer) = 0;
    // Asynchronous: an input box with caption, one field with prompt and value; onAnswer later
    // receives whether it was closed with OK, and the text.
    virtual void askText(const QString &caption, const QString &prompt, const QString &value,
                         std::function<void(bool accepted, const QString &text)> onAnswer) = 0;
    // Processes pending events so a long step keeps the screen alive.
    virtual void breathe() = 0;
    // The main window's frame, restored from and saved to the settings on Windows.
    virtual QRect windowRect() const { return {}; }
    virtual void setWindowRect(const QRect &) {}
    // Closes the main window, which ends the program.
    virtual void closeMainWindow() {}
};
