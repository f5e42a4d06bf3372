#pragma once
// The goods area of the order tab: a banner with the list hint and the typed quantity, and the
// goods list below it.
#include <QWidget>

struct Operations;
class GoodsListView;
class OrderEditing;

class GoodsPane : public QWidget {
    Q_OBJECT
public:
    GoodsPane(OrderEditing &order, Operations &ops, QWidget *parent = nullptr);

    GoodsListView *list() const { return list_; }

signals:
    // A double tap or double click on a row: open the quantity window.
    void quantityRequested();

private:
    GoodsListView *list_ = nullptr;
};
