#pragma once
// The payment tab's own controls: boxes and a field that paint the hint the logic computes over
// their content, the list of documents that tells when it opens and closes, a label that answers a
// tap, and the invisible touch area over the amount field.
#include "payment_hints.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <functional>

using HintSource = std::function<PaymentHint()>;

// Paints the hint centred over the whole control, in the control's font scaled as the hint says.
void paintHint(QWidget *control, const QFont &base, const PaymentHint &hint);

class HintComboBox : public QComboBox {
    Q_OBJECT
public:
    HintComboBox(HintSource hint, QWidget *parent = nullptr);

signals:
    void popupShown();
    void popupHidden();

public:
    void showPopup() override;
    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HintSource hint_;
};

class HintLineEdit : public QLineEdit {
    Q_OBJECT
public:
    HintLineEdit(HintSource hint, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HintSource hint_;
};

// A label the agent taps or double taps: one tap or two, it answers once.
class TapLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QElapsedTimer lastTap_;
};

// Lies over the amount field: a double tap or a long press asks for the summary; a single tap
// gives the field the keyboard.
class TouchArea : public QWidget {
    Q_OBJECT
public:
    TouchArea(QWidget *field, QWidget *parent);

signals:
    void gesture();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QWidget *field_;
};
