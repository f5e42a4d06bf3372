#pragma once
// The goods reference: group lines "@" + name, each followed by its goods lines.
#include "catalogue.h"
#include "rng.h"

#include <QStringList>

struct GoodsOptions {
    int groups = 0;
    int goods = 0;
    bool hugeNumbers = false; // a few codes with numbers near the 32-bit limit
};

QStringList generateGoods(const GoodsOptions &options, Rng &rng, Catalogue *catalogue);
