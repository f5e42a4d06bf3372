/*
 * Wires the goods list's extra controls to the shared Operations hooks and to the list's signals.
 * Font zoom and detail width go through ListZoom. Scroll mode goes through ScrollMode, which
 * drives the list back through the ScrollModeList methods at the end of the file. The two scroll
 * buttons sit on a masked layer over the list and are placed again when ScrollMode reports its
 * panels hidden and on each viewport resize while the layer shows. The detail-width slider is made
 * lazily on the goods banner and deleted when the list gets the focus, with sizesChanged emitted
 * then and after a font zoom.
 */
#include "goods_list_controls.h"

#include "app_state.h"
#include "control_names.h"
#include "goods_delegate.h"
#include "goods_list_model.h"
#include "goods_list_view.h"
#include "operations.h"
#include "proportions.h"
#include "widget_names.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegion>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>

namespace {
constexpr int ScrollButtonWidth = 2 * TouchFloor;

QPushButton *scrollButton(const QString &caption, const QString &name, QWidget *parent) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFixedSize(ScrollButtonWidth, TouchFloor);
    // NoFocus means a tap on a scroll button leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
} // namespace

GoodsListControls::GoodsListControls(AppState &state, GoodsListModel &model, Operations &ops,
                                     GoodsListView &list, QTabWidget &tabs, QObject *parent)
    : QObject(parent), state_(state), model_(model), list_(list), zoom_(state, model), scroll_(state, *this) {
    buildScrollButtons();
    // These hooks let other parts reach zoom, the slider and scroll mode without this class. They
    // capture this, so they hold only while this object lives.
    ops.ListViewZoomFont = [this](int direction) { ListViewZoomFont(direction); };
    ops.CreateTrackNastr = [this] { CreateTrackNastr(); };
    ops.ListTov2ScrollViewChange = [this] { scroll_.ListTov2ScrollViewChange(); };
    connect(&list_, &GoodsListView::zoomWheeled, this,
            [this](int direction) { ListViewZoomFont(direction); });
    // Alt with the wheel first makes or refreshes the slider, so the slider already exists to
    // follow the step that ListViewZoomDetail makes next.
    connect(&list_, &GoodsListView::detailWheeled, this, [this](int direction) {
        CreateTrackNastr();
        ListViewZoomDetail(direction, 0);
    });
    connect(&list_, &GoodsListView::entered, this, &GoodsListControls::ListTovEnter);
    // Scroll mode is told whether the order tab is the current page. A tab widget with no pages
    // gives null, which counts as not shown.
    connect(&tabs, &QTabWidget::currentChanged, this, [this, &tabs] {
        const QWidget *page = tabs.currentWidget();
        scroll_.setOrderTabShown(page && page->objectName() == ControlNames::TabZaiav);
    });
    // The viewport is kept in a QPointer and compared by pointer in eventFilter, so the filter
    // never has to ask the list itself.
    viewport_ = list_.viewport();
    viewport_->installEventFilter(this);
}

void GoodsListControls::buildScrollButtons() {
    // A layer over the list that lets every touch through but on its two buttons.
    panelScroll_ = new QWidget(&list_);
    panelScroll_->setObjectName(ControlNames::LayoutPanelScroll);
    auto *up = scrollButton(QStringLiteral("▲"), ControlNames::ButtonUpScroll, panelScroll_);
    auto *down = scrollButton(QStringLiteral("▼"), ControlNames::ButtonDownScroll, panelScroll_);
    // The layer and both buttons start hidden. Their placement waits for ScrollMode's
    // panelsHidden.
    up->hide();
    down->hide();
    panelScroll_->hide();
    connect(up, &QPushButton::clicked, &scroll_, &ScrollMode::ButtonUpScrollClick);
    connect(down, &QPushButton::clicked, &scroll_, &ScrollMode::ButtonDownScrollClick);
    connect(&scroll_, &ScrollMode::panelsHidden, this, &GoodsListControls::placeScrollButtons);
}

void GoodsListControls::placeScrollButtons() {
    const QRect area = list_.viewport()->geometry();
    panelScroll_->setGeometry(area);
    auto *up = panelScroll_->findChild<QWidget *>(ControlNames::ButtonUpScroll);
    auto *down = panelScroll_->findChild<QWidget *>(ControlNames::ButtonDownScroll);
    // The style may draw the buttons larger than asked: their own sizes place them.
    up->move((area.width() - up->width()) / 2, 0);
    // For example, a 300×500 viewport with 96×48 buttons puts the up button at (102, 0) and the
    // down button at (102, 452).
    down->move((area.width() - down->width()) / 2, area.height() - down->height());
    // The mask is the union of the two button rectangles. raise puts the layer above the list's
    // viewport.
    panelScroll_->setMask(QRegion(up->geometry()) + QRegion(down->geometry()));
    panelScroll_->raise();
}

