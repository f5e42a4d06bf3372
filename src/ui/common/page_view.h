#pragma once
// The view of a report page (WebBrowserProg): reads the page file itself as windows-1251 (a text
// browser would take a local file as UTF-8 and garble the Cyrillic), scrolls kinetically, and
// shows a long table a slice at a time so the screen never stalls.
//
// Each slice is a small document of its own, stacked under the one before: adding a slice to one
// growing document costs more the longer the page is, up to a stalled frame near the end of a
// long debt list, while a slice of its own costs the same wherever it goes.
#include "page_slices.h"

#include <QAbstractScrollArea>
#include <memory>
#include <vector>

class QTextDocument;
class QTimer;

class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);
    ~PageView() override;

    // Shows the page at path; false when it cannot be read (the view then stays empty).
    bool showFile(const QString &path);
    // Shows page text; rows of a long table beyond the first slice follow on later timer ticks.
    void showHtml(const QString &html);
    // Shows a page already cut (off the screen's thread): the first slice now, the rest on ticks.
    void showSlices(PageSlices page);
    // Rows of a long table still to come, or parts still to take the view's new width.
    bool loading() const;
    // Nothing shown yet.
    bool isEmpty() const;
    // The text of what is shown, a line per paragraph and table cell.
    QString toPlainText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // One tick's work: a part laid out at an older width again, and the next slice added.
    void step();
    bool rowsPending() const;
    void addPart(const QString &html);
    // Lays the part out at the viewport's width and font when it was laid out otherwise.
    void layOut(QTextDocument &part);
    bool stale(const QTextDocument &part) const;
    // Where the part at index begins in the column.
    int topOf(size_t index) const;
    void updateScrollBars();

    QTimer *ticks_ = nullptr;
    std::vector<std::unique_ptr<QTextDocument>> parts_; // the page's documents, top to bottom
    size_t settled_ = 0;                                // parts before it are laid out as they show
    PageSlices pending_;                                // the slices still to come and what follows them
    bool sliced_ = false;                               // the page came cut: its parts join as one
    bool tailPending_ = false;
};
