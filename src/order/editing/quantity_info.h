#pragma once
// The information lines of the quantity window for the current goods row: the goods, the new
// quantity, price times quantity with the sum, and the stock left after the order.
#include <QColor>
#include <QString>

struct GoodsRow;

struct QuantityInfo {
    QString tovar;     // LabelTovarInfo
    QColor tovarColor; // the row's name colour; invalid for the default
    QString kolNew;    // LabelKolNew
    QString cenaSumma; // LabelCenaSumma
    QString ostOst;    // LabelOstOst
    QColor ostColor;   // green while stock is left, red when short, black at exactly none
};

QuantityInfo quantityInfo(const GoodsRow &row);
