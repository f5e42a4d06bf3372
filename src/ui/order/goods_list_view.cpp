/*
 * Turns a QListView into a touch list. A kinetic scroller on the viewport, pinch and tap-and-hold
 * gestures, touchpad zoom, wheels with modifiers, typed keys and a hand-made double tap all become
 * signals, and the view itself acts only on selection and scrolling. Selection runs both ways with
 * the model: a choice by the agent is emitted as rowChosen, and the model's selectedRowChanged is
 * mirrored back by showChosenRow with syncing_ set, so the mirrored change is not emitted again.
 * viewportEvent routes gestures, wheels and lifted taps to the private handlers.
 */
#include "goods_list_view.h"

#include "control_names.h"
#include "goods_delegate.h"
#include "goods_list_model.h"
#include "keypad_input.h"

#include <QApplication>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QScrollBar>
#include <QScroller>
#include <QTapAndHoldGesture>
#include <QWheelEvent>

namespace {
// A touchpad pinch reports small fractions; one zoom step per this much spreading or closing.
constexpr qreal NativeZoomStep = 0.1;
} // namespace

GoodsListView::GoodsListView(GoodsListModel &model, QWidget *parent) : QListView(parent), model_(model) {
    setObjectName(ControlNames::ListTov);
    setModel(&model);
    // The delegate is parented to the view, so it goes when the view goes.
    setItemDelegate(new GoodsDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scrolling is per pixel because rows differ in height.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(false);
    // The view does no eliding itself: the delegate wraps and elides names.
    setTextElideMode(Qt::ElideNone);

    // A left-button drag on the viewport scrolls kinetically. Overshoot is off in both directions,
    // so the list stops at its ends.
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
    QScrollerProperties kinetic = QScroller::scroller(viewport())->scrollerProperties();
    kinetic.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                            QScrollerProperties::OvershootAlwaysOff);
    kinetic.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                            QScrollerProperties::OvershootAlwaysOff);
    QScroller::scroller(viewport())->setScrollerProperties(kinetic);
    // Both gestures are grabbed on the viewport, where viewportEvent handles them.
    viewport()->grabGesture(Qt::PinchGesture);
    viewport()->grabGesture(Qt::TapAndHoldGesture);

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // A selection made by showChosenRow comes from the model and is not reported back.
        if (syncing_)
            return;
        const QModelIndexList chosen = selectionModel()->selectedIndexes();
        // With single selection the first index is the chosen row. An empty selection reports -1.
        emit rowChosen(chosen.isEmpty() ? -1 : chosen.first().row());
    });
    connect(&model_, &GoodsListModel::selectedRowChanged, this, &GoodsListView::showChosenRow);
    // A new detail width changes only the painting, so repainting the viewport is enough.
    connect(&model_, &GoodsListModel::detailWidthChanged, viewport(), qOverload<>(&QWidget::update));
    // New row heights (a zoom, a quantity) need the rows laid out again, not only repainted.
    connect(&model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                // An empty roles list means any data may have changed, so the rows are laid out
                // again in that case too.
                if (roles.isEmpty() || roles.contains(GoodsListModel::RowHeightRole))
                    scheduleDelayedItemsLayout();
            });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // Only a move made while the scroller is active or the scrollbar is held counts as the
        // agent's. Program calls such as scrollTo or setValue, with the scroller idle, do not
        // emit.
        if (QScroller::scroller(viewport())->state() != QScroller::Inactive ||
            verticalScrollBar()->isSliderDown())
            emit scrolledByAgent();
    });
}

void GoodsListView::showChosenRow(int row) {
    // syncing_ brackets the change so the selectionChanged handler stays quiet.
    syncing_ = true;
    if (row < 0) {
        selectionModel()->clear();
    } else {
        const QModelIndex index = model_.index(row);
        // ClearAndSelect replaces any earlier selection and makes the row current, which
        // resizeEvent relies on.
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    }
    syncing_ = false;
}

// The panels above the list grow with what they tell (the chosen goods' two-line banner): the
// chosen row, cut at the bottom by the list getting lower, is brought whole into view again.
void GoodsListView::resizeEvent(QResizeEvent *event) {
    // The base handles the resize first, so visualRect uses the new viewport.
    QListView::resizeEvent(event);
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const QRect row = visualRect(current);
    // Only a row that is partly visible is scrolled. A row wholly out of view stays where the
    // agent left it.
    if (row.intersects(viewport()->rect()) && !viewport()->rect().contains(row))
        scrollTo(current);
}

