/*
 * Serves the dialog's items to a Qt view as a flat list and keeps the chosen row beside them. data
 * gives the display-cut texts, the detail, the marked flag and the named values under the custom
 * roles, and bold red for marked items. removeRows, append and setItems wrap their changes in the
 * model's begin and end notifications, so attached views stay in step.
 */
#include "dialog_list_model.h"

#include "display_text.h"
#include "screen_colors.h"

#include <QColor>
#include <QFont>

int UniListModel::rowCount(const QModelIndex &parent) const {
    // The list is flat: any valid parent has no rows.
    return parent.isValid() ? 0 : int(items_.size());
}

QVariant UniListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= items_.size())
        return {};
    const UniListItem &it = items_.at(index.row());
    switch (role) {
    // The item keeps its texts whole; the list shows a cut of a goods name of megabytes.
    case Qt::DisplayRole:
        return displayText(it.text);
    case DetailRole:
        return displayText(it.detail);
    case MarkedRole:
        return it.marked;
    case ValuesRole: {
        QVariantMap map;
        for (auto v = it.values.cbegin(); v != it.values.cend(); ++v)
            map.insert(v.key(), v.value());
        return map;
    }
    case Qt::ForegroundRole:
        return it.marked ? QVariant(ScreenColors::Red) : QVariant();
    case Qt::FontRole:
        if (it.marked) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

bool UniListModel::removeRows(int row, int count, const QModelIndex &parent) {
    // An empty, negative or overrunning range removes nothing and returns false.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > items_.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    items_.remove(row, count);
    endRemoveRows();
    // The selection follows the removal. With row 5 selected, removing rows 2 and 3 leaves it at
    // 3. A selected row inside the removed range becomes -1, and one before the range stays.
    if (selected_ >= row + count)
        selected_ -= count;
    else if (selected_ >= row)
        selected_ = -1;
    return true;
}

QString UniListModel::value(int i, const QString &key) const {
    return i >= 0 && i < items_.size() ? items_.at(i).values.value(key) : QString();
}

void UniListModel::clear() {
    setItems({});
}

void UniListModel::append(UniListItem item) {
    // An appended item goes at the end, so the selection is kept.
    beginInsertRows(QModelIndex(), int(items_.size()), int(items_.size()));
    items_.append(std::move(item));
    endInsertRows();
}

void UniListModel::setItems(QVector<UniListItem> items) {
    // A reset, clear included, drops the selection.
    beginResetModel();
    items_ = std::move(items);
    selected_ = -1;
    endResetModel();
}
