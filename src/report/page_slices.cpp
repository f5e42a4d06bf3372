/*
 * Cuts the first table of a page into slices of PageSliceRows rows. The table runs from the first
 * line that starts with "<table" to the next "</table>" line, one row per line. Each slice gets a
 * copy of the opening tag without its left alignment, and its first row gets percent widths taken
 * from the first WidthSampleRows rows. The text before the table joins the first slice, and the
 * text after it is the tail.
 */
#include "page_slices.h"

#include <QList>
#include <QRegularExpression>

namespace {
// Enough rows to judge how wide each column needs to be.
constexpr int WidthSampleRows = 500;
// A longer text wraps; a figure, shorter, keeps its one line.
constexpr int WrappedLength = 24;

const QRegularExpression &cellTag() {
    static const QRegularExpression re(QStringLiteral("<(td|th)([^>]*)>"));
    return re;
}

const QRegularExpression &anyTag() {
    static const QRegularExpression re(QStringLiteral("<[^>]*>"));
    return re;
}

QStringList cellTexts(const QString &row) {
    // The piece before the first cell tag (the row's own tag) is dropped.
    // "<tr><td>ab</td><td>c</td></tr>" gives "ab" and "c" once tags are stripped.
    QStringList cells = row.split(cellTag());
    cells.removeFirst();
    for (QString &cell : cells)
        cell.remove(anyTag());
    return cells;
}

// Per column a share of the width by its longest text.
QList<int> columnPercents(const QStringList &rows) {
    QList<int> longest;
    for (int r = 0; r < rows.size() && r < WidthSampleRows; ++r) {
        const QStringList cells = cellTexts(rows.at(r));
        for (int c = 0; c < cells.size(); ++c) {
            if (longest.size() <= c)
                longest << 1;
            // Each column starts at 1 and takes its longest text, capped at WrappedLength, plus 2:
            // texts of 30 and 5 characters give 26 and 7.
            longest[c] = qMax(longest.at(c), qMin(int(cells.at(c).size()), WrappedLength) + 2);
        }
    }
    int sum = 0;
    for (int l : longest)
        sum += l;
    QList<int> percents;
    for (int l : longest)
        percents << qMax(1, l * 100 / qMax(1, sum));
    return percents;
}

// The row with a width on each cell.
QString withWidths(const QString &row, const QList<int> &percents) {
    QString out;
    int column = 0;
    qsizetype from = 0;
    auto it = cellTag().globalMatch(row);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Copies the text before the tag, then rebuilds the tag with its own attributes.
        out += row.mid(from, m.capturedStart() - from);
        out += QLatin1Char('<') + m.captured(1) + m.captured(2);
        // A cell past the sampled columns keeps its tag without a width.
        if (column < percents.size())
            out += QStringLiteral(" width=\"%1%\"").arg(percents.at(column));
        out += QLatin1Char('>');
        from = m.capturedEnd();
        ++column;
    }
    return out + row.mid(from);
}
} // namespace

PageSlices slicePage(const QString &html) {
    PageSlices page;
    const QStringList lines = html.split(QRegularExpression(QStringLiteral("\r?\n")));
    int start = -1;
    int end = -1;
    for (int i = 0; i < lines.size() && end < 0; ++i) {
        if (start < 0 && lines.at(i).startsWith(QLatin1String("<table")))
            start = i;
        else if (start >= 0 && lines.at(i).startsWith(QLatin1String("</table>")))
            end = i;
    }
    // With no table, no closing line, or at most PageSliceRows rows, the page stays whole in
    // first, with later and tail empty.
    if (start < 0 || end < 0 || end - start - 1 <= PageSliceRows) {
        page.first = html;
        return page;
    }
    // Each slice is a table of its own, so none may float beside the one before.
    QString tableStart = lines.at(start);
    tableStart.remove(QStringLiteral(" align=\"left\""));
    const QStringList rows = lines.mid(start + 1, end - start - 1);
    const QList<int> percents = columnPercents(rows);
    for (int r = 0; r < rows.size(); r += PageSliceRows) {
        QStringList slice = rows.mid(r, PageSliceRows);
        // Only each slice's first row gets widths; every slice gets the same ones, so their
        // columns line up.
        slice.first() = withWidths(slice.first(), percents);
        page.later << tableStart + slice.join(QLatin1Char('\n')) + QStringLiteral("</table>");
    }
    // The table has more than PageSliceRows rows here, so there are at least two slices; the first
    // moves into first and later keeps the rest.
    page.first = lines.mid(0, start).join(QLatin1Char('\n')) + QLatin1Char('\n') + page.later.takeFirst();
    page.tail = lines.mid(end + 1).join(QLatin1Char('\n'));
    return page;
}
