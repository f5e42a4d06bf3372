#pragma once
// The reference modules wired together the way the application runs them: choosing a client in
// ComboKlients makes it current, and choosing a group in ComboGrTov runs the group change of the
// order screen.
#include "client_prices.h"
#include "clients_reference.h"
#include "goods_reference.h"
#include "reference_loader.h"

#include <QObject>

struct AppState;
struct Operations;
class Feedback;
class Progress;

class References {
public:
    References(AppState &state, Feedback &feedback, Progress &progress, Operations &ops);

    GoodsReference goods;
    ClientPrices prices;
    ClientsReference clients;
    ReferenceLoader loader;

private:
    QObject connections_; // the box connections end with this object
};
