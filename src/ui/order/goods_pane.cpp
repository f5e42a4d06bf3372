/*
 * Builds the goods area of the order tab as a column. On top is a banner with a stretching hint
 * label and a bold green quantity label, and below it the goods list takes the rest of the height.
 * The list's signals are forwarded to the order's goods and keypad handlers and to the Operations
 * hooks, so the pane keeps no state beyond the list pointer.
 */
#include "goods_pane.h"

#include "control_names.h"
#include "goods_list_view.h"
#include "operations.h"
#include "order_editing.h"
#include "widget_names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Wide enough for any real quantity; a key held down must not widen the window.
constexpr int QuantityMaxWidth = 240;
} // namespace

GoodsPane::GoodsPane(OrderEditing &order, Operations &ops, QWidget *parent) : QWidget(parent) {
    setObjectName(WidgetNames::GoodsPane);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *banner = new QWidget(this);
    banner->setObjectName(ControlNames::PanelTovName);
    auto *row = new QHBoxLayout(banner);
    row->setContentsMargins(6, 0, 6, 0);
    auto *hint = new QLabel(QStringLiteral("товар"), banner);
    hint->setObjectName(ControlNames::LabelSelTov);
    auto *quantity = new QLabel(banner);
    quantity->setObjectName(ControlNames::LabelZ);
    quantity->setStyleSheet(QStringLiteral("QLabel#LabelZ { font-weight: bold; color: #006400; }"));
    quantity->setMaximumWidth(QuantityMaxWidth);
    // The hint label gets stretch 1, so the quantity label keeps only its own width at the right.
    row->addWidget(hint, 1);
    row->addWidget(quantity);
    layout->addWidget(banner);

    list_ = new GoodsListView(order.model, this);
    layout->addWidget(list_, 1);

    connect(list_, &GoodsListView::rowChosen, this, [&order](int row) { order.goods.ListTov1Change(row); });
    connect(list_, &GoodsListView::keyTyped, this,
            [&order](int key, const QString &text) { order.keypad.ListTovKeyDown(key, text); });
    connect(list_, &GoodsListView::quantityRequested, this, [this, &order](int row) {
        // The double-tapped row is chosen first, so the quantity window opens on it. A row of -1
        // skips the choice and only opens the window.
        if (row >= 0)
            order.goods.ListTov1Change(row);
        emit quantityRequested();
    });
    connect(list_, &GoodsListView::pinchZoomed, this,
            [&ops](int direction) { ops.ListViewZoomFont(direction); });
    connect(list_, &GoodsListView::longTapped, this, [&ops] { ops.CreateTrackNastr(); });
    connect(list_, &GoodsListView::scrolledByAgent, this, [&ops] { ops.ListTov2ScrollViewChange(); });
}
