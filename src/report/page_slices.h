#pragma once
// A page cut for a view that shows its first long table a slice at a time: laying out thousands of
// rows at once would hold the screen. Each later slice is a table of its own whose columns get the
// same widths, so the slices line up as one. Pure text work: it runs off the screen's thread.
#include <QString>
#include <QStringList>

struct PageSlices {
    QString first;     // the page up to and with the table's first slice; the whole page when short
    QStringList later; // the later slices, each a whole table
    QString tail;      // what follows the table, shown after the last slice
};

// A table of this many rows or fewer is shown whole. A slice of it is parsed and laid out well
// within a frame (fifty rows came close to one on a slow machine); the next slice, a tick later,
// fills the rest of the first screen.
constexpr int PageSliceRows = 25;

PageSlices slicePage(const QString &html);
