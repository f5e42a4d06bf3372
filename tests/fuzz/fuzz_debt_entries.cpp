// Open documents of a client: the first line of the input is the debt field the office sends in
// spr_kl.txt, the rest a payment file of today as the archive holds it. The field splits back into
// what it was, no blank entry is offered, an entry offered for payment has an amount to pay that
// is a valid amount, and the correction by the payment only removes entries or changes their
// amount field: it never invents a document, and never offers a blank one.
#include "debt_entries.h"
#include "fuzz_support.h"
#include "kvutil.h"
#include "payment_correction.h"

#include <QDir>
#include <QSet>

namespace {
const QDate Today(2026, 12, 20);

QString documentKey(const QString &entry) {
    const DebtEntry e = parseDebtEntry(entry);
    return e.nomer + QLatin1Char('\n') + e.data;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray input = inputBytes(data, size);
    const qsizetype lineEnd = input.indexOf('\n');
    const QString field = QString::fromLatin1(lineEnd < 0 ? input : input.left(lineEnd));
    const QByteArray paymentFile = lineEnd < 0 ? QByteArray() : input.mid(lineEnd + 1);

    const DebtField debt = splitDebtField(field);
    check((debt.entries.isEmpty() && !field.contains(QLatin1Char(';'))
               ? debt.total
               : debt.total + QLatin1Char(';') + debt.entries) == field,
          "the debt field splits into its total and its entries", field);
    const QStringList entries = debtEntries(debt.entries);
    QSet<QString> documents;
    for (const QString &entry : entries) {
        check(!kvTrim(entry).isEmpty(), "no blank entry is offered", entry);
        check(!entry.contains(QLatin1Char(';')), "an entry holds no separator", entry);
        if (payableEntry(entry))
            check(validAmount(amountToPay(entry)) && amountToPayValue(entry) != 0,
                  "a payable entry has an amount to pay", entry);
        else
            check(amountToPayValue(entry) == 0 || parseDebtEntry(entry).nomer.isEmpty() ||
                      parseDebtEntry(entry).data.isEmpty(),
                  "an entry that cannot be paid counts 0", entry);
        documents.insert(documentKey(entry));
    }

    const QString archive = scratchFolder() + QStringLiteral("/archive");
    QDir(archive).removeRecursively();
    QDir().mkpath(archive);
    putFile(archive + QStringLiteral("/K1220100000.07"), paymentFile);
    const QString corrected =
        RefreshKassaPriviaz(debt.entries, {archive, QStringLiteral("07"), QStringLiteral("17"), Today});
    check(corrected.isEmpty() || corrected.endsWith(QLatin1Char(';')), "every entry ends with \";\"",
          corrected);
    const QStringList after = debtEntries(corrected);
    check(after.size() <= entries.size(), "a payment never adds an entry", corrected);
    check(joinDebtEntries(after) == corrected, "no blank entry is left", corrected);
    for (const QString &entry : after)
        check(documents.contains(documentKey(entry)), "a corrected entry is one of the office's documents",
              entry);
    return 0;
}
