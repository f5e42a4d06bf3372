/*
 * Gathers the window's size and a few state values into a ProportionInput, lets the free function
 * GlobOpredSize compute the Proportions, keeps the result in last_ and puts it onto widgets found
 * by objectName under the window. Widgets are looked up again on every pass, and any that are
 * missing are skipped. watchTabs makes only the current page count toward the window's minimum
 * height. applyBanner keeps the label's first font size as the fallback when the proportions give
 * none.
 */
#include "window_layout.h"

#include "app_state.h"
#include "control_names.h"
#include "ui_log.h"
#include "widget_names.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

WindowLayout::WindowLayout(AppState &state, QWidget &window) : state_(state), window_(window) {}

void WindowLayout::watchTabs(QTabWidget &tabs) {
    // follow captures the tab widget by reference. The connection's context is the tab widget
    // itself, so the connection ends when that widget goes.
    auto follow = [&tabs] {
        for (int i = 0; i < tabs.count(); ++i) {
            QWidget *page = tabs.widget(i);
            QSizePolicy policy = page->sizePolicy();
            // For example, with four pages and index 2 current, pages 0, 1 and 3 get Ignored
            // vertically and page 2 gets Preferred.
            policy.setVerticalPolicy(i == tabs.currentIndex() ? QSizePolicy::Preferred
                                                              : QSizePolicy::Ignored);
            page->setSizePolicy(policy);
        }
    };
    QObject::connect(&tabs, &QTabWidget::currentChanged, &tabs, follow);
    // Run once now as well, since the page that is current already gets no currentChanged signal.
    follow();
}

template <typename T> T *WindowLayout::widget(const QString &name) const {
    return window_.findChild<T *>(name);
}

const Proportions &WindowLayout::GlobOpredSize() {
    ProportionInput in;
    in.W = window_.width();
    in.H = window_.height();
    const QWidget *search = widget(ControlNames::SBFindKl);
    // Until the search box exists, its height falls back to TouchFloor.
    in.B = search ? search->height() : TouchFloor;
    in.configName = state_.CurrSelUrConfigName;
    in.ListTovFontSize = state_.ListTovFontSize;
    in.clientRowVisible = state_.view.isVisible(ControlNames::LayoutKlient);
    const QWidget *payOk = widget(DialogNames::button_money_ok);
    // This is 0 when the payment OK button or its parent widget is not found.
    in.paymentBarWidth = payOk && payOk->parentWidget() ? payOk->parentWidget()->width() : 0;
    // The leading :: calls the free function, not this method of the same name.
    const Proportions p = ::GlobOpredSize(in);
    last_ = p;

    state_.view.setText(ControlNames::LabelRazmer, p.LabelRazmer);
    // The proportions' bar height is raised by touchHeight before it is fixed on the client row,
    // the goods group row and the debt button.
    const int bar = touchHeight(p.barHeight);
    for (const QString &name :
         {ControlNames::LayoutKlient, WidgetNames::LayoutGrTov, ControlNames::ButInfoDolg})
        if (QWidget *w = widget(name))
            w->setFixedHeight(bar);
    // The debt button keeps its own width (debtButtonWidth stays stored): a share of an upright
    // window cuts the debt it shows.

    // Tab headers as the proportions say, but never under a finger.
    if (auto *tabs = widget<QTabWidget>(ControlNames::TabPrograms))
        tabs->tabBar()->setStyleSheet(
            QStringLiteral("QTabBar::tab { height: %1px; }").arg(touchHeight(p.tabHeaderHeight)));
    for (const QString &name : {ControlNames::Dat1, ControlNames::Dat2})
        if (QWidget *w = widget(name))
            w->setMaximumWidth(p.dateFieldWidth);
    if (QWidget *sync = widget(ControlNames::ButtonSinchr))
        sync->setMaximumWidth(std::max(p.syncButtonWidth, TouchFloor));
    applyBanner(p);
    qCDebug(lcUi).noquote() << "proportions for" << p.LabelRazmer;
    return last_;
}

void WindowLayout::applyBanner(const Proportions &p) {
    QWidget *banner = widget(ControlNames::PanelTovName);
    auto *label = widget<QLabel>(ControlNames::LabelSelTov);
    auto *quantity = widget<QLabel>(ControlNames::LabelZ);
    if (!banner || !label || !quantity)
        return;
    // Zero means the base size has not been read yet. The first size read is kept for every later
    // pass.
    if (bannerBaseFontSize_ == 0)
        bannerBaseFontSize_ = label->font().pointSizeF();
    // The width slider over the banner is tapped: then the banner is a finger high; and as high
    // as the camera scanner's button when it stands there.
    const bool sliderShown = banner->findChild<QWidget *>(WidgetNames::TrackBarNastr) != nullptr;
    const QWidget *scan = banner->findChild<QWidget *>(ControlNames::ButtonScan);
    // Without the slider, the proportions' height stands even when it is under a finger. With the
    // slider, touchHeight raises it.
    int height = sliderShown ? touchHeight(p.bannerHeight) : p.bannerHeight;
    // For example, a proportion height of 30 with the scan button shown and a minimum of 48 fixes
    // the banner at 48.
    if (scan && !scan->isHidden())
        height = std::max(height, scan->minimumHeight());
    banner->setFixedHeight(height);
    QFont font = label->font();
    font.setPointSizeF(p.bannerFontSize > 0 ? p.bannerFontSize : bannerBaseFontSize_);
    label->setFont(font);
    QFont big = quantity->font();
    // The quantity label's size is derived from the banner font actually set, so it follows the
    // fallback as well.
    big.setPointSizeF(labelZFontSize(font.pointSizeF()));
    quantity->setFont(big);
}
