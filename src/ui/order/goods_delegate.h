#pragma once
// Draws a goods row: the name (with its unit) in large type at the left, in the colour of
// favourites and promotions, and the detail block at the right with stock, price and the ordered
// line in its own colour. Rows are at least a finger high. Everything drawn is read through the
// goods list model's roles, so the list draws the same behind a sorting or filtering proxy.
#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>

class GoodsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int MinRowHeight = 48;

    explicit GoodsDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Width of the detail block in a row of the given width: the agent's detailWidth, or with 0 as
    // wide as an ordered line needs in the detail font, at most under half the row.
    static int detailBlockWidth(int rowWidth, double detailWidth, const QFont &detailFont);

private:
    struct Face {
        QFont font;
        int lineSpacing = 0;
    };
    const Face &face(double pointSize, bool bold) const;
    const Face &nameFace(const QModelIndex &index) const;
    const Face &detailFace(const QModelIndex &index) const;
    // The name wrapped into the lines that fit the rectangle, the last one elided when it is cut.
    void drawName(QPainter *painter, const QRect &rect, const QString &text) const;

    mutable QHash<int, Face> faces_; // by tenths of a point and weight
};
