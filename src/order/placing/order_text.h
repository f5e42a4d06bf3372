#pragma once
// The text of an order file as the office reads it: a header line, then one line per ordered goods.
#include "reference_data.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The order kind written into the header, from the chosen numbering item.
QString orderKind(const QString &VidDokAll);

// "-" + the personal login when the agent logged in personally with a login made of digits.
QString personSuffix(bool VxodPersona, int ProverVxodPersona, const QString &TextNastrIni);

// Order stamp "MMDDhhmmss"; with personal login the client number and a number 0..98 follow.
QString orderStamp(const QDateTime &at, bool VxodPersona, const QString &N_KLAll, int random);

struct OrderParams {
    QString zTimeStart; // when the first quantity was typed
    bool KeySelectDataZakaz = false;
    QDate Dat1Sel; // chosen delivery date, null when none
    QDate today;
    bool KeyFormPrimOK = false; // the note question was answered for this order
    QString TextPrimZakaz;
};

// "|TimeStart=...|" with the delivery date when it is not today and the note when one was given.
QString dopParam(const OrderParams &p);

// "@" + client + suffix + ";" + kind + parameters; the collection file adds ";" + stamp.
QString orderHeader(const QString &N_KLAll, const QString &suffix, const QString &kind,
                    const QString &params);

// "code;price;quantity;" for every row with a quantity; a quantity "0" only for the "ТСД" connection.
QStringList orderGoodsLines(const QVector<OrderLine> &ar_rez, bool tsdConnection);
