#pragma once
// The office refreshes the clients file only at synchronisation: until then the open documents
// are corrected on the device by the payments written today, read back from their archive copies,
// so a document paid an hour ago is no longer offered, or is offered with what is left to pay.
#include "money.h"

#include <QDate>
#include <QString>
#include <QStringList>

// What a payment file says about the payment: lines 1 to 4 of the file.
struct PaymentRecord {
    QString client;      // line 1, field 0 without its "@"
    QString amount;      // line 2
    QString nomer, data; // lines 3 and 4
    Money amountValue = 0;
};
// False for a file that is no payment of a bound document (fewer than four lines, no "@", an
// amount that is no number, no document).
[[nodiscard]] bool readPaymentRecord(const QStringList &lines, PaymentRecord *record);

// Applies one payment to the entries: the first entry of the document (number and date, exact)
// is removed when the payment covers it, else its amount field is replaced by what is left.
// An entry whose amount is no number is left as it is. False when no entry was changed.
bool applyPayment(QStringList &entries, const PaymentRecord &payment);

// Payment files larger than this are no payment files and are not read.
constexpr qint64 MaxPaymentFileSize = 64LL * 1024;

struct CorrectionSource {
    QString archiveFolder; // holding the payment files' copies
    QString KodFileEx;     // the legal entity's code, the files' extension
    QString N_KLAllOpl;    // the payment client
    QDate today;
};
// The payment files of today in the archive folder: "K" + today's "MMDD", extension KodFileEx, in
// the order of their names (the order they were written).
QStringList todaysPaymentFiles(const CorrectionSource &source);
// Kl_DolgRasch without blank pieces and corrected by today's payment files of the client; each
// entry followed by ";", empty when none is left.
QString RefreshKassaPriviaz(const QString &Kl_DolgRasch, const CorrectionSource &source);