void GoodsListView::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Delete) {
        // Delete and Backspace go out as the keypad's virtual codes, and typed text goes out with
        // code 0.
        emit keyTyped(VK_DELETE, QString());
    } else if (event->key() == Qt::Key_Backspace) {
        emit keyTyped(VK_BACK, QString());
    } else if (event->text().size() == 1 && event->text().at(0).isPrint()) {
        // Typed characters are quantities, never a jump to a name.
        emit keyTyped(0, event->text());
    } else {
        // Other keys, such as the arrows, keep the list's own handling.
        QListView::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool GoodsListView::gestureEvent(QEvent *event) {
    auto *gestures = static_cast<QGestureEvent *>(event);
    // Each gesture is checked separately, since one event can carry both.
    if (auto *pinch = static_cast<QPinchGesture *>(gestures->gesture(Qt::PinchGesture))) {
        const qreal distance = pinch->totalScaleFactor();
        if (pinch->state() == Qt::GestureStarted)
            lastPinchDistance_ = distance;
        else if (pinch->state() == Qt::GestureUpdated && lastPinchDistance_ > 0) {
            // Only the direction of change since the last update counts: a pinch started at 1.0
            // and updated to 1.2 and then 1.1 emits 1, then -1. Before any pinch has started, the
            // -1 start value blocks updates.
            emit pinchZoomed(distance < lastPinchDistance_ ? -1 : 1);
            lastPinchDistance_ = distance;
        }
        gestures->accept(pinch);
    }
    if (auto *hold = static_cast<QTapAndHoldGesture *>(gestures->gesture(Qt::TapAndHoldGesture))) {
        // The long tap fires once, when the gesture finishes.
        if (hold->state() == Qt::GestureFinished)
            emit longTapped();
        gestures->accept(hold);
    }
    // Gesture events are always consumed.
    return true;
}

bool GoodsListView::modifiedWheel(QWheelEvent *event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ControlModifier) {
        // Ctrl takes the whole wheel event, even a zero vertical turn, so it never scrolls the
        // list.
        const int dy = event->angleDelta().y();
        if (dy != 0)
            emit zoomWheeled(dy < 0 ? -1 : 1);
        return true;
    }
    if (mods & Qt::AltModifier) {
        // Alt turns the wheel sideways on most systems: its turn comes as x.
        const int d = event->angleDelta().x() != 0 ? event->angleDelta().x() : event->angleDelta().y();
        if (d != 0)
            emit detailWheeled(d < 0 ? -1 : 1);
        return true;
    }
    return false;
}

bool GoodsListView::nativeZoom(QEvent *event) {
    auto *gesture = static_cast<QNativeGestureEvent *>(event);
    if (gesture->gestureType() == Qt::BeginNativeGesture) {
        // Each touchpad gesture starts its sum from zero.
        nativeZoom_ = 0;
    } else if (gesture->gestureType() == Qt::ZoomNativeGesture) {
        // Fractions add up until they reach 0.1 either way: 0.04, 0.03 and 0.05 give one step of
        // 1, then the sum starts again from 0.
        nativeZoom_ += gesture->value();
        if (qAbs(nativeZoom_) >= NativeZoomStep) {
            emit zoomWheeled(nativeZoom_ < 0 ? -1 : 1);
            nativeZoom_ = 0;
        }
    }
    event->accept();
    return true;
}

bool GoodsListView::event(QEvent *event) {
    // Native gestures may reach the view itself as well as its viewport, and both go the same way.
    if (event->type() == QEvent::NativeGesture)
        return nativeZoom(event);
    return QListView::event(event);
}

void GoodsListView::focusInEvent(QFocusEvent *event) {
    QListView::focusInEvent(event);
    // entered is emitted after the base has taken the focus.
    emit entered();
}

bool GoodsListView::viewportEvent(QEvent *event) {
    if (event->type() == QEvent::Gesture)
        return gestureEvent(event);
    if (event->type() == QEvent::NativeGesture)
        return nativeZoom(event);
    // A wheel with Ctrl or Alt stops here. Any other wheel scrolls the list and then counts as the
    // agent's move.
    if (event->type() == QEvent::Wheel && modifiedWheel(static_cast<QWheelEvent *>(event))) {
        event->accept();
        return true;
    }
    const bool handled = QListView::viewportEvent(event);
    if (event->type() == QEvent::Wheel)
        emit scrolledByAgent();
    // A release is checked for a double tap after the base has handled it.
    if (event->type() == QEvent::MouseButtonRelease)
        tapLifted(static_cast<QMouseEvent *>(event));
    return handled;
}

// A scrolling list's kinetic scroller takes the press of every tap and gives it back, but no
// double click comes of two such taps: the double tap is told here from the lifted fingers. It
// answers when the gesture is over, so nothing of it lands on the quantity window it opens.
void GoodsListView::tapLifted(const QMouseEvent *event) {
    // A release that ends a drag or a kinetic scroll is not a tap.
    if (event->button() != Qt::LeftButton ||
        QScroller::scroller(viewport())->state() == QScroller::Dragging ||
        QScroller::scroller(viewport())->state() == QScroller::Scrolling)
        return;
    const QPoint at = event->position().toPoint();
    const int row = indexAt(at).row();
    // A second tap needs the same valid row, a gap within the system double-click interval, and a
    // distance from the first tap, summed over both axes, of at most twice the drag distance.
    const bool second = row >= 0 && row == lastTapRow_ && lastTap_.isValid() &&
                        lastTap_.elapsed() <= QApplication::doubleClickInterval() &&
                        (at - lastTapAt_).manhattanLength() <= 2 * QApplication::startDragDistance();
    if (second) {
        // Both are reset, so a third tap starts a new pair.
        lastTapRow_ = -1;
        lastTap_.invalidate();
        emit quantityRequested(row);
        return;
    }
    // Any other tap, even one on empty space (row -1), becomes the first of a new pair.
    lastTapRow_ = row;
    lastTapAt_ = at;
    lastTap_.start();
}
