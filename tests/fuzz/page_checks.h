#pragma once
// What every report page promises whatever the files held: each table closed and no row outside
// one, and no tag but the page's own (a "<" from a file is always escaped).
#include "fuzz_support.h"

#include <QRegularExpression>
#include <QSet>

inline void checkPage(const QString &page, const QString &input) {
    int open = 0;
    for (const QString &t : page.split(QLatin1Char('<'))) {
        if (t.startsWith(QLatin1String("table")))
            ++open;
        else if (t.startsWith(QLatin1String("/table")))
            --open;
        else if (t.startsWith(QLatin1String("tr")) && open != 1)
            propertyFailed("every row stands in a table", input);
        if (open < 0 || open > 1)
            propertyFailed("tables open and close in turn", input);
    }
    check(open == 0, "every table is closed", input);
    static const QSet<QString> own{
        QStringLiteral("?xml"), QStringLiteral("!DOCTYPE"), QStringLiteral("html"),  QStringLiteral("head"),
        QStringLiteral("meta"), QStringLiteral("title"),    QStringLiteral("body"),  QStringLiteral("h3"),
        QStringLiteral("h4"),   QStringLiteral("h5"),       QStringLiteral("table"), QStringLiteral("tr"),
        QStringLiteral("th"),   QStringLiteral("td"),       QStringLiteral("BR")};
    static const QRegularExpression tag(QStringLiteral("<[/]?([^ />]*)"));
    for (auto it = tag.globalMatch(page); it.hasNext();) {
        const QString name = it.next().captured(1);
        check(own.contains(name), "a page holds only its own tags", name + QStringLiteral(" in ") + input);
    }
}
