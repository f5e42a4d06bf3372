#pragma once
// The client's debt field as the office sends it, and what the payment tab makes of it. The field
// holds the debt total, then the open documents, all separated by ";"; a document entry is
// "number date amount" separated by single spaces. A debt is negative and a credit positive, so
// the amount to pay is the entry's amount with its sign inverted. Nothing here trusts the office:
// a piece may be blank, an entry may lack fields, an amount may be no number or beyond the range.
#include "money.h"

#include <QString>
#include <QStringList>

struct DebtField {
    QString total;   // shown as it stands
    QString entries; // after the first ";", empty when there is none
};
DebtField splitDebtField(const QString &debtField);

// The entries of an entries text that are not blank, in order.
QStringList debtEntries(const QString &entries);
// The entries again as one text, each followed by ";".
QString joinDebtEntries(const QStringList &entries);

struct DebtEntry {
    QString nomer, data, amount; // fields 0 to 2; a missing one is empty
};
DebtEntry parseDebtEntry(const QString &entry);

// The entry's amount with "-" removed and trimmed, prefixed with "-" when it had none.
QString amountToPay(const QString &entry);
// A payment amount: a number with the comma, not zero ("0", "00", "-0", "0,00" are no amount) and
// within the money range.
[[nodiscard]] bool validAmount(const QString &text, Money *value = nullptr);
// The amount to pay as a figure for sums: 0 for an entry that cannot be paid.
Money amountToPayValue(const QString &entry);
// An entry a payment can be bound to: number, date and an amount to pay that is a valid amount.
bool payableEntry(const QString &entry);

// The entry with its amount field (field 2) replaced, the other fields untouched.
QString withAmount(const QString &entry, const QString &amount);
