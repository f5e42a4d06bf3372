#pragma once
// The goods file spr_tov.txt taken apart into the goods tables. A function of the file alone: it
// touches no application state, so it runs off the screen's thread and the tables are put in
// place at once when it is done.
#include "reference_data.h"
#include "text_file.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

struct GoodsTables {
    TextRead read;
    LineTable lines;          // ar_sprTov
    QStringList groupNames;   // the text of the group lines without "@", in file order
    QStringList groups;       // ar_gr: the names as the group box lists them
    QVector<Row4> groupIndex; // ar_tovartIndex: name and group line
    QStringList priced;       // ar_tovart, empty
    QVector<OrderLine> rez;   // ar_rez: code and price of every goods line in a group
    GoodsCodeIndex codes;     // ar_sprTovIndex
};

// Reads and takes apart the file; the read tells what the reader found (a missing or unreadable
// file leaves every table empty).
GoodsTables readGoodsFile(const QString &fileName);
