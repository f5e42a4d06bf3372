#pragma once
// The clients reference: one client per line, fields separated by "|".
#include "catalogue.h"
#include "rng.h"

#include <QStringList>
#include <vector>

struct ClientsOptions {
    int clients = 0;
    bool hugeNumbers = false; // a few client numbers near the 32-bit limit
};

// documentNumbers receives the number of every open document written, for the server settings.
QStringList generateClients(const ClientsOptions &options, const Catalogue &catalogue, Rng &rng,
                            std::vector<qint64> *documentNumbers);
