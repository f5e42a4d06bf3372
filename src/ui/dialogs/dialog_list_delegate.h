#pragma once
// Paints an item of the dialog form's list from its roles: the main text at the left, the detail
// at the right, both bold red when the item is marked, also when selected. In the basket each item
// has a delete button at its right edge, painted here and tapped through editorEvent: hundreds of
// items cost no widget each.
#include <QStyledItemDelegate>

class UniListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setDeleteButtons(bool on) { deleteButtons_ = on; }
    // Where an item's delete button is, for the item's rectangle.
    static QRect deleteButtonRect(const QRect &row);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    void deleteRequested(int row);

private:
    QRect textArea(const QRect &row) const;
    static int detailWidth(const QFontMetrics &metrics, const QString &detail, int areaWidth);

    bool deleteButtons_ = false;
};
