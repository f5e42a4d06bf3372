/*
 * Shows the goods list model as a single-selection list that the model drives and the view reports
 * back to. A selection made by the user goes out as rowChosen. The model's selectedRowChanged
 * comes back through showChosenRow, which sets the selection without sending it out again. Keys,
 * double clicks, pinches, long taps and scrolling by the user become signals instead of being
 * handled by the list.
 */
#include "goods_list_view.h"

#include "control_names.h"
#include "goods_delegate.h"
#include "goods_list_model.h"
#include "keypad_input.h"

#include <QGestureEvent>
#include <QKeyEvent>
#include <QPinchGesture>
#include <QScrollBar>
#include <QScroller>
#include <QTapAndHoldGesture>

GoodsListView::GoodsListView(GoodsListModel &model, QWidget *parent) : QListView(parent), model_(model) {
    setObjectName(ControlNames::ListTov);
    setModel(&model);
    setItemDelegate(new GoodsDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows differ in height, so each one is measured by the delegate.
    setUniformItemSizes(false);
    setTextElideMode(Qt::ElideNone);

    // Dragging with a finger or the mouse scrolls with momentum; overshoot is off on both axes, so
    // the list stops hard at its ends.
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
    QScrollerProperties kinetic = QScroller::scroller(viewport())->scrollerProperties();
    kinetic.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                            QScrollerProperties::OvershootAlwaysOff);
    kinetic.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                            QScrollerProperties::OvershootAlwaysOff);
    QScroller::scroller(viewport())->setScrollerProperties(kinetic);
    viewport()->grabGesture(Qt::PinchGesture);
    viewport()->grabGesture(Qt::TapAndHoldGesture);

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Skips selection changes that showChosenRow makes, since the model already knows of them.
        if (syncing_)
            return;
        const QModelIndexList chosen = selectionModel()->selectedIndexes();
        emit rowChosen(chosen.isEmpty() ? -1 : chosen.first().row());
    });
    connect(&model_, &GoodsListModel::selectedRowChanged, this, &GoodsListView::showChosenRow);
    // A new detail width changes how every row is drawn but not the model's data, so only the
    // viewport is repainted.
    connect(&model_, &GoodsListModel::detailWidthChanged, viewport(), qOverload<>(&QWidget::update));
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit quantityRequested(index.row()); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // Only a drag, a fling or a held slider counts as the user scrolling; the scrollTo in
        // showChosenRow moves the bar too, but nothing is emitted for it.
        if (QScroller::scroller(viewport())->state() != QScroller::Inactive ||
            verticalScrollBar()->isSliderDown())
            emit scrolledByAgent();
    });
}

void GoodsListView::showChosenRow(int row) {
    syncing_ = true;
    if (row < 0) {
        // A row of -1 clears the selection.
        selectionModel()->clear();
    } else {
        const QModelIndex index = model_.index(row);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    }
    syncing_ = false;
}

void GoodsListView::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Delete) {
        emit keyTyped(VK_DELETE, QString());
    } else if (event->key() == Qt::Key_Backspace) {
        emit keyTyped(VK_BACK, QString());
    } else if (event->text().size() == 1 && event->text().at(0).isPrint()) {
        // Typed characters are quantities, never a jump to a name.
        emit keyTyped(0, event->text());
    } else {
        // Arrows and other keys keep the list's own handling and are not accepted here.
        QListView::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool GoodsListView::gestureEvent(QEvent *event) {
    auto *gestures = static_cast<QGestureEvent *>(event);
    if (auto *pinch = static_cast<QPinchGesture *>(gestures->gesture(Qt::PinchGesture))) {
        // Example: a pinch that starts at 1.0 and updates to 0.9 emits -1, then an update to 1.1
        // emits 1; the zoom steps by direction, not by amount.
        const qreal distance = pinch->totalScaleFactor();
        if (pinch->state() == Qt::GestureStarted)
            lastPinchDistance_ = distance;
        else if (pinch->state() == Qt::GestureUpdated && lastPinchDistance_ > 0) {
            emit pinchZoomed(distance < lastPinchDistance_ ? -1 : 1);
            lastPinchDistance_ = distance;
        }
        gestures->accept(pinch);
    }
    if (auto *hold = static_cast<QTapAndHoldGesture *>(gestures->gesture(Qt::TapAndHoldGesture))) {
        // A long tap counts once, when the gesture finishes.
        if (hold->state() == Qt::GestureFinished)
            emit longTapped();
        gestures->accept(hold);
    }
    // Gesture events are always reported as handled, so none reaches the list's own handling.
    return true;
}

bool GoodsListView::viewportEvent(QEvent *event) {
    if (event->type() == QEvent::Gesture)
        return gestureEvent(event);
    const bool handled = QListView::viewportEvent(event);
    // A wheel turn counts as the user's scroll and is reported after the list has scrolled.
    if (event->type() == QEvent::Wheel)
        emit scrolledByAgent();
    return handled;
}
