#pragma once
// The payment file: its name, its numbering kind and its lines. The office reads these files, and
// the correction of the open documents reads their archive copies back.
#include <QDateTime>
#include <QString>
#include <QStringList>

// "K" + "MMDDhhmmss" of the moment of writing + "." + the legal entity's code.
QString KassaFileName(const QDateTime &at, const QString &KodFileEx);

// "min" when payments may take the main numbering (OnlyKassaAvto off), the office's start of the
// main numbering ("Начало основной нумерации" of section "Главные" of spr_nast.txt) is a number,
// and the bound document's number (0 when empty or no number) is not above it; else "авто".
QString VidNUMER(bool OnlyKassaAvto, const QString &serverSettings, const QString &nomer);

// Lines 1 to 4, and line 5 with the payment kind's code when one was chosen.
QStringList pTextFile(const QString &client, const QString &vid, const QString &amount, const QString &nomer,
                      const QString &data, const QString &kindCode = QString());

// A client number the office can take: a whole number above 0.
bool validClientNumber(const QString &number);
