/*
 * Puts the goods list of the order tab into several states and saves a picture of each: zoomed in,
 * with the detail-width slider, while scrolling, and after scrolling. It picks the second client
 * so that goods load, and runs pending jobs before and after that choice. The zoom and the
 * AvtoScrollTov switch are put back before it returns.
 */
#include "zoom_screenshots.h"

#include "control_names.h"
#include "goods_list_controls.h"
#include "goods_list_model.h"
#include "main_window.h"
#include "scroll_mode.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QListView>

namespace {
// The number of pinch steps taken in, and later taken out again, so the font ends where it
// started.
constexpr int ZoomSteps = 2;

// The window size is part of the name, so an 800 by 600 window saves "order_zoomed_800x600.png".
void save(Tmain &window, const QString &folder, const QString &name) {
    QCoreApplication::processEvents();
    window.grab().save(
        QStringLiteral("%1/%2_%3x%4.png").arg(folder, name).arg(window.width()).arg(window.height()));
}
} // namespace

void takeZoomScreenshots(Tmain &window, const QString &folder) {
    QDir().mkpath(folder);
    window.selectTab(ControlNames::TabZaiav);
    // Pending jobs run first so the client box is filled before it is read, and again afterwards
    // so the chosen client's goods are loaded.
    window.jobs().drain();
    // A client whose goods show: the list is empty without one.
    if (auto *clients = window.findChild<QComboBox *>(ControlNames::ComboKlients);
        clients && clients->count() > 1)
        clients->setCurrentIndex(1);
    window.jobs().drain();
    GoodsListControls &controls = window.listControls();

    for (int i = 0; i < ZoomSteps; ++i)
        controls.ListViewZoomFont(1);
    save(window, folder, QStringLiteral("order_zoomed"));
    controls.CreateTrackNastr();
    save(window, folder, QStringLiteral("order_slider"));
    controls.ListTovEnter();
    // The agent's own sizes stay as they were.
    for (int i = 0; i < ZoomSteps; ++i)
        controls.ListViewZoomFont(-1);

    // AvtoScrollTov is turned off only for the scroll pictures; its saved value is put back on the
    // last line.
    const bool keepPanels = window.state().AvtoScrollTov;
    window.state().AvtoScrollTov = false;
    ScrollMode &mode = controls.scrollMode();
    mode.ListTov2ScrollViewChange();
    // The start counter is set to StartTicks and the start handler is then called directly,
    // without waiting for a timer.
    mode.startTag = ScrollMode::StartTicks;
    mode.TimerStartScrollTimer();
    // The middle row is scrolled to the top; with 40 rows, row 20 comes first. An empty list is
    // not scrolled.
    if (auto *list = window.findChild<QListView *>(ControlNames::ListTov);
        list && list->model()->rowCount() > 0)
        list->scrollTo(list->model()->index(list->model()->rowCount() / 2, 0),
                       QAbstractItemView::PositionAtTop);
    save(window, folder, QStringLiteral("order_scrolling"));
    // The scroll counter is set one below StopTicks, then one scroll tick and the after-scroll
    // handler run directly.
    mode.scrollTag = ScrollMode::StopTicks - 1;
    mode.TimerScrollTimer();
    mode.TimerAfterScrollTimer();
    save(window, folder, QStringLiteral("order_after_scrolling"));
    window.state().AvtoScrollTov = keepPanels;
}
