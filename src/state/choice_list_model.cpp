/*
 * Holds a box's item texts in one list and the few colours and check marks in hashes keyed by row,
 * answering views through data(). Each single edit emits dataChanged for only the roles it
 * touched, while clear() and append() use the reset and row-insert notifications so attached views
 * stay in step.
 */
#include "choice_list_model.h"

#include <QBrush>

int ChoiceListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(texts_.size());
}

QVariant ChoiceListModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return texts_.at(row);
    case Qt::ForegroundRole: {
        const auto color = colors_.constFind(row);
        // Rows without a colour give an empty variant, so the view keeps its default text colour.
        return color == colors_.constEnd() ? QVariant() : QVariant(QBrush(*color));
    }
    case Qt::CheckStateRole: {
        const auto checked = checks_.constFind(row);
        return checked == checks_.constEnd() ? QVariant() : QVariant(*checked ? Qt::Checked : Qt::Unchecked);
    }
    default:
        return QVariant();
    }
}

void ChoiceListModel::clear() {
    beginResetModel();
    texts_.clear();
    colors_.clear();
    checks_.clear();
    endResetModel();
}

void ChoiceListModel::append(const QStringList &texts) {
    if (texts.isEmpty())
        return;
    // Appending 3 items to a box of 5 announces rows 5 to 7.
    const int first = int(texts_.size());
    beginInsertRows(QModelIndex(), first, first + int(texts.size()) - 1);
    // An empty box shares the list it is given: both client boxes hold one copy of the names.
    if (texts_.isEmpty())
        texts_ = texts;
    else
        texts_ += texts;
    endInsertRows();
}

void ChoiceListModel::setText(int row, const QString &text) {
    if (row < 0 || row >= texts_.size() || texts_.at(row) == text)
        return;
    texts_[row] = text;
    changed(row, Qt::DisplayRole);
}

void ChoiceListModel::setColor(int row, const QColor &color) {
    if (row < 0 || row >= texts_.size() || colors_.value(row) == color)
        return;
    colors_.insert(row, color);
    changed(row, Qt::ForegroundRole);
}

void ChoiceListModel::setChecked(int row, bool checked) {
    const auto known = checks_.constFind(row);
    // A row with no check mark yet counts as changed even when set to false, so it gains an
    // unchecked box instead of none.
    if (row < 0 || row >= texts_.size() || (known != checks_.constEnd() && *known == checked))
        return;
    checks_.insert(row, checked);
    changed(row, Qt::CheckStateRole);
}

void ChoiceListModel::changed(int row, int role) {
    const QModelIndex at = index(row, 0);
    QList<int> roles{role};
    // Display and edit roles both read texts_, so a text change announces both.
    if (role == Qt::DisplayRole)
        roles << Qt::EditRole;
    emit dataChanged(at, at, roles);
}
