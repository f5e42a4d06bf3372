/*
 * Formats dates and times in the fixed patterns of file names, reports and status texts, and
 * checks a server's UTC stamp before turning it into the device's local time.
 */
#include "date_stamp.h"

#include <QDir>

QString documentStamp(const QDateTime &at) {
    return at.toString(QStringLiteral("MMddHHmmss"));
}

QString dayStamp(const QDate &day) {
    return day.toString(QStringLiteral("MMdd"));
}

QString dateDots(const QDate &day) {
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

QString dateTimeDots(const QDateTime &at) {
    return at.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString timeThenDate(const QDateTime &at) {
    return at.toString(QStringLiteral("HH:mm:ss dd.MM.yyyy"));
}

QString yearFolder(const QDate &day) {
    return QStringLiteral("reservMail") + QDir::separator() + day.toString(QStringLiteral("yyyy"));
}

QString validUtcStamp(const QString &t) {
    // Fewer than 14 characters cannot hold yyyyMMddHHmmss; anything after the 14th character, such
    // as fractions of a second, is dropped from the result.
    if (t.size() < 14)
        return QString();
    const QDate day = QDate::fromString(t.left(8), QStringLiteral("yyyyMMdd"));
    const QTime time = QTime::fromString(t.mid(8, 6), QStringLiteral("HHmmss"));
    // Both parts must parse on their own: a month of 13 or an hour of 25 makes the whole stamp
    // empty.
    return day.isValid() && time.isValid() ? t.left(14) : QString();
}

QString localTimeOfUtcStamp(const QString &t) {
    const QString stamp = validUtcStamp(t);
    if (stamp.isEmpty())
        return QString();
    // The stamp was checked above, so both parts built here are valid.
    const QDateTime utc(QDate::fromString(stamp.left(8), QStringLiteral("yyyyMMdd")),
                        QTime::fromString(stamp.mid(8), QStringLiteral("HHmmss")), Qt::UTC);
    // The agent reads the time on the device's clock, wherever the device is and whatever zone
    // the office keeps.
    return timeThenDate(utc.toLocalTime());
}
