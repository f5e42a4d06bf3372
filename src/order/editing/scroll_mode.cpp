#include "scroll_mode.h"

#include "app_state.h"
#include "control_names.h"

namespace {
// The scroll timer's count wraps round rather than growing without end while the tab shows.
constexpr int WrapAt = 500;
constexpr int WrapTo = 50;
// The movement after the panels came back is the program's own.
constexpr int OwnMovement = 1;
} // namespace

ScrollMode::ScrollMode(AppState &state, ScrollModeList &list, QObject *parent)
    : QObject(parent), state_(state), list_(list) {
    TimerScroll.setObjectName(QStringLiteral("TimerScroll"));
    TimerStartScroll.setObjectName(QStringLiteral("TimerStartScroll"));
    TimerAfterScroll.setObjectName(QStringLiteral("TimerAfterScroll"));
    TimerScroll.setInterval(TickMs);
    TimerStartScroll.setInterval(TickMs);
    TimerAfterScroll.setInterval(AfterScrollMs);
    TimerAfterScroll.setSingleShot(true);
    connect(&TimerScroll, &QTimer::timeout, this, &ScrollMode::TimerScrollTimer);
    connect(&TimerStartScroll, &QTimer::timeout, this, &ScrollMode::TimerStartScrollTimer);
    connect(&TimerAfterScroll, &QTimer::timeout, this, &ScrollMode::TimerAfterScrollTimer);
    for (const QString &name :
         {ControlNames::LayoutPanelScroll, ControlNames::ButtonUpScroll, ControlNames::ButtonDownScroll})
        state_.view.setVisible(name, false);
}

bool ScrollMode::isOn() const {
    return !state_.view.isVisible(ControlNames::PanelZaiavTop);
}

void ScrollMode::setOrderTabShown(bool shown) {
    if (shown) {
        scrollTag = 0;
        TimerScroll.start();
        return;
    }
    TimerScroll.stop();
    TimerStartScroll.stop();
    // The panels come back with the order tab; the keypad is the new tab's own business.
    if (isOn())
        showPanels(false);
}

void ScrollMode::ListTov2ScrollViewChange() {
    if (state_.AvtoScrollTov || afterTag == OwnMovement)
        return;
    if (!TimerStartScroll.isActive()) {
        startTag = 0;
        TimerStartScroll.start();
    }
    scrollTag = 0;
}

void ScrollMode::TimerStartScrollTimer() {
    ++startTag;
    if (startTag > StartTicks && !isOn())
        HidePanelsForScroll();
}

void ScrollMode::HidePanelsForScroll() {
    ViewState &view = state_.view;
    view.setVisible(ControlNames::PanelCalc, false);
    for (const QString &name : {ControlNames::PanelZaiavTop, ControlNames::PanelTovName,
                                ControlNames::LabelSelTov, ControlNames::ToolBarBottom})
        view.setVisible(name, false);
    for (const QString &name :
         {ControlNames::LayoutPanelScroll, ControlNames::ButtonUpScroll, ControlNames::ButtonDownScroll})
        view.setVisible(name, true);
    // The row the search chose comes back once the list rests.
    rowBeforeScroll_ = list_.chosenRow();
    list_.clearChosenRow();
    emit panelsHidden();
}

void ScrollMode::TimerScrollTimer() {
    ++scrollTag;
    if (scrollTag > WrapAt)
        scrollTag = WrapTo;
    if (scrollTag != StopTicks)
        return;
    TimerStartScroll.stop();
    if (isOn())
        showPanels(true);
}

void ScrollMode::showPanels(bool onOrderTab) {
    ViewState &view = state_.view;
    leftAtBottom_ = list_.isAtBottom();
    for (const QString &name : {ControlNames::PanelZaiavTop, ControlNames::PanelTovName,
                                ControlNames::LabelSelTov, ControlNames::ToolBarBottom})
        view.setVisible(name, true);
    for (const QString &name :
         {ControlNames::LayoutPanelScroll, ControlNames::ButtonUpScroll, ControlNames::ButtonDownScroll})
        view.setVisible(name, false);
    if (!onOrderTab)
        return;
    view.setVisible(ControlNames::PanelCalc, view.isChecked(ControlNames::CheckKlavaVisible));
    emit panelsRestored();
    TimerAfterScroll.start();
}

void ScrollMode::TimerAfterScrollTimer() {
    afterTag = OwnMovement;
    AppState &s = state_;
    if (list_.chosenRow() < 0) {
        // The panels took back their room: the rows the agent was looking at keep their place on
        // the screen, and a list left at its end stays at its end.
        if (leftAtBottom_ && list_.rowCount() > 0)
            list_.scrollToRow(list_.rowCount() - 1);
        else if (list_.isScrolled())
            list_.scrollBy(list_.panelsAboveHeight());
        if (s.afterFFind && rowBeforeScroll_ >= 0 && rowBeforeScroll_ < list_.rowCount()) {
            list_.chooseRow(rowBeforeScroll_);
            s.afterFFind = false;
        }
    }
    if (list_.chosenRow() >= 0)
        list_.scrollToRow(list_.chosenRow());
    afterTag = 0;
}

void ScrollMode::ButtonUpScrollClick() {
    if (list_.rowCount() > 0)
        list_.scrollToRow(0);
    scrollTag = 0;
}

void ScrollMode::ButtonDownScrollClick() {
    if (list_.rowCount() > 0)
        list_.scrollToRow(list_.rowCount() - 1);
    scrollTag = 0;
}
