/*
 * Corrects a client's open documents by the payment files archived today. RefreshKassaPriviaz
 * lists those files with todaysPaymentFiles and reads each into a PaymentRecord with
 * readPaymentRecord. It then applies those of the same client, in name order, with applyPayment.
 * Files that are too large or cannot be read are logged and skipped, malformed files and files of
 * other clients are skipped silently.
 */
#include "payment_correction.h"

#include "date_stamp.h"
#include "debt_entries.h"
#include "kvutil.h"
#include "paths.h"
#include "payment_log.h"
#include "text_file.h"

#include <QDir>
#include <QFileInfo>

bool readPaymentRecord(const QStringList &lines, PaymentRecord *record) {
    if (lines.size() < 4 || !lines.at(0).startsWith(QLatin1Char('@')))
        return false;
    PaymentRecord r;
    r.client = kvSplit(lines.at(0), QLatin1Char(';'), 0).mid(1);
    r.amount = lines.at(1);
    r.nomer = lines.at(2);
    r.data = lines.at(3);
    // On any refusal *record is left untouched.
    if (r.nomer.isEmpty() || !validAmount(r.amount, &r.amountValue))
        return false;
    *record = r;
    return true;
}

bool applyPayment(QStringList &entries, const PaymentRecord &payment) {
    // The trailing space keeps the number 12 from matching an entry of the document 123.
    const QString numberField = payment.nomer + QLatin1Char(' ');
    for (QString &entry : entries) {
        // Most entries are other documents: their number tells at once.
        if (!entry.startsWith(numberField))
            continue;
        const DebtEntry e = parseDebtEntry(entry);
        if (e.nomer != payment.nomer || e.data != payment.data)
            continue;
        // Only the first entry of a document takes the payment: the office listing one twice
        // must not make one payment settle two.
        Money owed = 0;
        // An owed amount that is no number leaves the entry as it is and ends the search.
        if (!validAmount(e.amount, &owed))
            return false;
        // What is left is the owed amount combined with the payment amount by MoneyAdd.
        const Money left = MoneyAdd(owed, payment.amountValue);
        const QString leftText = FormatMoney(QStringLiteral("#.##"), left);
        // A remainder below a kopeck prints as nothing: the document is settled.
        if (left == 0 || StrToMoney(leftText) == 0)
            entry.clear();
        else
            entry = withAmount(entry, leftText);
        return true;
    }
    return false;
}

QStringList todaysPaymentFiles(const CorrectionSource &source) {
    const QString prefix = QStringLiteral("K") + dayStamp(source.today);
    const QString suffix = QStringLiteral(".") + source.KodFileEx;
    QDir dir(source.archiveFolder);
    QStringList files;
    // The name filter only fixes the prefix, so the extension is checked again by hand.
    for (const QString &name : dir.entryList({prefix + QStringLiteral("*")}, QDir::Files, QDir::Name))
        if (name.startsWith(prefix) && name.endsWith(suffix))
            files << name;
    return files;
}

QString RefreshKassaPriviaz(const QString &Kl_DolgRasch, const CorrectionSource &source) {
    QStringList entries = debtEntries(Kl_DolgRasch);
    // Without a client number or any entry nothing can match, and the entries are only joined
    // again.
    if (source.N_KLAllOpl.isEmpty() || entries.isEmpty())
        return joinDebtEntries(entries);
    for (const QString &name : todaysPaymentFiles(source)) {
        const QString path = joinPath(source.archiveFolder, name);
        // The size is checked before the file is read, so an oversized file is never loaded.
        if (QFileInfo(path).size() > MaxPaymentFileSize) {
            qCWarning(lcPayment) << "payment file too large, not read:" << path;
            continue;
        }
        QStringList lines;
        const TextRead read = readTextLines(path, &lines);
        if (!read.ok()) {
            qCWarning(lcPayment) << "payment file not read:" << path << read.error;
            continue;
        }
        PaymentRecord payment;
        if (!readPaymentRecord(lines, &payment) || payment.client != source.N_KLAllOpl)
            continue;
        // A payment that matches no entry changes nothing.
        applyPayment(entries, payment);
    }
    return joinDebtEntries(entries);
}