bool GoodsListControls::eventFilter(QObject *watched, QEvent *event) {
    // The viewport has its new size only once the list has handled its own resize.
    // The list asks nothing of itself here: it may be going, its viewport still sending events.
    if (event->type() == QEvent::Resize && watched == viewport_ && panelScroll_ && panelScroll_->isVisible())
        placeScrollButtons();
    return QObject::eventFilter(watched, event);
}

void GoodsListControls::ListViewZoomFont(int direction) {
    // sizesChanged is emitted only when ListZoom reports that the size changed.
    if (zoom_.ListViewZoomFont(direction))
        emit sizesChanged();
}

double GoodsListControls::currentDetailWidth() const {
    const int width = list_.viewport()->width();
    // This follows the delegate's rule. A positive model width goes through drawnDetailWidth.
    // Otherwise the width is measured in the first row's detail size, or in the default font when
    // the list is empty.
    if (model_.detailWidth() > 0)
        return drawnDetailWidth(model_.detailWidth(), width);
    QFont detailFont;
    if (model_.count() > 0)
        detailFont.setPointSizeF(model_.row(0).detailFontSize);
    return GoodsDelegate::detailBlockWidth(width, 0, detailFont);
}

void GoodsListControls::ListViewZoomDetail(int direction, double width) {
    // The slider shows the name's share, the viewport width minus the detail width. It is updated
    // only if it exists and ListZoom reports a change.
    if (zoom_.ListViewZoomDetail(direction, width, list_.viewport()->width(), currentDetailWidth()) && track_)
        track_->setValue(list_.viewport()->width() - int(currentDetailWidth()));
}

void GoodsListControls::CreateTrackNastr() {
    // There is nothing to adjust in an empty list, and no slider without the goods banner to carry
    // it.
    if (model_.count() == 0)
        return;
    QWidget *banner = list_.window()->findChild<QWidget *>(ControlNames::PanelTovName);
    if (!banner)
        return;
    if (!track_) {
        // The slider is made once as a child of the banner. Deleting it in ListTovEnter nulls the
        // QPointer, so the next call makes a new one.
        track_ = new QSlider(Qt::Horizontal, banner);
        track_->setObjectName(WidgetNames::TrackBarNastr);
        connect(track_, &QSlider::valueChanged, this, &GoodsListControls::TrackBarNastrTracking);
    }
    const int width = list_.viewport()->width();
    // The banner is fixed at least one touch floor high so the slider fits a finger, and the
    // slider covers the whole banner.
    banner->setFixedHeight(std::max(banner->height(), TouchFloor));
    track_->setGeometry(banner->rect());
    // Signals are blocked while the range and value are set, so TrackBarNastrTracking does not
    // feed the current width back as a new one. For example, a 400 px viewport with a 150 px
    // detail block gives maximum 400 and value 250.
    const QSignalBlocker quiet(track_);
    track_->setMaximum(width);
    track_->setValue(width - int(currentDetailWidth()));
    track_->show();
    track_->raise();
}

void GoodsListControls::TrackBarNastrTracking(int value) {
    // The slider's value is the name's width, so the detail width is the rest: value 250 in a 400
    // px viewport asks for 150. Direction 0 means the width is given.
    ListViewZoomDetail(0, list_.viewport()->width() - value);
}

void GoodsListControls::ListTovEnter() {
    if (!track_)
        return;
    // Deleting the slider nulls track_, so a later focus does nothing here.
    delete track_;
    // The banner goes back to its own height.
    emit sizesChanged();
}

int GoodsListControls::rowCount() const {
    return model_.count();
}

int GoodsListControls::chosenRow() const {
    return model_.selectedRow();
}

void GoodsListControls::clearChosenRow() {
    model_.setSelectedRow(-1);
}

void GoodsListControls::scrollToRow(int row) {
    list_.scrollTo(model_.index(row));
}

void GoodsListControls::scrollBy(int pixels) {
    QScrollBar *bar = list_.verticalScrollBar();
    bar->setValue(bar->value() + pixels);
}

bool GoodsListControls::isScrolled() const {
    return list_.verticalScrollBar()->value() > 0;
}

bool GoodsListControls::isAtBottom() const {
    const QScrollBar *bar = list_.verticalScrollBar();
    // A list that cannot scroll has value 0 and is not counted as at the bottom.
    return bar->value() > 0 && bar->value() == bar->maximum();
}

int GoodsListControls::panelsAboveHeight() const {
    int height = 0;
    // This adds the heights of the goods banner and the top order panel, each only if it is found
    // in the window.
    for (const QString &name : {ControlNames::PanelTovName, ControlNames::PanelZaiavTop})
        if (const QWidget *w = list_.window()->findChild<QWidget *>(name))
            height += w->height();
    return height;
}

void GoodsListControls::chooseRow(int row) {
    // The selection goes through the model, and the view follows it through selectedRowChanged.
    model_.setSelectedRow(row);
    model_.redraw(row);
}
