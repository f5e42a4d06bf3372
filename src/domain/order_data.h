#pragma once
// The order being edited and the placing flow.
#include "money.h"

#include <QString>

struct OrderData {
    QString VidDokAll;       // the numbering item chosen for the order being placed
    QString zTimeStart;      // "dd.MM.yyyy HH:mm:ss" when the first quantity was typed, empty before
    Money SummaZaiavka = 0;  // order total, recomputed by every save of the goods list
    QString CurrLoadGroup;   // the group whose goods the list shows
    int indexNomerGroup = 0; // the group chosen in the group box, an index of ar_gr
    bool afterFFind = false; // the search chose the current row of the goods list
    int PanelCalcTag = 0;    // mode of the keypad strip: 0 quantities on the order tab, 1 the payment amount
};
