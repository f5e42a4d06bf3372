/*
 * Drives the busy indicator, the status labels and the order progress bar through the shared view
 * state, and lets events through via feedback_.breathe. sinceBreath_ is restarted by every
 * pSleepIndik, so breatheSometimes calls it again only once HalfFrameMs have passed since any
 * breath, whichever helper took it.
 */
#include "progress.h"

#include "app_state.h"
#include "control_names.h"
#include "feedback.h"

namespace {
const QString &Indicator = ControlNames::AniIndicMain;
} // namespace

Progress::Progress(AppState &state, Feedback &feedback) : state_(state), feedback_(feedback) {
    sinceBreath_.start();
}

void Progress::pSleepIndik() {
    feedback_.breathe();
    sinceBreath_.restart();
}

void Progress::breatheSometimes() {
    if (sinceBreath_.elapsed() >= HalfFrameMs)
        pSleepIndik();
}

void Progress::EnabledAnimaIndik(const QString &sender) {
    pSleepIndik();
    state_.busyIndicatorHost = sender;
    state_.view.setEnabled(Indicator, true);
    state_.view.setVisible(Indicator, true);
    // A second breath after the indicator is made visible gives the screen a chance to show it
    // before the job goes on.
    pSleepIndik();
}

void Progress::DisabledAnimaIndik() {
    state_.view.setEnabled(Indicator, false);
    state_.view.setVisible(Indicator, false);
}

void Progress::indikAllinfo(const QString &pinfo) {
    state_.view.setText(ControlNames::LabelGlavnInfo, pinfo);
    state_.view.setText(ControlNames::labelFullName, pinfo);
    pSleepIndik();
}

// The order tab's bar: the long steps it reports (pricing, placing an order) run while the agent is
// on that tab.
void Progress::indikator(int max, int val, const QString &Mes) {
    ViewState &view = state_.view;
    const ViewState::Control bar = view.control(ControlNames::ProgressZaiav);
    int position = bar.value.value_or(0);
    // Example with max 10: val 4 shows 4, val 10 resets the bar to 0 as finished, and val 12 keeps
    // the bar's current value, or 0 if it has none.
    if (val <= max)
        position = val;
    if (val == max)
        position = 0;
    view.setProgress(ControlNames::ProgressZaiav, position, max);
    view.setText(ControlNames::labelFullName, Mes);
}
