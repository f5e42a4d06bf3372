/*
 * Turns tab changes and a few buttons into visibility changes on the shared view state, posted
 * jobs and signals for the widgets. TabProgramsChange first hides the keypad strip, the calculator
 * panel and the OK button for every tab, then shows what the order tab needs. The order and
 * payment tabs post the fill job until state_.allZagruz is set. The back key and the home button
 * both lead to the first tab through selectTab.
 */
#include "navigation.h"

#include "app_state.h"
#include "control_names.h"
#include "feedback.h"
#include "job_names.h"
#include "job_queue.h"

const QStringList &Navigation::tabs() {
    using namespace ControlNames;
    static const QStringList names{TabMain, TabZaiav, TabOpl, TabRep, TabNastr, TabNastrConnect};
    return names;
}

Navigation::Navigation(AppState &state, Feedback &feedback, JobQueue &jobs)
    : state_(state), feedback_(feedback), jobs_(jobs) {}

void Navigation::TabProgramsChange(const QString &tab) {
    ViewState &view = state_.view;
    current_ = tab;
    // The exit button is shown only on the main tab and hidden on every other.
    view.setVisible(ControlNames::ButtExitProg, tab == ControlNames::TabMain);
    emit tabLeft();
    view.setVisible(ControlNames::PanelCalc, false);
    view.setVisible(ControlNames::ButtOK, false);
    view.setVisible(ControlNames::PanelKnops, false);
    if (tab == ControlNames::TabZaiav) {
        if (!state_.allZagruz)
            jobs_.post(JobNames::FillOrderTab);
        view.setVisible(ControlNames::ButtOK, true);
        // OK is shown on the order tab but stays disabled while the client combo is disabled.
        view.setEnabled(ControlNames::ButtOK, state_.comboKlient_Enabled);
        view.setVisible(ControlNames::PanelKnops, true);
        state_.PanelCalcTag = 0;
        emit orderTabEntered();
        view.setVisible(ControlNames::PanelCalc, view.isChecked(ControlNames::CheckKlavaVisible));
    } else if (tab == ControlNames::TabOpl) {
        if (!state_.allZagruz)
            jobs_.post(JobNames::FillOrderTab);
        emit paymentTabEntered();
    } else if (tab == ControlNames::TabRep) {
        emit reportsTabEntered();
    }
}

void Navigation::ButtHomeClick() {
    emit selectTab(ControlNames::TabMain);
}

void Navigation::ButtZaiavClick() {
    if (state_.view.isVisible(ControlNames::TabZaiav))
        emit selectTab(ControlNames::TabZaiav);
}

bool Navigation::FormKeyUp(int key) {
    // On the first tab, or for any other key, false leaves the key to the caller.
    if (key != Qt::Key_Back || current_ == tabs().first())
        return false;
    emit selectTab(tabs().first());
    return true;
}

bool Navigation::TimerCloseTimer(const std::function<bool(int ticks)> &closeLogin) {
    ++closeTicks_;
    // After a failed personal login the window keeps no tabs; the program ends a moment later.
    if (state_.VxodPersona && state_.ProverVxodPersona == 2 && closeTicks_ > 2) {
        feedback_.closeMainWindow();
        return true;
    }
    return closeLogin && closeLogin(closeTicks_);
}
