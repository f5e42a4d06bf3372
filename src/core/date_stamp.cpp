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
