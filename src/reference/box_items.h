#pragma once
// Filling a box with names in one insertion.
#include "choice_box.h"

// A cleared model has no column, and appending rows to it would insert the column in the middle
// of the row insertion, which views and QAbstractItemModelTester reject; the column comes first.
inline void appendItems(ChoiceBox &box, const QStringList &items) {
    if (box.model()->columnCount() == 0)
        box.model()->setColumnCount(1);
    box.appendAll(items);
}
