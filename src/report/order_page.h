#pragma once
// The page of one stored order ("View"): its client, and per goods line the name, price, quantity
// and sum; goods the references no longer know show in yellow rows.
#include <QString>

class NameLookup;

// The page with CR LF between its lines.
QString buildOrderPage(const QString &orderText, NameLookup &names);
