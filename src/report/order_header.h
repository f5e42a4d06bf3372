#pragma once
// The header line of a stored order: "@", the client number (a personal code may follow after
// "-"), ";", the kind, then "|"-separated parameters name=value.
#include <QString>

struct OrderHeader {
    QString client;       // as written, personal code included
    QString clientNumber; // cut before the first "-"
};

bool isOrderHeader(const QString &line);
OrderHeader parseOrderHeader(const QString &line);
// The trimmed value of the parameter of that name (letter case ignored), the first one given;
// empty when it is not there. Read piece by piece, so a note holding "[" or "=" stays whole.
QString orderParameter(const QString &line, const QString &name);
