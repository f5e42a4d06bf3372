/*
 * Builds the password input box. It shows the caption and prompt as plain text, a field holding
 * the given value already selected, a three-column keypad made from Keys, and OK and cancel
 * buttons. Keypad taps go to typeKey, which edits the field at its cursor. The first tap replaces
 * the given value, unless the field was already edited from the keyboard.
 */
#include "input_box.h"

#include "touch_sizes.h"
#include "widget_names.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Three keys a row, as on a phone; "<" takes the last character back, "X" clears the field.
const QStringList Keys{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                       QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                       QStringLiteral("9"), QStringLiteral("X"), QStringLiteral("0"), QStringLiteral("<")};
} // namespace

InputBox::InputBox(const QString &caption, const QString &prompt, const QString &value, QWidget *parent)
    : QDialog(parent) {
    setObjectName(WidgetNames::InputBox);
    setWindowTitle(QStringLiteral("Kavrio"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(caption, this);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    auto *promptLabel = new QLabel(prompt, this);
    promptLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(promptLabel);
    edit_ = new QLineEdit(value, this);
    edit_->setObjectName(WidgetNames::InputBoxEdit);
    edit_->setMinimumHeight(TouchRoomy);
    // Selected so that typing on the keyboard also replaces the given value.
    edit_->selectAll();
    layout->addWidget(edit_);
    // After a keyboard edit the text is no longer the given value, so a later keypad tap adds to
    // what was typed.
    connect(edit_, &QLineEdit::textEdited, this, [this] { prefilled_ = false; });

    auto *keys = new QGridLayout;
    for (int i = 0; i < Keys.size(); ++i) {
        auto *key = new QPushButton(Keys.at(i), this);
        key->setObjectName(WidgetNames::InputBoxKey + Keys.at(i));
        key->setMinimumSize(TouchRoomy, TouchRoomy);
        // NoFocus keeps the focus and the cursor in the field, where insert and backspace act.
        key->setFocusPolicy(Qt::NoFocus);
        // Maps the index to a row and a column: "X" at index 9 lands in row 3, column 0.
        keys->addWidget(key, i / 3, i % 3);
        // Each lambda keeps its own copy of its key's text.
        connect(key, &QPushButton::clicked, this, [this, k = Keys.at(i)] { typeKey(k); });
    }
    layout->addLayout(keys);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    for (QAbstractButton *b : buttons->buttons())
        b->setMinimumHeight(TouchRoomy);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString InputBox::text() const {
    return edit_->text();
}

void InputBox::typeKey(const QString &key) {
    // Example: with "1234" given, tapping "5" first leaves "5", and tapping "<" first leaves the
    // field empty.
    if (prefilled_) {
        edit_->clear();
        prefilled_ = false;
    }
    if (key == QLatin1String("X"))
        edit_->clear();
    else if (key == QLatin1String("<"))
        edit_->backspace();
    else
        edit_->insert(key);
}
