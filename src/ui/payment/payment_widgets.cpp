/*
 * Implements the payment tab's controls. HintComboBox and HintLineEdit ask their HintSource for a
 * PaymentHint on every paint; when that hint is marked shown, paintHint covers the whole control
 * instead of the normal drawing. The combo box signals just before its list opens and just after
 * it closes. TapLabel answers a release inside it at most once per double-click interval.
 * TouchArea turns a finished tap-and-hold or a double click into one gesture signal, while a plain
 * press hands the focus to the field it covers.
 */
#include "payment_widgets.h"

#include <QApplication>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTapAndHoldGesture>
#include <cmath>

void paintHint(QWidget *control, const QFont &base, const PaymentHint &hint) {
    QPainter p(control);
    p.fillRect(control->rect(), hint.background);
    QFont font = base;
    // The size is a percent of the base, rounded to a whole point: a 10-point base at 150 percent
    // gives 15 points, and at 125 percent 12.5 rounds to 13.
    font.setPointSizeF(std::round(base.pointSizeF() * hint.fontPercent / 100.0));
    font.setItalic(hint.italic);
    p.setFont(font);
    p.setPen(hint.textColor);
    const int flags = Qt::AlignCenter | (hint.wordWrap ? Qt::TextWordWrap : 0);
    // Six pixels at each side and two at top and bottom keep the text off the control's edges.
    p.drawText(control->rect().adjusted(6, 2, -6, -2), flags, hint.text);
}

HintComboBox::HintComboBox(HintSource hint, QWidget *parent) : QComboBox(parent), hint_(std::move(hint)) {}

void HintComboBox::showPopup() {
    emit popupShown();
    QComboBox::showPopup();
}

void HintComboBox::hidePopup() {
    QComboBox::hidePopup();
    emit popupHidden();
}

void HintComboBox::paintEvent(QPaintEvent *event) {
    const PaymentHint hint = hint_ ? hint_() : PaymentHint();
    if (!hint.shown) {
        QComboBox::paintEvent(event);
        return;
    }
    paintHint(this, font(), hint);
}

HintLineEdit::HintLineEdit(HintSource hint, QWidget *parent) : QLineEdit(parent), hint_(std::move(hint)) {}

// The hint is computed anew at each paint, so the field shows the logic's state as of its last
// repaint.
void HintLineEdit::paintEvent(QPaintEvent *event) {
    const PaymentHint hint = hint_ ? hint_() : PaymentHint();
    if (!hint.shown) {
        QLineEdit::paintEvent(event);
        return;
    }
    // The field's own type is large for one amount; the hint's two lines take the screen's.
    paintHint(this, parentWidget() ? parentWidget()->font() : font(), hint);
}

void TapLabel::mouseReleaseEvent(QMouseEvent *event) {
    QLabel::mouseReleaseEvent(event);
    // A press dragged off the label and released outside it is not a tap.
    if (!rect().contains(event->position().toPoint()))
        return;
    // The second tap of a double tap is the same request.
    if (lastTap_.isValid() && lastTap_.elapsed() < QApplication::doubleClickInterval())
        return;
    // The timer restarts only on a tap that answered: with a 400 ms interval, taps at 0, 300 and
    // 600 ms answer at 0 and 600.
    lastTap_.start();
    emit tapped();
}

TouchArea::TouchArea(QWidget *field, QWidget *parent) : QWidget(parent), field_(field) {
    // No background is painted, so the amount field under the area stays visible.
    setAttribute(Qt::WA_NoSystemBackground);
    grabGesture(Qt::TapAndHoldGesture);
}

bool TouchArea::event(QEvent *event) {
    if (event->type() == QEvent::Gesture) {
        auto *g = static_cast<QGestureEvent *>(event);
        if (QGesture *hold = g->gesture(Qt::TapAndHoldGesture); hold && hold->state() == Qt::GestureFinished)
            emit gesture();
        // Every gesture event stops here, finished or not, so none reaches the parent.
        return true;
    }
    return QWidget::event(event);
}

void TouchArea::mousePressEvent(QMouseEvent *event) {
    // The area lies over the field and takes the press first, so the focus is passed on by hand.
    field_->setFocus(Qt::MouseFocusReason);
    event->accept();
}

void TouchArea::mouseDoubleClickEvent(QMouseEvent *event) {
    event->accept();
    emit gesture();
}
