#pragma once
// A page's lines written to its file and cut for the view in one step that touches no state of the
// screen, so the report's work runs aside and the screen's thread only shows the first slice.
#include "page_slices.h"

#include <QString>
#include <QStringList>

struct BuiltPage {
    QString path;
    bool written = false;
    QString error; // why the file was not written
    PageSlices slices;
};

BuiltPage writePage(const QString &path, const QStringList &lines);
