/*
 * Builds and saves the settings screens from descriptor lists held in the state, and handles the
 * password gate and the connection screen's save button. The free functions pick the descriptor
 * list from the box's name and pass the current connection, read from LabelNameCurrConnect, to
 * state.nastrScreens. SettingsScreens asks for the password before building both screens, and
 * checks the work folder before saving through Settings.
 */
#include "settings_screens.h"

#include "app_state.h"
#include "control_names.h"
#include "feedback.h"
#include "settings.h"

#include <QFileInfo>

namespace {

// VertScrollBoxNastr takes the connection descriptors; any other box name takes the main ones.
const QStringList &linesOf(const AppState &state, const QString &box) {
    return box == ControlNames::VertScrollBoxNastr ? state.ListNastrConnect : state.ListNastrMain;
}

QString currentConnection(const AppState &state) {
    return state.view.text(ControlNames::LabelNameCurrConnect);
}

} // namespace

void loadNastrScreen(AppState &state, const QString &box) {
    state.nastrScreens.LoadNastrInterface(linesOf(state, box), box, state.TextNastrIni,
                                          currentConnection(state));
}

bool saveNastrScreen(const AppState &state, const QString &box, QString *text, QString *why) {
    return state.nastrScreens.SaveNastrFact(linesOf(state, box), box, text, currentConnection(state), why);
}

// Each screen is recognised by a marker field: EditKodFileEx on the connection box and
// EditNastrULic on the main box.
bool nastrScreensBuilt(const AppState &state) {
    const NastrScreens &s = state.nastrScreens;
    return s.find(ControlNames::VertScrollBoxNastr, ControlNames::EditKodFileEx) &&
           s.find(ControlNames::VertScrollBoxNastrMain, ControlNames::EditNastrULic);
}

SettingsScreens::SettingsScreens(AppState &state, Feedback &feedback, Settings &settings)
    : state_(state), feedback_(feedback), settings_(settings) {}

void SettingsScreens::ButtonNastrEnableClick() {
    feedback_.askText(QStringLiteral("Введите пароль для доступа к настройкам"), QStringLiteral("Пароль"),
                      QStringLiteral("*******"), [this](bool accepted, const QString &text) {
                          // A wrong code or cancel: nothing happens and nothing is told.
                          if (!accepted || text != Password)
                              return;
                          // The main screen is built before its tab is shown, then the connection
                          // screen.
                          loadNastrScreen(state_, ControlNames::VertScrollBoxNastrMain);
                          state_.view.setVisible(ControlNames::TabNastr, true);
                          loadNastrScreen(state_, ControlNames::VertScrollBoxNastr);
                          state_.view.setVisible(ControlNames::TabNastrConnect, true);
                      });
}

void SettingsScreens::ButtonSaveNastrConnectClick() {
    const NastrScreens::Control *field =
        state_.nastrScreens.find(ControlNames::VertScrollBoxNastr, ControlNames::EditWorkDir);
    // A missing field gives an empty folder, which the check below rejects.
    const QString folder = field ? field->text : QString();
    // A relative folder would be found from wherever the program was started: it counts as missing.
    const QFileInfo info(folder);
    // "data" is rejected as relative; an absolute path to an existing folder passes.
    if (folder.isEmpty() || info.isRelative() || !info.isDir()) {
        feedback_.showAlertEr(QStringLiteral("Директория(папка): ") + folder +
                              QStringLiteral(" не найдена!"));
        return;
    }
    // A failed save has already shown the agent why, so nothing more is said.
    if (!settings_.SaveNastr())
        return;
    feedback_.showAlertEr(QStringLiteral("Параметры сохранены успешно!"));
}
