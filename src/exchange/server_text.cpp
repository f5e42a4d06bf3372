/*
 * Turns raw server bytes into text and lines, and formats epoch seconds as the timestamp form of a
 * machine-readable listing.
 */
#include "server_text.h"

#include "codepage.h"

#include <QDateTime>
#include <QStringDecoder>

QString decodeServerText(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Any invalid UTF-8 sequence makes the whole reply fall back to cp1251 decoding.
    return utf8.hasError() ? fromCp1251(bytes) : text;
}

QStringList serverLines(const QByteArray &data) {
    QStringList lines;
    for (QString line : decodeServerText(data).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

QString modifyTimeText(qint64 secondsSinceEpoch) {
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC)
        .toString(QStringLiteral("yyyyMMddHHmmss"));
}
