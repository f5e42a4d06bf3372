#pragma once
// What an FTP server sends as text, taken apart without a connection: its replies and listings,
// and the file times it gives.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Servers speak UTF-8 when they can (MLSD requires it); older ones send the office's code page.
QString decodeServerText(const QByteArray &bytes);
// The lines of a listing: LF or CR LF ends a line, and empty lines are dropped.
QStringList serverLines(const QByteArray &data);
// A file time the server gave (MDTM), in seconds since 1970 UTC, as "YYYYMMDDHHMMSS": the form of
// the "modify" fact of a machine-readable listing.
QString modifyTimeText(qint64 secondsSinceEpoch);
