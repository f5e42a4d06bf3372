#pragma once
// The view of a report page (WebBrowserProg): a text browser that reads the page file itself as
// windows-1251 (QTextBrowser would take a local file as UTF-8 and garble the Cyrillic), scrolls
// kinetically, and shows a long table a slice at a time so the screen never stalls.
#include "page_slices.h"

#include <QTextBrowser>

class QTimer;

class PageView : public QTextBrowser {
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);

    // Shows the page at path; false when it cannot be read (the view then stays empty).
    bool showFile(const QString &path);
    // Shows page text; rows of a long table beyond the first slice follow on later timer ticks.
    void showHtml(const QString &html);
    // Shows a page already cut (off the screen's thread): the first slice now, the rest on ticks.
    void showSlices(PageSlices page);
    // Rows still to come of a long table.
    bool loading() const;

private:
    void appendSlice();

    QTimer *slices_ = nullptr;
    PageSlices pending_; // the slices still to come and what follows them
};
