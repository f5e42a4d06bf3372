/*
 * Wraps a page in a frameless area that scrolls vertically by touch, and returns the layout to
 * fill.
 */
#include "scrolling_page.h"

#include <QFrame>
#include <QScrollArea>
#include <QScroller>
#include <QVBoxLayout>

QVBoxLayout *scrollingPageLayout(QWidget *page) {
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The resizable content follows the area's width, and with the horizontal bar off it never
    // scrolls sideways.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    scroll->setWidget(content);
    QScroller::grabGesture(scroll->viewport(), QScroller::TouchGesture);
    outer->addWidget(scroll);
    // The returned layout belongs to the inner content widget, not to page.
    return new QVBoxLayout(content);
}
