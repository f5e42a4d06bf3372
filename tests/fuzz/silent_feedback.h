#pragma once
// The screen of a fuzz target: messages are counted, questions get their default answer, and the
// screen never breathes, so a target runs thousands of inputs a second.
#include "feedback.h"

class SilentFeedback : public Feedback {
public:
    int alerts = 0;

    void showAlertOk(const QString &, const QString &) override { ++alerts; }
    void showAlertEr(const QString &) override { ++alerts; }
    void askQuestion(const QString &, QuestionKind, int defaultResult,
                     std::function<void(int)> onAnswer) override {
        onAnswer(defaultResult);
    }
    void askText(const QString &, const QString &, const QString &,
                 std::function<void(bool, const QString &)> onAnswer) override {
        onAnswer(false, QString());
    }
    void breathe() override {}
};
