/*
 * Paints each goods row from the model's roles: the name wrapped at the left, the detail block at
 * the right, a divider under the row and a fill when it is selected. face() caches a font with its
 * line spacing for each point size and weight. sizeHint and paint both go through nameFace and
 * detailFace, so a row is measured with the same metrics it is painted with. detailBlockWidth
 * splits the row between the two blocks, and it is static so the list controls can size their
 * slider by the same rule.
 */
#include "goods_delegate.h"

#include "goods_list_model.h"
#include "list_zoom.h"
#include "screen_colors.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {
constexpr int GoodsRowMargin = 6;
const QColor &SelectedText = ScreenColors::Black;

int lineCount(const QString &text) {
    return int(text.count(QLatin1Char('\n'))) + 1;
}
} // namespace

GoodsDelegate::GoodsDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

const GoodsDelegate::Face &GoodsDelegate::face(double pointSize, bool bold) const {
    // The key packs tenths of a point with the bold flag: 12.34 pt bold gives lround(123.4) = 123,
    // times 2 plus 1 = 247, and the same size in regular weight gives 246, so the two never
    // collide.
    const int key = int(std::lround(pointSize * 10)) * 2 + (bold ? 1 : 0);
    auto it = faces_.find(key);
    if (it == faces_.end()) {
        Face f;
        // A size below 1 is raised to 1, which also covers a missing role read as 0.0, since QFont
        // ignores a point size that is not positive.
        f.font.setPointSizeF(qMax(1.0, pointSize));
        f.font.setBold(bold);
        f.lineSpacing = QFontMetrics(f.font).lineSpacing();
        it = faces_.insert(key, f);
    }
    return *it;
}

const GoodsDelegate::Face &GoodsDelegate::nameFace(const QModelIndex &index) const {
    return face(index.data(GoodsListModel::FontSizeRole).toDouble(), false);
}

const GoodsDelegate::Face &GoodsDelegate::detailFace(const QModelIndex &index) const {
    return face(index.data(GoodsListModel::DetailFontSizeRole).toDouble(),
                index.data(GoodsListModel::DetailBoldRole).toBool());
}

int GoodsDelegate::detailBlockWidth(int rowWidth, double detailWidth, const QFont &detailFont) {
    // A positive width set by the agent wins. Zero or less falls through to the measured width.
    if (detailWidth > 0)
        return drawnDetailWidth(detailWidth, rowWidth);
    // The block is measured on a sample ordered line in the detail font, plus a margin on each
    // side, and capped at 9/20 of the row: a 400 px row allows at most 180 px.
    const int wanted =
        QFontMetrics(detailFont).horizontalAdvance(QStringLiteral("к: 00,000 X 0 000,00 = 00 000,00"));
    return qMin(wanted + 2 * GoodsRowMargin, rowWidth * 9 / 20);
}

void GoodsDelegate::drawName(QPainter *painter, const QRect &rect, const QString &text) const {
    const QFontMetrics metrics(painter->font());
    // This counts the lines that fit after one margin, never fewer than one: a 60 px rect with 20
    // px line spacing gives (60 - 6) / 20 = 2 lines.
    const int maxLines = qMax(1, (rect.height() - GoodsRowMargin) / metrics.lineSpacing());
    QTextLayout layout(text, painter->font());
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        // When only one line is left, all the remaining text goes on it, elided, so nothing past
        // maxLines is laid out. With maxLines 1 the whole name is elided on the first line.
        if (lines.size() == maxLines - 1) {
            lines << metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, rect.width());
            break;
        }
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    // The collected lines are joined with explicit breaks and drawn as one block, centred
    // vertically in the rect.
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, lines.join(QLatin1Char('\n')));
}

QSize GoodsDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    // The detail block and two lines of the name always fit, whatever height the row was given.
    const int detailLines = lineCount(index.data(GoodsListModel::DetailRole).toString());
    const int detailHeight = detailFace(index).lineSpacing * detailLines + GoodsRowMargin;
    const int nameHeight = nameFace(index).lineSpacing * 2 + GoodsRowMargin;
    const int height = index.data(GoodsListModel::RowHeightRole).toInt();
    // For example, a model height of 40, three detail lines at 18 px (60 with the margin) and two
    // name lines at 22 px (50) give a row 60 high.
    return {option.rect.width(), std::max({height, int(MinRowHeight), detailHeight, nameHeight})};
}

void GoodsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const {
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    // Disabled rows are drawn at 45 % opacity. save and restore keep this, the font and the pen
    // from carrying over to the next row.
    if (!(option.state & QStyle::State_Enabled))
        painter->setOpacity(0.45);
    if (selected)
        painter->fillRect(r, ScreenColors::ListSelection);
    painter->setPen(ScreenColors::ListRowLine);
    // The divider runs along the row's bottom edge, above any selection fill.
    painter->drawLine(r.bottomLeft(), r.bottomRight());

    const QFont &detailFont = detailFace(index).font;
    const int detailWidth =
        detailBlockWidth(r.width(), index.data(GoodsListModel::DetailWidthRole).toDouble(), detailFont);
    // The name gets what the detail block leaves, less a margin on each side. The detail block
    // ends one margin before the right edge.
    const QRect nameRect(r.left() + GoodsRowMargin, r.top(), r.width() - detailWidth - 2 * GoodsRowMargin,
                         r.height());
    const QRect detailRect(r.right() - detailWidth, r.top(), detailWidth - GoodsRowMargin, r.height());

    // A coloured name keeps its colour when selected; the rest turns black.
    QColor nameColor = index.data(Qt::ForegroundRole).value<QColor>();
    if (!nameColor.isValid())
        nameColor = selected ? SelectedText : option.palette.color(QPalette::Text);
    painter->setFont(nameFace(index).font);
    painter->setPen(nameColor);
    drawName(painter, nameRect, index.data(Qt::DisplayRole).toString());

    painter->setFont(detailFont);
    painter->setPen(index.data(GoodsListModel::DetailColorRole).value<QColor>());
    QString detail = index.data(GoodsListModel::DetailRole).toString();
    // Carriage returns are dropped, leaving only the line feeds that sizeHint counted for the
    // row's height.
    detail.remove(QLatin1Char('\r'));
    painter->drawText(detailRect, Qt::AlignLeft | Qt::AlignVCenter, detail);
    painter->restore();
}
