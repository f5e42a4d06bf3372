/*
 * Paints each result row in two passes: the style first draws the item with its text removed
 * (background, selection, focus), then the name and, when the model gives one under PriceRole, the
 * price are drawn into the style's text rectangle. The pen colour follows the row's enabled,
 * active and selected state. sizeHint keeps only the base height.
 */
#include "find_row_delegate.h"

#include "find_results_model.h"

#include <QApplication>
#include <QPainter>

namespace {
constexpr int PriceGap = 12; // between the name and the price
} // namespace

void FindRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString name = opt.text;
    const QString price = index.data(FindResultsModel::PriceRole).toString();
    // The style draws the background, the selection and the focus; the texts are drawn here.
    opt.text.clear();
    const QWidget *widget = opt.widget;
    // With no widget in the option, the application's style draws the row.
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    // Disabled rows use the disabled group; otherwise an active window uses the normal group and
    // any other the inactive one.
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    const QPalette::ColorRole role =
        opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    const QFontMetrics metrics(opt.font);
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, role));
    if (!price.isEmpty()) {
        // A price is a few characters; one from a broken file takes at most half the row.
        const QString shownPrice = metrics.elidedText(price, Qt::ElideRight, area.width() / 2);
        painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, shownPrice);
        // The name gets what is left: from 300 pixels, a 60-pixel price and the 12-pixel gap leave
        // 228.
        area.setRight(area.right() - metrics.horizontalAdvance(shownPrice) - PriceGap);
    }
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      metrics.elidedText(name, Qt::ElideRight, area.width()));
    painter->restore();
}

QSize FindRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    // A width of 1 never asks the list for more room, so a long name is cut rather than widening
    // the row.
    return QSize(1, QStyledItemDelegate::sizeHint(option, index).height());
}
