#pragma once
// Date patterns used in file names, reports and status texts.
#include <QDateTime>
#include <QString>

QString documentStamp(const QDateTime &at); // "MMDDhhmmss"
QString dayStamp(const QDate &day);         // "MMDD", the day filter of document names
QString dateDots(const QDate &day);         // "dd.MM.yyyy"
QString dateTimeDots(const QDateTime &at);  // "dd.MM.yyyy HH:mm:ss"
QString timeThenDate(const QDateTime &at);  // "hh:mm:ss dd.MM.yyyy"
QString yearFolder(const QDate &day);       // "reservMail\" + four-digit year, with the platform separator

// A server's file time "YYYYMMDDHHMMSS" (UTC; fractions of a second after it ignored) as the
// device's own clock reads it, "hh:mm:ss dd.MM.yyyy". Empty when t is not a valid time.
QString localTimeOfUtcStamp(const QString &t);
// The first 14 characters of t when they are a valid time, else empty: what is worth keeping.
QString validUtcStamp(const QString &t);
