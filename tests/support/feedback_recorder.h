#pragma once
// A Feedback for tests: records every message and question, and answers questions from a script
// (the next answers queued with answerNext, else the question's default button).
#include "feedback.h"

#include <QCoreApplication>
#include <QQueue>
#include <QStringList>

class FeedbackRecorder : public Feedback {
public:
    struct Question {
        QString text;
        QuestionKind kind;
        int defaultResult;
    };

    QStringList alerts;        // showAlertEr texts, and showAlertOk as title + CR LF CR LF + text
    QList<Question> questions; // in the order asked
    int breaths = 0;
    std::function<void()> onBreathe; // runs at every breath, e.g. to tap something mid-load
    int closeRequests = 0;
    QRect rect{0, 0, 600, 900};

    void answerNext(int result) { answers_.enqueue(result); }
    // The next input box is closed with OK and this text; without one it is cancelled.
    void typeNext(const QString &text) { texts_.enqueue(text); }
    QStringList inputBoxes; // the captions of the input boxes, in the order shown
    // Questions wait to be answered until answerPending() runs, as an asynchronous box would.
    bool deferAnswers = false;
    void answerPending() {
        while (!pending_.isEmpty())
            pending_.dequeue()();
    }

    void showAlertOk(const QString &pmessage, const QString &title) override {
        alerts << title + QStringLiteral("\r\n\r\n") + pmessage;
    }
    void showAlertEr(const QString &pmessage) override { alerts << pmessage; }
    void askQuestion(const QString &text, QuestionKind kind, int defaultResult,
                     std::function<void(int)> onAnswer) override {
        questions.append({text, kind, defaultResult});
        const int result = answers_.isEmpty() ? defaultResult : answers_.dequeue();
        auto answer = [onAnswer, result] { onAnswer(result); };
        if (deferAnswers)
            pending_.enqueue(answer);
        else
            answer();
    }
    void askText(const QString &caption, const QString &, const QString &,
                 std::function<void(bool, const QString &)> onAnswer) override {
        inputBoxes << caption;
        const bool typed = !texts_.isEmpty();
        const QString text = typed ? texts_.dequeue() : QString();
        auto answer = [onAnswer, typed, text] { onAnswer(typed, text); };
        if (deferAnswers)
            pending_.enqueue(answer);
        else
            answer();
    }
    void breathe() override {
        ++breaths;
        if (onBreathe)
            onBreathe();
        QCoreApplication::processEvents();
    }
    QRect windowRect() const override { return rect; }
    void setWindowRect(const QRect &r) override { rect = r; }
    void closeMainWindow() override { ++closeRequests; }

private:
    QQueue<int> answers_;
    QQueue<QString> texts_;
    QQueue<std::function<void()>> pending_;
};
