/*
 * Paints the dialog list's rows and measures their height from the same geometry, so a row is as
 * tall as what paint draws in it. textArea insets each row by a margin and, when delete buttons
 * are on, also keeps a square of TouchFloor plus a margin free at the right. deleteButtonRect
 * places that square, and editorEvent tests taps against it. Both paint and sizeHint split the
 * area into a word-wrapped main text at the left and a detail at the right, whose width
 * detailWidth derives from the detail's longest line.
 */
#include "dialog_list_delegate.h"

#include "dialog_list_model.h"
#include "screen_colors.h"
#include "touch_sizes.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int DialogRowMargin = 8;
const QColor ButtonFace = QColor::fromRgba(0xFFE8E8E8);
const QColor ButtonEdge = QColor::fromRgba(0xFF9A9A9A);
const QColor &MarkedText = ScreenColors::Red;

QFont itemFont(const QStyleOptionViewItem &option, const QModelIndex &index) {
    QFont font = option.font;
    // Marked items are bold, and sizeHint uses this same font, so a bold row is measured as wide
    // as it is drawn.
    font.setBold(index.data(UniListModel::MarkedRole).toBool());
    return font;
}

QString detailText(const QModelIndex &index) {
    QString detail = index.data(UniListModel::DetailRole).toString();
    // CRLF becomes LF, so splitting on '\n' in detailWidth and counting '\n' in sizeHint both see
    // one break per line.
    return detail.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

QRect UniListDelegate::textArea(const QRect &row) const {
    // Without buttons nothing is reserved, and the area is a full margin in at the left and right
    // and half a margin in at the top and bottom: a 400 by 60 row gives a 384 by 56 area.
    const int reserved = deleteButtons_ ? TouchFloor + DialogRowMargin : 0;
    return row.adjusted(DialogRowMargin, DialogRowMargin / 2, -DialogRowMargin - reserved,
                        -DialogRowMargin / 2);
}

QRect UniListDelegate::deleteButtonRect(const QRect &row) {
    // A TouchFloor square half a margin in from the row's right edge and centred vertically, so it
    // falls inside the strip that textArea reserves.
    return QRect(row.right() - DialogRowMargin / 2 - TouchFloor, row.center().y() - TouchFloor / 2,
                 TouchFloor, TouchFloor);
}

bool UniListDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                  const QStyleOptionViewItem &option, const QModelIndex &index) {
    // Only a release inside the button counts, tested against the same rectangle that paint draws;
    // it returns true as handled, and any other event goes to the base class.
    if (deleteButtons_ && event->type() == QEvent::MouseButtonRelease &&
        deleteButtonRect(option.rect).contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        emit deleteRequested(index.row());
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// The detail takes the width its longest line needs, up to a little over half the row.
int UniListDelegate::detailWidth(const QFontMetrics &metrics, const QString &detail, int areaWidth) {
    if (detail.isEmpty())
        return 0;
    int widest = 0;
    for (const QString &line : detail.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // Example: a widest line of 150 in a 400-wide area gives 158, while a widest line of 300 is
    // capped at 400 * 11 / 20 = 220.
    return qMin(widest + DialogRowMargin, areaWidth * 11 / 20);
}

void UniListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const {
    painter->save();
    // Only the background shows the selection; the pen chosen below keeps marked items red on top
    // of it.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, ScreenColors::ListSelection);
    painter->setPen(ScreenColors::ListRowLine);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    const bool marked = index.data(UniListModel::MarkedRole).toBool();
    painter->setPen(marked ? MarkedText : option.palette.color(QPalette::Text));
    const QFont font = itemFont(option, index);
    painter->setFont(font);
    const QRect area = textArea(option.rect);
    const QString detail = detailText(index);
    const int width = detailWidth(QFontMetrics(font), detail, area.width());
    // The main text gets the width the detail leaves and wraps to more lines rather than running
    // under the detail.
    painter->drawText(area.adjusted(0, 0, -width, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                      index.data().toString());
    if (width > 0)
        painter->drawText(QRect(area.right() - width, area.top(), width, area.height()),
                          Qt::AlignRight | Qt::AlignVCenter, detail);
    if (deleteButtons_) {
        const QRect button = deleteButtonRect(option.rect);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(ButtonEdge);
        painter->setBrush(ButtonFace);
        painter->drawRoundedRect(button.adjusted(1, 1, -1, -1), 6, 6);
        painter->setPen(option.palette.color(QPalette::ButtonText));
        painter->setFont(option.font);
        painter->drawText(button, Qt::AlignCenter, QStringLiteral("✕"));
    }
    // Undoes the pen, brush, font and antialiasing set above, so the next row starts from the
    // painter's earlier state.
    painter->restore();
}

QSize UniListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const QFont font = itemFont(option, index);
    const QFontMetrics metrics(font);
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    // The viewport width is the width the row is painted at; option.rect is used only when the
    // widget is not an item view.
    const int rowWidth = view ? view->viewport()->width() : option.rect.width();
    // The width is at least four TouchRoomy, so the wrap is measured on a usable width even before
    // the view is laid out; the 1000 height only gives textArea room for its insets.
    const QRect area = textArea(QRect(0, 0, qMax(rowWidth, 4 * TouchRoomy), 1000));
    const QString detail = detailText(index);
    const int width = detailWidth(metrics, detail, area.width());
    // The name wraps in the area minus the detail and one more margin; the 10000 height leaves
    // room for any number of lines.
    const int nameHeight =
        metrics
            .boundingRect(QRect(0, 0, qMax(1, area.width() - width - DialogRowMargin), 10000),
                          Qt::TextWordWrap, index.data().toString())
            .height();
    const int detailHeight =
        detail.isEmpty() ? 0 : int(detail.count(QLatin1Char('\n')) + 1) * metrics.lineSpacing();
    // A row is never lower than TouchRoomy; otherwise it is the taller of name and detail plus a
    // margin.
    return QSize(rowWidth, qMax(TouchRoomy, qMax(nameHeight, detailHeight) + DialogRowMargin));
}
