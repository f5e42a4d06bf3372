/*
 * Draws each list row in paint and sizes it in sizeHint from the same item roles. Marked rows get
 * a bold font from itemFont and a red pen. When the detail role is non-empty, the detail is shown
 * right-aligned beside the word-wrapped main text.
 */
#include "uni_list_delegate.h"

#include "uni_list_model.h"

#include <QPainter>

namespace {
constexpr int Margin = 8;
constexpr int MinRowHeight = 56;
const QColor SelectedBackground = QColor::fromRgba(0xFFCDE6F0);
const QColor RowLine = QColor::fromRgba(0xFFD8D8D8);
const QColor MarkedText = QColor::fromRgba(0xFFFF0000);

QFont itemFont(const QStyleOptionViewItem &option, const QModelIndex &index) {
    QFont font = option.font;
    font.setBold(index.data(UniListModel::MarkedRole).toBool());
    return font;
}
} // namespace

void UniListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const {
    // save and restore keep the pen and font changes out of any later painting done with this
    // painter.
    painter->save();
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, SelectedBackground);
    painter->setPen(RowLine);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    const bool marked = index.data(UniListModel::MarkedRole).toBool();
    painter->setPen(marked ? MarkedText : option.palette.color(QPalette::Text));
    painter->setFont(itemFont(option, index));
    // The text area is inset by Margin at the left and by Margin plus reservedRight_ at the right,
    // so a 400-wide row with 40 reserved leaves 400 - 8 - 48 = 344.
    const QRect area = option.rect.adjusted(Margin, Margin / 2, -Margin - reservedRight_, -Margin / 2);
    const QString detail = index.data(UniListModel::DetailRole).toString();
    // Integer two fifths, so a 344-wide area gives a 137-pixel detail column and leaves 344 - 137
    // - 8 = 199 for the main text.
    const int detailWidth = detail.isEmpty() ? 0 : area.width() * 2 / 5;
    painter->drawText(area.adjusted(0, 0, -detailWidth - Margin, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, index.data().toString());
    if (detailWidth > 0) {
        QString shown = detail;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        painter->drawText(QRect(area.right() - detailWidth, area.top(), detailWidth, area.height()),
                          Qt::AlignRight | Qt::AlignVCenter, shown);
    }
    painter->restore();
}

QSize UniListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const QFontMetrics metrics(itemFont(option, index));
    // "a\r\nb" holds one '\n', so it counts as two lines; at a line spacing of 16 that gives 48,
    // which is raised to MinRowHeight 56.
    const int lines = int(index.data(UniListModel::DetailRole).toString().count(QLatin1Char('\n'))) + 1;
    return QSize(option.rect.width(), qMax(MinRowHeight, lines * metrics.lineSpacing() + Margin * 2));
}
