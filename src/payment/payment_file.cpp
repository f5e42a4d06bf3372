/*
 * Builds the pieces of a payment file: its name, the numbering kind chosen by VidNUMER, its lines,
 * and the client number check applied before writing.
 */
#include "payment_file.h"

#include "date_stamp.h"
#include "kvutil.h"
#include "money.h"

namespace {
// A whole or comma number within the money range, else nothing.
bool numberValue(const QString &text, Money *value) {
    // Both the digit check and the money range check must pass.
    return IsDigit(text) && TryStrToMoney(text, value);
}
} // namespace

QString KassaFileName(const QDateTime &at, const QString &KodFileEx) {
    return QStringLiteral("K") + documentStamp(at) + QStringLiteral(".") + KodFileEx;
}

QString VidNUMER(bool OnlyKassaAvto, const QString &serverSettings, const QString &nomer) {
    QString automatic = QStringLiteral("авто");
    if (OnlyKassaAvto)
        return automatic;
    const QString start = kvTrim(SuperMemoIniReadString(
        serverSettings, QStringLiteral("Главные"), QStringLiteral("Начало основной нумерации"), QString()));
    Money limit = 0;
    // A missing or non-numeric start of the main numbering always gives "авто".
    if (start.isEmpty() || !numberValue(start, &limit))
        return automatic;
    Money number = 0;
    if (!numberValue(nomer, &number))
        number = 0;
    // Example: with the start at 5000, number 4800 gives "min" and 5200 gives "авто"; an unbound
    // payment counts as 0.
    return number <= limit ? QStringLiteral("min") : automatic;
}

QStringList pTextFile(const QString &client, const QString &vid, const QString &amount, const QString &nomer,
                      const QString &data, const QString &kindCode) {
    QStringList lines{QStringLiteral("@") + client + QLatin1Char(';') + vid + QLatin1Char(';'), amount, nomer,
                      data};
    if (!kindCode.isEmpty())
        lines << kindCode;
    return lines;
}

bool validClientNumber(const QString &number) {
    // Up to 18 digits keeps toLongLong within range; "0" or "000" fails the check that the value
    // is above 0.
    if (number.isEmpty() || number.size() > 18)
        return false;
    for (const QChar c : number)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return number.toLongLong() > 0;
}
