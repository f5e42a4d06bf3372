/*
 * Darkens the window behind a dialog. It lays a grabbed picture of the content and a black
 * rectangle over the whole window. ShowShadow takes the picture, sizes and raises both layers, and
 * paints the first alpha at once. A short timer then steps the rectangle through the remaining
 * alphas. ShadowHide stops the fade and hides both layers.
 */
#include "window_shadow.h"

#include "control_names.h"
#include "view_state.h"

#include <QLabel>
#include <QWidget>
#include <array>

namespace {
// A short fade in three steps, each a timer tick apart so the window never waits on it.
constexpr std::array<int, 3> FadeAlpha{0x2B, 0x56, 0x81};
// At 1 ms each step lands on a following pass of the event loop, not within ShowShadow.
constexpr int FadeStepMs = 1;
} // namespace

// Both layers are children of window and begin hidden; the object itself is owned by window.
WindowShadow::WindowShadow(ViewState &view, QWidget *window, QWidget *content)
    : QObject(window), view_(view), window_(window), content_(content), picture_(new QLabel(window)),
      rectangle_(new QWidget(window)) {
    picture_->setObjectName(ControlNames::ImageFotoScreen);
    picture_->setScaledContents(true);
    picture_->hide();
    rectangle_->setObjectName(ControlNames::RectangleFon);
    rectangle_->setAttribute(Qt::WA_StyledBackground);
    rectangle_->hide();
    fade_.setInterval(FadeStepMs);
    connect(&fade_, &QTimer::timeout, this, &WindowShadow::fadeStep);
}

QPixmap WindowShadow::ScreenshotExecute() const {
    return content_->grab();
}

void WindowShadow::ShowShadow() {
    // The layers lie beside the content, not in it: the picture never holds an older shadow.
    picture_->setPixmap(ScreenshotExecute());
    // The layers are sized before they are shown, so they cover the window as it is now.
    FormResize();
    view_.setVisible(ControlNames::ImageFotoScreen, true);
    view_.setVisible(ControlNames::RectangleFon, true);
    picture_->raise();
    rectangle_->raise();
    // Resetting step_ restarts the fade even when a previous one was still running.
    step_ = 0;
    paintRectangle(FadeAlpha.front());
    fade_.start();
}

void WindowShadow::ShadowHide() {
    // Stopped first, so a pending tick cannot repaint the rectangle after it has been hidden.
    fade_.stop();
    view_.setVisible(ControlNames::RectangleFon, false);
    view_.setVisible(ControlNames::ImageFotoScreen, false);
    // Clearing the pixmap drops the picture until the next ShowShadow takes a fresh one.
    picture_->clear();
}

void WindowShadow::FormResize() {
    picture_->setGeometry(window_->rect());
    rectangle_->setGeometry(window_->rect());
}

void WindowShadow::fadeStep() {
    // Trace: after ShowShadow step_ is 0; ticks one and two paint entries 1 and 2; tick three
    // makes step_ 3, which stops the timer.
    if (++step_ >= int(FadeAlpha.size())) {
        fade_.stop();
        return;
    }
    paintRectangle(FadeAlpha.at(size_t(step_)));
}

void WindowShadow::paintRectangle(int alpha) {
    rectangle_->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, %1);").arg(alpha));
}
