/*
 * Prepares the state when the main window is created, loads the settings and picks the first tab
 * when it is shown, and saves the settings when it closes. FormCreate clears the version and the
 * client name and sets the archive folder name from today's year. It reads both settings-screen
 * descriptor files from the documents folder, hides controls and clears the combo boxes. FormShow
 * adds a legal entity when none exists and then chooses the tab.
 */
#include "startup.h"

#include "app_state.h"
#include "clock.h"
#include "date_stamp.h"
#include "paths.h"
#include "settings.h"
#include "text_file.h"

#include <QFileInfo>

Startup::Startup(AppState &state, Settings &settings, Operations &ops)
    : state_(state), settings_(settings), ops_(ops) {}

void Startup::FormCreate() {
    ViewState &view = state_.view;
    state_.VerProg.clear();
    // With VerProg empty, the trim leaves the toolbar reading "Kavrio".
    view.setText(QStringLiteral("ToolBarLabel"),
                 QString(QStringLiteral("Kavrio ") + state_.VerProg).trimmed());
    // pReservMail is later joined to the work folder by the settings load to make the archive
    // folder.
    state_.pReservMail = yearFolder(clockNow().date());
    state_.LastGlobNameKl.clear();

    const QString docs = documentsFolder();
    state_.ListNastrConnect.clear();
    state_.ListNastrMain.clear();
    readUtf8Lines(joinPath(docs, QStringLiteral("confignastr.ini")), &state_.ListNastrConnect);
    readUtf8Lines(joinPath(docs, QStringLiteral("confignastrmain.ini")), &state_.ListNastrMain);

    for (const char *name :
         {"PanelCalc", "TabNastr", "TabNastrConnect", "RectangleFon", "ImageFotoScreen", "Rectangle1",
          "PopupKl", "menuOK", "ButtOK", "PanelKnops", "PanelTopToolBar", "ButtonDownScroll",
          "ButtonUpScroll", "LayoutPanelScroll", "RectangleSummaOpl", "SBUpdate"})
        view.setVisible(QString::fromLatin1(name), false);
    view.setText(QStringLiteral("labelFullName"), QString());
    view.setText(QStringLiteral("LabelZ"), QString());
    state_.ComboGrTov.clear();
    state_.ComboKlients.clear();
    state_.ComboMoney_klient.clear();
    Operations::run(ops_.RefreshInfoOtprav);
}

// When no legal entity exists, ButtAddUrLicClick runs. A visible window that still has none gets
// "TabMain". Auto start with the order tab visible gets "TabZaiav". Otherwise a visible window
// gets "TabMain" and a hidden one gets an empty name.
QString Startup::FormShow(bool windowVisible) {
    settings_.LoadNastr(false);
    if (state_.ComboUrLic.count() == 0)
        Operations::run(ops_.ButtAddUrLicClick);
    state_.ProverVxodPersona = 0;
    state_.PersonalFolder.clear();
    if (windowVisible && state_.ComboUrLic.count() == 0)
        return QStringLiteral("TabMain");
    if (state_.AutoTabZaiaStart && state_.view.isVisible(QStringLiteral("TabZaiav")))
        return QStringLiteral("TabZaiav");
    return windowVisible ? QStringLiteral("TabMain") : QString();
}

void Startup::FormClose() {
    settings_.SaveNastr();
}
