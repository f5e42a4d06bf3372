#include "page_view.h"

#include "codepage.h"
#include "dialog_names.h"
#include "text_file.h"
#include "ui_log.h"

#include <QFile>
#include <QScroller>
#include <QTextCursor>
#include <QTimer>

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
    showSlices(slicePage(html));
}

void PageView::showSlices(PageSlices page) {
    slices_->stop();
    pending_ = std::move(page);
    setHtml(pending_.first);
    pending_.first.clear();
    if (!pending_.later.isEmpty())
        slices_->start();
}

void PageView::appendSlice() {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (pending_.later.isEmpty()) {
        slices_->stop();
        cursor.insertHtml(pending_.tail);
        return;
    }
    cursor.insertHtml(pending_.later.takeFirst());
}
