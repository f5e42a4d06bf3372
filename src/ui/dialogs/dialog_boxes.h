#pragma once
// The main window's answers to the logic: a message, a yes/no question with its default, and a
// line of text to type, each in a box over the window.
#include "feedback.h"

#include <QString>
#include <functional>

class MessageBoxQueue;
class QWidget;

void postAlertBox(MessageBoxQueue &boxes, const QString &text);
void postQuestionBox(MessageBoxQueue &boxes, const QString &text, QuestionKind kind, int defaultResult,
                     std::function<void(int)> onAnswer);
void openTextBox(QWidget *window, const QString &caption, const QString &prompt, const QString &value,
                 std::function<void(bool accepted, const QString &text)> onAnswer);
