#include "reference_shape.h"

#include "kvutil.h"

namespace {

// The first line holding more than blanks, trimmed; empty when there is none.
QString firstLine(const QStringList &lines) {
    for (const QString &line : lines) {
        QString trimmed = kvTrim(line);
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return QString();
}

} // namespace

ReferenceShape goodsShape(const QStringList &lines) {
    const QString first = firstLine(lines);
    if (first.isEmpty())
        return ReferenceShape::Empty;
    if (first.startsWith(QLatin1Char('@')))
        return ReferenceShape::Valid;
    const bool goods = !first.contains(QLatin1Char('@')) &&
                       !kvTrim(kvSplit(first, QLatin1Char(';'), 0)).isEmpty() &&
                       !kvTrim(kvSplit(first, QLatin1Char(';'), 4)).isEmpty();
    return goods ? ReferenceShape::Valid : ReferenceShape::Headerless;
}

ReferenceShape clientsShape(const QStringList &lines) {
    const QString first = firstLine(lines);
    if (first.isEmpty())
        return ReferenceShape::Empty;
    // The line is trimmed: anything before the "|" is a name.
    return first.indexOf(QLatin1Char('|')) > 0 ? ReferenceShape::Valid : ReferenceShape::Headerless;
}
