#pragma once
// The stock check's comparison: the office's fresh goods file against the order being placed.
#include "order_line.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct StockComparison {
    bool read = false; // the goods file was read whole
    QString error;     // why not
    // One line "code|ordered|stock" + CR LF per order line the stock does not cover, in the goods
    // file's order; the texts stand as in the order lines and the goods file.
    QString shortfall;
};

// The goods lines of the goods file whose code (field 4) is longer than three characters, against
// every counted order line (a quantity neither empty nor "0") of the same code. A stock that is no
// number counts 0.
QString stockShortfall(const QStringList &goodsLines, const QVector<OrderLine> &ar_rez);
// The same over the goods file on disk.
StockComparison compareStockFile(const QString &goodsFile, const QVector<OrderLine> &ar_rez);
