/*
 * Gives each day report kind its legend: a colour from RowColours and a caption per swatch, so
 * legend and rows agree.
 */
#include "report_legend.h"

QList<LegendSwatch> dayReportLegend(DayReportKind kind) {
    switch (kind) {
    case DayReportKind::Orders:
        return {};
    case DayReportKind::OrderList:
        return {{RowColours::Waiting, QStringLiteral("ждет отправки")},
                {RowColours::Sent, QStringLiteral("отправлена")},
                {RowColours::Confirmed, QStringLiteral("получена офисом")}};
    case DayReportKind::CashRegister:
        // The office confirms no payment: sent is as far as one goes.
        return {{RowColours::Waiting, QStringLiteral("ждет отправки")},
                {RowColours::Confirmed, QStringLiteral("отправлена")},
                {RowColours::Dropped, QStringLiteral("не отправлена")}};
    }
    // Reached only for a kind value outside the listed cases; there is no legend then.
    return {};
}
