/*
 * Loads the office's list into a set once, so each confirms call is a single lookup of the
 * document name brought to the same trimmed, upper-cased form as the lines.
 */
#include "delivery_report.h"

#include "kvutil.h"
#include "paths.h"

#include <QStringList>

namespace {
QString matchForm(const QString &name) {
    return kvTrim(name).toUpper();
}
} // namespace

DeliveryReport DeliveryReport::read(const QString &workFolder, TextRead *read) {
    DeliveryReport report;
    QStringList lines;
    const TextRead result = readTextLines(joinPath(workFolder, fileName()), &lines);
    if (read)
        *read = result;
    if (!result.ok())
        return report;
    // An empty file reads as not answered, so callers treat it just like a missing one.
    report.answered_ = !lines.isEmpty();
    for (const QString &line : std::as_const(lines))
        report.names_.insert(matchForm(line));
    return report;
}

bool DeliveryReport::confirms(const QString &documentName) const {
    return names_.contains(matchForm(documentName));
}
