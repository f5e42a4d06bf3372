#pragma once
// The input box of the settings password: a caption, one field and OK / cancel, with a digit keypad
// beside the keyboard, since the code is a number and a touch device may show no keyboard. It opens
// without blocking; finished tells the answer once it closes.
#include <QDialog>

class QLineEdit;

class InputBox : public QDialog {
    Q_OBJECT
public:
    InputBox(const QString &caption, const QString &prompt, const QString &value, QWidget *parent);
    QString text() const;

private:
    void typeKey(const QString &key);
    QLineEdit *edit_;
    bool prefilled_ = true; // the first key replaces the given value
};
