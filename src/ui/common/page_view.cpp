#include "page_view.h"

#include "codepage.h"
#include "dialog_names.h"
#include "text_file.h"
#include "ui_log.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QScroller>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>

namespace {
// Rounded as a text browser rounds its document's size, so the scroll bars come as they did.
int partHeight(const QTextDocument &part) {
    return part.size().toSize().height();
}
} // namespace

PageView::PageView(QWidget *parent) : QAbstractScrollArea(parent) {
    setObjectName(DialogNames::WebBrowserProg);
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
    ticks_ = new QTimer(this);
    ticks_->setInterval(0);
    connect(ticks_, &QTimer::timeout, this, &PageView::step);
}

PageView::~PageView() = default;

bool PageView::loading() const {
    return ticks_->isActive();
}

bool PageView::rowsPending() const {
    return !pending_.later.isEmpty() || tailPending_;
}

bool PageView::isEmpty() const {
    for (const auto &part : parts_)
        if (!part->isEmpty())
            return false;
    return true;
}

QString PageView::toPlainText() const {
    // A part ending in a table already ends in the empty line that follows every table.
    QString text;
    for (const auto &part : parts_) {
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        text += part->toPlainText();
    }
    return text;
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
    showSlices(slicePage(html));
}

void PageView::showSlices(PageSlices page) {
    ticks_->stop();
    parts_.clear();
    settled_ = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    pending_ = std::move(page);
    sliced_ = !pending_.later.isEmpty();
    tailPending_ = sliced_ && !pending_.tail.isEmpty();
    addPart(pending_.first);
    pending_.first.clear();
    updateScrollBars();
    viewport()->update();
    if (rowsPending())
        ticks_->start();
}

void PageView::step() {
    size_t changed = parts_.size(); // the first part laid out or added on this tick
    // After a turn of the window the parts out of sight take the new width a part a tick.
    while (settled_ < parts_.size() && !stale(*parts_[settled_]))
        ++settled_;
    if (settled_ < parts_.size()) {
        layOut(*parts_[settled_]);
        changed = settled_;
    }
    const size_t before = parts_.size();
    if (!pending_.later.isEmpty()) {
        addPart(pending_.later.takeFirst());
    } else if (tailPending_) {
        tailPending_ = false;
        // What follows the table goes on in the last slice's document, as it did after the table.
        QTextDocument &last = *parts_.back();
        QTextCursor cursor(&last);
        cursor.movePosition(QTextCursor::End);
        cursor.insertHtml(pending_.tail);
        last.size();
        changed = qMin(changed, parts_.size() - 1);
    }
    if (parts_.size() > before)
        changed = qMin(changed, before);
    updateScrollBars();
    // A part below the view moves nothing in sight: painting the screen again would only cost time.
    if (changed < parts_.size() && topOf(changed) < verticalScrollBar()->value() + viewport()->height())
        viewport()->update();
    if (!rowsPending() && settled_ >= parts_.size())
        ticks_->stop();
}

void PageView::addPart(const QString &html) {
    auto part = std::make_unique<QTextDocument>();
    part->setHtml(html);
    if (sliced_) {
        // The parts join without a gap: the first keeps the page's top margin, the column the bottom.
        QTextFrameFormat frame = part->rootFrame()->frameFormat();
        if (!parts_.empty())
            frame.setTopMargin(0);
        frame.setBottomMargin(0);
        part->rootFrame()->setFrameFormat(frame);
    }
    layOut(*part);
    parts_.push_back(std::move(part));
}

bool PageView::stale(const QTextDocument &part) const {
    return part.textWidth() != viewport()->width() || part.defaultFont() != font();
}

void PageView::layOut(QTextDocument &part) {
    if (!stale(part))
        return;
    part.setDefaultFont(font());
    part.setTextWidth(viewport()->width());
    part.size(); // lays the whole part out now rather than on the document's own later ticks
}

int PageView::topOf(size_t index) const {
    int top = 0;
    for (size_t i = 0; i < index; ++i)
        top += partHeight(*parts_[i]);
    return top;
}

void PageView::updateScrollBars() {
    int height = sliced_ && !parts_.empty() ? qRound(parts_.front()->documentMargin()) : 0;
    int width = 0;
    for (const auto &part : parts_) {
        height += partHeight(*part);
        // A part still at an older width would bring a scroll bar the page does not need.
        if (!stale(*part))
            width = qMax(width, part->size().toSize().width());
    }
    const QSize view = viewport()->size();
    verticalScrollBar()->setRange(0, qMax(0, height - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(fontMetrics().lineSpacing());
    horizontalScrollBar()->setRange(0, qMax(0, width - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
}

void PageView::paintEvent(QPaintEvent *event) {
    QPainter painter(viewport());
    const QRect clip = event->rect();
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    const int x = -horizontalScrollBar()->value();
    int y = -verticalScrollBar()->value();
    bool moved = false; // a part in sight changed its height, so the column did
    for (const auto &part : parts_) {
        if (y > clip.bottom())
            break;
        int height = partHeight(*part);
        // Only a part in sight is laid out here; those above keep their height until their tick.
        if (y + height > clip.top() && stale(*part)) {
            layOut(*part);
            moved = moved || partHeight(*part) != height;
            height = partHeight(*part);
        }
        if (y + height > clip.top()) {
            painter.save();
            painter.translate(x, y);
            context.clip = QRectF(clip.translated(-x, -y));
            painter.setClipRect(context.clip);
            part->documentLayout()->draw(&painter, context);
            painter.restore();
        }
        y += height;
    }
    if (moved)
        updateScrollBars();
}

void PageView::resizeEvent(QResizeEvent *event) {
    QAbstractScrollArea::resizeEvent(event);
    settled_ = 0;
    // The parts in sight take the new width at once, so the scroll bars follow what shows.
    const int top = verticalScrollBar()->value();
    int y = 0;
    for (const auto &part : parts_) {
        if (y >= top + viewport()->height())
            break;
        const int height = partHeight(*part);
        if (y + height > top)
            layOut(*part);
        y += partHeight(*part);
    }
    updateScrollBars();
    if (settled_ < parts_.size())
        ticks_->start();
}

void PageView::changeEvent(QEvent *event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        settled_ = 0;
        updateScrollBars();
        viewport()->update();
        ticks_->start();
    }
}
