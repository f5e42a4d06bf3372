/*
 * Reads the header line of a stored order: a leading "@" marks it, the client comes from its first
 * ";"-field, and a named parameter is looked up among the "|"-separated pieces.
 */
#include "order_header.h"

#include "kvutil.h"
#include "record_fields.h"

bool isOrderHeader(const QString &line) {
    return line.startsWith(QLatin1Char('@'));
}

OrderHeader parseOrderHeader(const QString &line) {
    OrderHeader h;
    h.client = fieldAt(line, QLatin1Char(';'), 0).mid(1).toString();
    const qsizetype dash = h.client.indexOf(QLatin1Char('-'));
    // For "@17-5;..." client is "17-5" and clientNumber is "17"; with no "-" both hold the client
    // as written.
    h.clientNumber = dash < 0 ? h.client : h.client.left(dash);
    return h;
}

QString orderParameter(const QString &line, const QString &name) {
    for (const QString &piece : StrokCombo(line, QLatin1Char('|'))) {
        const qsizetype eq = piece.indexOf(QLatin1Char('='));
        if (eq >= 0 && kvTrim(piece.left(eq)).compare(name, Qt::CaseInsensitive) == 0)
            return kvTrim(piece.mid(eq + 1));
    }
    return QString();
}
