/*
 * Paints the combo box normally once an item is selected; with no selection it fills the box with
 * a grey background and draws the hint in a larger, plain font, centred on one line.
 */
#include "connection_box.h"
#include "screen_colors.h"

#include <QPainter>
#include <cmath>

const QString ConnectionBox::Hint = QStringLiteral("Выбор юр.лица (нажать)");
const QColor ConnectionBox::HintBackground = ScreenColors::Grey;
const QColor ConnectionBox::HintColor = ScreenColors::DarkGrey;

namespace {
constexpr double hintScale = 1.5;
}

ConnectionBox::ConnectionBox(QWidget *parent) : QComboBox(parent) {}

void ConnectionBox::paintEvent(QPaintEvent *event) {
    // currentIndex() is -1 when nothing is selected, which includes an empty list.
    if (currentIndex() >= 0) {
        QComboBox::paintEvent(event);
        return;
    }
    ComboUrLicPaint();
}

void ConnectionBox::ComboUrLicPaint() {
    QPainter painter(this);
    painter.fillRect(rect(), HintBackground);
    QFont font = this->font();
    font.setBold(false);
    font.setItalic(false);
    // A font set in pixels reports a point size of -1, so the pixel size is scaled instead; a 9 pt
    // font becomes 13.5, rounded to 14 pt.
    if (font.pointSizeF() > 0)
        font.setPointSize(int(std::lround(font.pointSizeF() * hintScale)));
    else
        font.setPixelSize(int(std::lround(font.pixelSize() * hintScale)));
    painter.setFont(font);
    painter.setPen(HintColor);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, Hint);
}
