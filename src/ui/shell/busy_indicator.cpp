#include "busy_indicator.h"

#include <QPainter>

#include "control_names.h"

namespace {
// 25 frames a second, a turn in 1.2 s: smooth enough and cheap on a slow device.
constexpr int FrameMs = 40;
constexpr int StepDegrees = 12;
constexpr int ArcDegrees = 270;
constexpr qreal PenWidth = 6;
} // namespace

BusyIndicator::BusyIndicator(QWidget *parent) : QWidget(parent) {
    setObjectName(ControlNames::AniIndicMain);
    setFixedSize(Side, Side);
    // It only shows; a tap goes to whatever lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Идет работа"));
    // Hidden or shown, it keeps its room, so the title beside it does not jump.
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    timer_.setInterval(FrameMs);
    connect(&timer_, &QTimer::timeout, this, &BusyIndicator::step);
    hide();
}

void BusyIndicator::step() {
    angle_ = (angle_ + 360 - StepDegrees) % 360; // clockwise
    update();
}

void BusyIndicator::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    timer_.start();
}

void BusyIndicator::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    timer_.stop();
}

void BusyIndicator::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal inset = PenWidth / 2 + 2;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QColor track = palette().color(QPalette::Mid);
    track.setAlpha(90);
    p.setPen(QPen(track, PenWidth));
    p.drawEllipse(ring);
    p.setPen(QPen(palette().color(QPalette::Highlight), PenWidth, Qt::SolidLine, Qt::RoundCap));
    // QPainter counts arcs in sixteenths of a degree.
    p.drawArc(ring, angle_ * 16, ArcDegrees * 16);
}
