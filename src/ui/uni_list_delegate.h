#pragma once
// Paints an item of the dialog form's list from its roles: the main text at the left, the detail
// at the right, both bold red when the item is marked, also when selected. Room is left at the
// right edge for the item's delete button when the list has them.
#include <QStyledItemDelegate>

class UniListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Width kept free at the right of every item.
    void setReservedRight(int pixels) { reservedRight_ = pixels; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QRect textArea(const QRect &row) const;
    static int detailWidth(const QFontMetrics &metrics, const QString &detail, int areaWidth);

    int reservedRight_ = 0;
};
