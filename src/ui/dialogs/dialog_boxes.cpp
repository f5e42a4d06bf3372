/*
 * Builds the main window's message, yes/no question and text-entry boxes. Messages and questions
 * are handed to a MessageBoxQueue as factories that take the window and return a box. A question
 * also hands over a handler that turns the clicked button into ResultYes or ResultNo. Text entry
 * opens its InputBox directly and reports whether it was accepted, together with the typed text.
 */
#include "dialog_boxes.h"

#include "input_box.h"
#include "message_box_queue.h"
#include "widget_names.h"

#include <QMessageBox>
#include <QPushButton>

void postAlertBox(MessageBoxQueue &boxes, const QString &text) {
    // The text is captured by value, so the factory can run after the caller's string is gone.
    boxes.post([text](QWidget *window) {
        auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Kavrio"), text, QMessageBox::Ok,
                                    window);
        box->setObjectName(WidgetNames::AlertBox);
        return box;
    });
}

void postQuestionBox(MessageBoxQueue &boxes, const QString &text, QuestionKind kind, int defaultResult,
                     std::function<void(int)> onAnswer) {
    const auto icon = kind == QuestionKind::Warning ? QMessageBox::Warning : QMessageBox::Question;
    // Any defaultResult other than ResultYes makes No the default button.
    const auto defaultButton = defaultResult == ResultYes ? QMessageBox::Yes : QMessageBox::No;
    boxes.post(
        [text, icon, defaultButton](QWidget *window) {
            auto *box = new QMessageBox(icon, QStringLiteral("Kavrio"), text,
                                        QMessageBox::Yes | QMessageBox::No, window);
            box->setObjectName(WidgetNames::QuestionBox);
            // The standard button captions are replaced with Russian ones.
            box->button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
            box->button(QMessageBox::No)->setText(QStringLiteral("Нет"));
            box->setDefaultButton(defaultButton);
            return box;
        },
        [onAnswer = std::move(onAnswer)](QMessageBox *box) {
            // Only a click on Yes counts as yes; any other way of closing reports ResultNo.
            const bool yes = box->clickedButton() == box->button(QMessageBox::Yes);
            onAnswer(yes ? ResultYes : ResultNo);
        });
}

void openTextBox(QWidget *window, const QString &caption, const QString &prompt, const QString &value,
                 std::function<void(bool accepted, const QString &text)> onAnswer) {
    auto *box = new InputBox(caption, prompt, value, window);
    // The box frees itself once closed. Its answer handler uses window as context, so the handler
    // is dropped if the window goes first.
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QDialog::finished, window, [box, onAnswer = std::move(onAnswer)](int result) {
        onAnswer(result == QDialog::Accepted, box->text());
    });
    // open() shows the box window-modal and returns at once; the answer arrives only through
    // finished.
    box->open();
}
