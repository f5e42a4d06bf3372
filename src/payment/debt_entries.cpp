/*
 * Cuts the debt field into the total and the document entries, cuts each entry into its fields,
 * and turns an entry's amount into the amount to pay with its sign inverted. Only a number that
 * converts, is not zero and passes both checks counts as payable.
 */
#include "debt_entries.h"

#include "kvutil.h"

namespace {
constexpr QChar EntrySeparator = QLatin1Char(';');
constexpr QChar FieldSeparator = QLatin1Char(' ');
const QString Minus = QStringLiteral("-");
} // namespace

DebtField splitDebtField(const QString &debtField) {
    // Only the first ";" splits: "-100;12 01.02 -50;" gives the total "-100" and the entries "12
    // 01.02 -50;".
    const qsizetype first = debtField.indexOf(EntrySeparator);
    if (first < 0)
        return {debtField, QString()};
    return {debtField.left(first), debtField.mid(first + 1)};
}

QStringList debtEntries(const QString &entries) {
    QStringList out;
    // The empty piece after a closing ";" is dropped like any piece kvTrim leaves empty; every
    // other piece is kept as it stands.
    for (const QString &piece : entries.split(EntrySeparator))
        if (!kvTrim(piece).isEmpty())
            out << piece;
    return out;
}

QString joinDebtEntries(const QStringList &entries) {
    QString out;
    for (const QString &entry : entries)
        if (!entry.isEmpty())
            out += entry + EntrySeparator;
    return out;
}

DebtEntry parseDebtEntry(const QString &entry) {
    return {kvSplit(entry, FieldSeparator, 0), kvSplit(entry, FieldSeparator, 1),
            kvSplit(entry, FieldSeparator, 2)};
}

QString amountToPay(const QString &entry) {
    const QString amount = parseDebtEntry(entry).amount;
    QString inverted = amount;
    inverted.remove(Minus);
    inverted = kvTrim(inverted);
    // "-50" gives "50", "50" gives "-50", and "--5" gives "5".
    return amount.contains(Minus) ? inverted : Minus + inverted;
}

bool validAmount(const QString &text, Money *value) {
    Money v = 0;
    if (!IsDigit(text) || !TryStrToMoney(text, &v) || v == 0)
        return false;
    if (value)
        *value = v;
    return true;
}

Money amountToPayValue(const QString &entry) {
    // "--5" would turn into 5 by the inversion: the entry's own amount has to be a number first.
    Money own = 0;
    Money v = 0;
    return validAmount(parseDebtEntry(entry).amount, &own) && validAmount(amountToPay(entry), &v) ? v : 0;
}

bool payableEntry(const QString &entry) {
    const DebtEntry e = parseDebtEntry(entry);
    return !e.nomer.isEmpty() && !e.data.isEmpty() && amountToPayValue(entry) != 0;
}

QString withAmount(const QString &entry, const QString &amount) {
    // Fields are cut at single spaces, so two spaces in a row make an empty field. A short entry
    // is padded to three fields, and any fields after the third are kept: "12 01.02" with "7"
    // becomes "12 01.02 7".
    QStringList fields = entry.split(FieldSeparator);
    while (fields.size() < 3)
        fields << QString();
    fields[2] = amount;
    return fields.join(FieldSeparator);
}
