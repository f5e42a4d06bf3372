/*
 * Ties the two settings screens to the application's state: the box chooses the descriptor lines,
 * and the connection's name comes from the label on screen.
 */
#include "nastr_screen.h"

#include "app_state.h"
#include "control_names.h"

namespace {

const QStringList &linesOf(const AppState &state, const QString &box) {
    // Any box other than the connection box gets the main screen's lines.
    return box == ControlNames::VertScrollBoxNastr ? state.ListNastrConnect : state.ListNastrMain;
}

QString currentConnection(const AppState &state) {
    return state.view.text(ControlNames::LabelNameCurrConnect);
}

} // namespace

void loadNastrScreen(const AppState &state, NastrScreens &screens, const QString &box) {
    screens.LoadNastrInterface(linesOf(state, box), box, state.TextNastrIni, currentConnection(state));
}

bool saveNastrScreen(const AppState &state, const NastrScreens &screens, const QString &box, QString *text,
                     QString *why) {
    return screens.SaveNastrFact(linesOf(state, box), box, text, currentConnection(state), why);
}

bool nastrScreensBuilt(const NastrScreens &screens) {
    // Each screen is checked by looking up one field it must hold.
    return screens.find(ControlNames::VertScrollBoxNastr, ControlNames::EditKodFileEx) &&
           screens.find(ControlNames::VertScrollBoxNastrMain, ControlNames::EditNastrULic);
}
