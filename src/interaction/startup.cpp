/*
 * Keeps the main window's creation, showing and closing apart from its widgets, working on the
 * shared AppState through the view, feedback, settings and operations objects. FormCreate resets
 * the state, removes leftovers of cut-off settings saves, reads the two optional descriptor lists
 * and hides the controls that wait for the first showing. FormShow loads the settings, calls
 * ButtAddUrLicClick when ComboUrLic is empty and tells the window which tab to select and whether
 * to go on. FormClose saves the settings.
 */
#include "startup.h"

#include "app_state.h"
#include "atomic_write.h"
#include "clock.h"
#include "control_names.h"
#include "date_stamp.h"
#include "file_report.h"
#include "paths.h"
#include "settings.h"
#include "text_file.h"

#include <QFileInfo>

Startup::Startup(AppState &state, Feedback &feedback, Settings &settings, Operations &ops)
    : state_(state), feedback_(feedback), settings_(settings), ops_(ops) {}

void Startup::FormCreate() {
    ViewState &view = state_.view;
    state_.VerProg.clear();
    // Trimmed, so an empty version leaves no trailing blank on the label.
    view.setText(ControlNames::ToolBarLabel, QString(QStringLiteral("Kavrio ") + state_.VerProg).trimmed());
    state_.pReservMail = yearFolder(clockNow().date());
    state_.LastGlobNameKl.clear();

    const QString docs = documentsFolder();
    // A settings file whose save was cut off leaves its temporary file here.
    removeAtomicLeftovers(docs);
    state_.ListNastrConnect.clear();
    state_.ListNastrMain.clear();
    // The descriptors are optional: a missing one builds no screen, an unreadable one is told.
    for (const auto &[name, list] : {std::pair{"confignastr.ini", &state_.ListNastrConnect},
                                     std::pair{"confignastrmain.ini", &state_.ListNastrMain}}) {
        const QString path = joinPath(docs, QString::fromLatin1(name));
        // When reportRead reports a failure, the list is emptied, so a descriptor read only in
        // part builds nothing.
        if (!reportRead(state_, feedback_, path, readUtf8Lines(path, list)))
            list->clear();
    }

    using namespace ControlNames;
    for (const QString &name :
         {AniIndicMain, PanelCalc, TabNastr, TabNastrConnect, RectangleFon, ImageFotoScreen, Rectangle1,
          PopupKl, menuOK, ButtOK, PanelKnops, PanelTopToolBar, ButtonDownScroll, ButtonUpScroll,
          LayoutPanelScroll, RectangleSummaOpl, SBUpdate})
        view.setVisible(name, false);
    view.setText(ControlNames::labelFullName, QString());
    view.setText(ControlNames::LabelZ, QString());
    state_.ComboGrTov.clear();
    state_.ComboKlients.clear();
    state_.ComboMoney_klient.clear();
    ops_.RefreshInfoOtprav();
}

Startup::Shown Startup::FormShow(bool windowVisible) {
    // False only while another load runs (a showing from inside it): that load sets the same.
    (void)settings_.LoadNastr(false);
    // The count is checked again after ButtAddUrLicClick, because that call may have filled the
    // list.
    if (state_.ComboUrLic.count() == 0)
        ops_.ButtAddUrLicClick();
    state_.ProverVxodPersona = 0;
    state_.PersonalFolder.clear();
    // Still empty with the window visible: the main tab is chosen and goOn is false, so the rest
    // of the showing waits.
    if (windowVisible && state_.ComboUrLic.count() == 0)
        return {ControlNames::TabMain, false};
    // The order tab is chosen only when auto-start is set and that tab is visible; otherwise a
    // hidden window gets no tab.
    if (state_.AutoTabZaiaStart && state_.view.isVisible(ControlNames::TabZaiav))
        return {ControlNames::TabZaiav};
    return {windowVisible ? ControlNames::TabMain : QString()};
}

bool Startup::FormClose() {
    return settings_.SaveNastr();
}
