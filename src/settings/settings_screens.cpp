/*
 * Handles two settings buttons. One asks for the access password and, on a match, builds the main
 * and connection settings screens and shows their tabs. The other checks the connection screen's
 * work-folder field and only then saves. State, feedback and settings are held by reference and
 * must outlive this object.
 */
#include "settings_screens.h"

#include "app_state.h"
#include "control_names.h"
#include "feedback.h"
#include "nastr_screen.h"
#include "settings.h"

#include <QFileInfo>

SettingsScreens::SettingsScreens(AppState &state, Feedback &feedback, Settings &settings)
    : state_(state), feedback_(feedback), settings_(settings) {}

void SettingsScreens::ButtonNastrEnableClick() {
    // The answer comes back later through the callback, which captures this, so the object must
    // still exist when it runs.
    feedback_.askText(QStringLiteral("Введите пароль для доступа к настройкам"), QStringLiteral("Пароль"),
                      QStringLiteral("*******"), [this](bool accepted, const QString &text) {
                          // A wrong code or cancel: nothing happens and nothing is told.
                          if (!accepted || text != Password)
                              return;
                          // Each screen is built before its tab is made visible.
                          loadNastrScreen(state_, settings_.screens(), ControlNames::VertScrollBoxNastrMain);
                          state_.view.setVisible(ControlNames::TabNastr, true);
                          loadNastrScreen(state_, settings_.screens(), ControlNames::VertScrollBoxNastr);
                          state_.view.setVisible(ControlNames::TabNastrConnect, true);
                      });
}

void SettingsScreens::ButtonSaveNastrConnectClick() {
    const NastrScreens::Control *field =
        settings_.screens().find(ControlNames::VertScrollBoxNastr, ControlNames::EditWorkDir);
    const QString folder = field ? field->text : QString();
    // A relative folder would be found from wherever the program was started: it counts as missing.
    const QFileInfo info(folder);
    // For example, an empty field, a relative "data" or a path to a file all stop here with the
    // folder named in the alert, before anything is saved.
    if (folder.isEmpty() || info.isRelative() || !info.isDir()) {
        feedback_.showAlertEr(QStringLiteral("Директория(папка): ") + folder +
                              QStringLiteral(" не найдена!"));
        return;
    }
    // A failed save returns without the success message.
    if (!settings_.SaveNastr())
        return;
    feedback_.showAlertEr(QStringLiteral("Параметры сохранены успешно!"));
}
