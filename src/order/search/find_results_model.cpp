/*
 * Serves the search window's list from entries_ through found_, which maps each row to an entry
 * index. setEntries replaces the entries and empties the result; setFound then picks the rows.
 * data() splits a priced entry at its last PriceMark into the shown name and the price, and cuts
 * both for the screen.
 */
#include "find_results_model.h"

#include "display_text.h"

#include <QFont>
#include <QSize>

namespace {
// The screen's cut of a part of an entry, without copying the whole of a long one first.
QString shown(QStringView part) {
    // However long the part is, only DisplayTextMax + 1 characters are copied.
    return displayText(part.left(DisplayTextMax + 1).toString());
}
} // namespace

const QString FindResultsModel::PriceMark = QStringLiteral(" ц.:");

FindResultsModel::FindResultsModel(QObject *parent) : QAbstractListModel(parent) {}

void FindResultsModel::setEntries(const QStringList &entries, const QVector<QColor> &colors, bool priced) {
    beginResetModel();
    entries_ = entries;
    colors_ = colors;
    priced_ = priced;
    // The old indices may point past the new entries, so nothing stays found.
    found_.clear();
    endResetModel();
}

void FindResultsModel::setFound(const QVector<int> &found) {
    beginResetModel();
    found_.clear();
    found_.reserve(found.size());
    // Indices outside entries_ are dropped, so data() may use at() without checks.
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
    // With no rows, index(-1) would not be valid; otherwise every row changes only the roles the
    // look sets.
    if (!found_.isEmpty())
        emit dataChanged(index(0), index(int(found_.size()) - 1),
                         {Qt::FontRole, Qt::SizeHintRole, FontSizeRole});
}

// The price is what was put last, so a name holding the mark keeps it; the mark is looked for from
// the end, which is quick even behind a name of megabytes.
qsizetype FindResultsModel::priceMarkAt(int entry) const {
    return priced_ ? entries_.at(entry).lastIndexOf(PriceMark) : -1;
}

int FindResultsModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(found_.size());
}

QVariant FindResultsModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int entry = found_.at(index.row());
    switch (role) {
    case Qt::DisplayRole: {
        const qsizetype mark = priceMarkAt(entry);
        const QStringView text(entries_.at(entry));
        // For the entry "A" + PriceMark + "B" + PriceMark + "9", the name shown is "A" + PriceMark
        // + "B" and the price is "9".
        return shown(mark < 0 ? text : text.left(mark));
    }
    case PriceRole: {
        const qsizetype mark = priceMarkAt(entry);
        return mark < 0 ? QString() : shown(QStringView(entries_.at(entry)).mid(mark + PriceMark.size()));
    }
    case Qt::ForegroundRole: {
        // value() gives an invalid colour past the end, so a short or empty colour list leaves
        // those rows in the list's own colour.
        const QColor color = colors_.value(entry);
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::FontRole: {
        QFont font;
        // At least one pixel: a size of 0.4 rounds to 0 and is raised to 1.
        font.setPixelSize(qMax(1, qRound(fontSize_)));
        return font;
    }
    case Qt::SizeHintRole:
        // A width of -1 leaves the width to the view.
        return rowHeight_ > 0 ? QVariant(QSize(-1, rowHeight_)) : QVariant();
    case EntryRole:
        return entry;
    case FontSizeRole:
        return fontSize_;
    default:
        return {};
    }
}
