#pragma once
// Draws a row of the search window's result list: the name at the left, cut with "…" where the row
// ends, and a goods item's price right-aligned at the right, so a long name never hides the price.
#include <QStyledItemDelegate>

class FindRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // The row's height; its width is the list's, whatever the length of the name.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
