#pragma once
// The prices of the current client for the goods of the current group, kept in ar_tovart at the
// goods' line numbers until a mark in the group table says they must be computed again.
#include <QString>

struct AppState;
class GoodsReference;
class Progress;

class ClientPrices {
public:
    ClientPrices(AppState &state, Progress &progress, GoodsReference &goods);

    // Prices the lines iTopGr - 1 (the group line) to iEndGr of CurrGroup for the current client,
    // unless the client may not see the group or its price mark "Load!" says they are current.
    // infaKlientCeny: the client's price entries, separated by ",".
    void TovarFromFile(const QString &infaKlientCeny);

private:
    AppState &state_;
    Progress &progress_;
    GoodsReference &goods_;
};
