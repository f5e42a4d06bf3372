#pragma once
// The page of every client of the loaded clients table who owes money, as the office last sent it.
#include "reference_data.h"

#include <QStringList>

QStringList buildDebtList(const ClientTable &ar_sprKl, const QString &operatorName);
