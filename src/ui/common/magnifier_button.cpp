#include "magnifier_button.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {
constexpr int Side = 48; // a finger's width
constexpr int IconSide = 32;

// Drawn rather than taken from a font: not every device's fonts carry a magnifier.
QIcon magnifierIcon() {
    QPixmap pixmap(IconSide, IconSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgba(0xFF2F4F4F), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QRectF(4, 4, 17, 17));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    return QIcon(pixmap);
}
} // namespace

QPushButton *makeMagnifierButton(const QString &name, QWidget *parent) {
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(magnifierIcon());
    button->setIconSize(QSize(IconSide, IconSide));
    button->setFixedSize(Side, Side);
    button->setToolTip(QStringLiteral("поиск"));
    return button;
}
