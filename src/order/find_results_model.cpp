/*
 * Shows the entries a search found as a flat list. entries_ and colors_ hold every entry once, and
 * found_ holds the indices of the entries to show, in the order given. Each view row maps through
 * found_ to its entry. setEntries replaces the entries and empties the result, so a setFound must
 * follow it. setRowLook changes only the font size and row height of the shown rows.
 */
#include "find_results_model.h"

#include <QFont>
#include <QSize>

FindResultsModel::FindResultsModel(QObject *parent) : QAbstractListModel(parent) {}

void FindResultsModel::setEntries(const QStringList &entries, const QVector<QColor> &colors) {
    beginResetModel();
    entries_ = entries;
    colors_ = colors;
    found_.clear();
    endResetModel();
}

void FindResultsModel::setFound(const QVector<int> &found) {
    beginResetModel();
    found_.clear();
    found_.reserve(found.size());
    // Indices outside the entries are dropped, so data() can index entries_ without a check: with
    // 3 entries, found {2, 5, -1} shows one row.
    for (const int entry : found)
        if (entry >= 0 && entry < entries_.size())
            found_.append(entry);
    endResetModel();
}

void FindResultsModel::setRowLook(double fontSize, int rowHeight) {
    if (fontSize == fontSize_ && rowHeight == rowHeight_)
        return;
    fontSize_ = fontSize;
    rowHeight_ = rowHeight;
    if (!found_.isEmpty())
        emit dataChanged(index(0), index(int(found_.size()) - 1),
                         {Qt::FontRole, Qt::SizeHintRole, FontSizeRole});
}

int FindResultsModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(found_.size());
}

QVariant FindResultsModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int entry = found_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return entries_.at(entry);
    case Qt::ForegroundRole: {
        // colors_ may be shorter than entries_ or empty: value() then gives an invalid colour, and
        // the view's default colour is used.
        const QColor color = colors_.value(entry);
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::FontRole: {
        QFont font;
        // A font size that rounds to 0 or less is raised to 1 pixel.
        font.setPixelSize(qMax(1, qRound(fontSize_)));
        return font;
    }
    case Qt::SizeHintRole:
        // A height of 0 or less leaves the row's size to the view.
        return rowHeight_ > 0 ? QVariant(QSize(-1, rowHeight_)) : QVariant();
    case EntryRole:
        return entry;
    case FontSizeRole:
        return fontSize_;
    default:
        return {};
    }
}
