#include "page_view.h"

#include "codepage.h"
#include "dialog_names.h"
#include "text_file.h"
#include "ui_log.h"

#include <QFile>
#include <QRegularExpression>
#include <QScroller>
#include <QTextCursor>
#include <QTimer>

namespace {
// Laying out a table takes a few tenths of a millisecond per row; a slice of this many rows stays
// under 50 ms on a busy device, and still fills the first screen.
constexpr int SliceRows = 50;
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
    QStringList cells = row.split(cellTag());
    cells.removeFirst();
    for (QString &cell : cells)
        cell.remove(anyTag());
    return cells;
}

// Per column a share of the width by its longest text, so the slices, each a table of its own,
// line up as one.
QList<int> columnPercents(const QStringList &rows) {
    QList<int> longest;
    for (int r = 0; r < rows.size() && r < WidthSampleRows; ++r) {
        const QStringList cells = cellTexts(rows.at(r));
        for (int c = 0; c < cells.size(); ++c) {
            if (longest.size() <= c)
                longest << 1;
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
        out += row.mid(from, m.capturedStart() - from);
        out += QLatin1Char('<') + m.captured(1) + m.captured(2);
        if (column < percents.size())
            out += QStringLiteral(" width=\"%1%\"").arg(percents.at(column));
        out += QLatin1Char('>');
        from = m.capturedEnd();
        ++column;
    }
    return out + row.mid(from);
}
} // namespace

PageView::PageView(QWidget *parent) : QTextBrowser(parent) {
    setObjectName(DialogNames::WebBrowserProg);
    setOpenLinks(false);
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
    slices_ = new QTimer(this);
    slices_->setInterval(0);
    connect(slices_, &QTimer::timeout, this, &PageView::appendSlice);
}

bool PageView::loading() const {
    return slices_->isActive();
}

bool PageView::showFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxTextFileSize) {
        qCWarning(lcUi).noquote() << "the page cannot be shown:" << path << file.errorString();
        showHtml(QString());
        return false;
    }
    showHtml(fromCp1251(file.readAll()));
    return true;
}

void PageView::showHtml(const QString &html) {
    slices_->stop();
    pendingRows_.clear();
    const QStringList lines = html.split(QRegularExpression(QStringLiteral("\r?\n")));
    // The first table with more rows than a slice is shown a slice at a time.
    int start = -1;
    int end = -1;
    for (int i = 0; i < lines.size() && end < 0; ++i) {
        if (start < 0 && lines.at(i).startsWith(QLatin1String("<table")))
            start = i;
        else if (start >= 0 && lines.at(i).startsWith(QLatin1String("</table>")))
            end = i;
    }
    if (start < 0 || end < 0 || end - start - 1 <= SliceRows) {
        setHtml(html);
        return;
    }
    // Each slice is a table of its own, so none may float beside the one before.
    tableStart_ = lines.at(start);
    tableStart_.remove(QStringLiteral(" align=\"left\""));
    const QStringList rows = lines.mid(start + 1, end - start - 1);
    const QList<int> percents = columnPercents(rows);
    for (int r = 0; r < rows.size(); r += SliceRows) {
        QStringList slice = rows.mid(r, SliceRows);
        slice.first() = withWidths(slice.first(), percents);
        pendingRows_ << slice.join(QLatin1Char('\n'));
    }
    tail_ = lines.mid(end + 1).join(QLatin1Char('\n'));
    setHtml(lines.mid(0, start).join(QLatin1Char('\n')) + QLatin1Char('\n') + tableStart_ +
            pendingRows_.takeFirst() + QStringLiteral("</table>"));
    slices_->start();
}

void PageView::appendSlice() {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (pendingRows_.isEmpty()) {
        slices_->stop();
        cursor.insertHtml(tail_);
        return;
    }
    cursor.insertHtml(tableStart_ + pendingRows_.takeFirst() + QStringLiteral("</table>"));
}
