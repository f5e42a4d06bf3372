#pragma once
// The reference tables of the chosen legal entity: goods, groups, clients and client prices.
#include <QStringList>

struct ReferenceData {
};
