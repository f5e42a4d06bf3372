#include "agent_files.h"

#include "exchange.h"
#include "order_draft.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
// Windows drops trailing dots and spaces, so "zakaz.txt." opens "zakaz.txt" there.
QString asWindowsResolves(QString name) {
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

// A short name such as "RESERV~1" may stand for any long name of the folder on Windows.
bool mayBeShortName(const QString &name) {
    static const QRegularExpression shortName(QStringLiteral("~[0-9]"));
    return name.contains(shortName);
}
} // namespace

bool replacesAgentFile(const QString &entry, const QString &KodFileEx) {
    const QString document = QStringLiteral(".") + KodFileEx;
    const QString top = asWindowsResolves(entry.section(QLatin1Char('/'), 0, 0));
    if (asWindowsResolves(entry).endsWith(document, Qt::CaseInsensitive) ||
        top.endsWith(document, Qt::CaseInsensitive) || mayBeShortName(top))
        return true;
    // The note presets are not among them: the office may send its own.
    const QStringList kept{QStringLiteral("zakaz.txt"),  QStringLiteral("oneZ.txt"),
                           QStringLiteral("reservMail"), QStringLiteral("kavrio.ini"),
                           QStringLiteral("spr.zip"),    Exchange::StagingFolder,
                           legacyOrderDraftName()};
    return kept.contains(top, Qt::CaseInsensitive);
}
