/*
 * Builds the pieces of an order file from plain values: the kind, suffix and parameters make the
 * header, the stamp names the file, and the goods lines follow the header.
 */
#include "order_text.h"

#include "date_stamp.h"
#include "kvutil.h"
#include "settings_keys.h"

QString orderKind(const QString &VidDokAll) {
    QString kind = VidDokAll.isEmpty() ? QStringLiteral("Товарный чек (авто)") : VidDokAll;
    // E.g. the default "Товарный чек (авто)" becomes "авто"; the "min" test comes after, so a name
    // holding both ends as "min".
    if (kind.contains(QStringLiteral("авто")))
        kind = QStringLiteral("авто");
    if (kind.contains(QStringLiteral("min")))
        kind = QStringLiteral("min");
    const int bar = kind.indexOf(QLatin1Char('|'));
    // Otherwise only the part before the first bar is written, e.g. "A|B" gives "A".
    if (bar >= 0)
        kind = kind.left(bar);
    return kind;
}

QString personSuffix(bool VxodPersona, int ProverVxodPersona, const QString &TextNastrIni) {
    // Only the state value 1 enables the suffix; a login that IsDigit rejects adds nothing.
    if (!VxodPersona || ProverVxodPersona != 1)
        return QString();
    const QString login = SettingsKeys::readSetting(TextNastrIni, SettingsKeys::Key::kvlogin);
    return IsDigit(login) ? QStringLiteral("-") + login : QString();
}

QString orderStamp(const QDateTime &at, bool VxodPersona, const QString &N_KLAll, int random) {
    QString stamp = documentStamp(at);
    if (VxodPersona)
        stamp += N_KLAll + QString::number(random);
    return stamp;
}

QString dopParam(const OrderParams &p) {
    QString out = QStringLiteral("|TimeStart=") + p.zTimeStart + QStringLiteral("|");
    // A delivery date equal to today is left out, so the header carries a date only when it
    // differs from today.
    if (p.KeySelectDataZakaz && p.Dat1Sel.isValid() && p.Dat1Sel != p.today)
        out += QStringLiteral("DatDost=") + dateDots(p.Dat1Sel) + QStringLiteral("|");
    if (p.KeyFormPrimOK && !p.TextPrimZakaz.isEmpty())
        out += QStringLiteral("DopolnKL=") + p.TextPrimZakaz + QStringLiteral("|");
    return out;
}

QString orderHeader(const QString &N_KLAll, const QString &suffix, const QString &kind,
                    const QString &params) {
    return QStringLiteral("@") + N_KLAll + suffix + QStringLiteral(";") + kind + params;
}

QStringList orderGoodsLines(const QVector<OrderLine> &ar_rez, bool tsdConnection) {
    QStringList lines;
    for (const OrderLine &line : ar_rez) {
        const QString &quantity = line.quantity;
        if (quantity.isEmpty() || (quantity == QStringLiteral("0") && !tsdConnection))
            continue;
        lines << line.code + QStringLiteral(";") + line.priceText() + QStringLiteral(";") + quantity +
                     QStringLiteral(";");
    }
    return lines;
}
