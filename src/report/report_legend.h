#pragma once
// What the colours of the day reports' rows mean, for the legend the reports tab shows beside a page
// that uses them. The rows and the legend take their colours from here.
#include "day_report.h"

#include <QList>
#include <QString>

namespace RowColours {
inline const QString Waiting = QStringLiteral("red");          // still in the outbox
inline const QString Confirmed = QStringLiteral("PaleGreen");  // the office has it
inline const QString Sent = QStringLiteral("mediumturquoise"); // sent, not confirmed yet
inline const QString Dropped = QStringLiteral("silver");       // a payment never sent
} // namespace RowColours

struct LegendSwatch {
    QString colour; // an HTML colour name
    QString caption;
};

// The swatches of the report's row colours, in the order a document passes them; none for a report
// whose rows are not coloured.
QList<LegendSwatch> dayReportLegend(DayReportKind kind);
