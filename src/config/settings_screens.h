#pragma once
// The settings screens on the application's state: building and saving one screen, the password
// gate and the connection screen's save button.
#include "settings_screen_model.h"

struct AppState;
class Feedback;
class Settings;

// The one-screen steps on the application's state: the descriptor, the section and the connection's
// name follow from the box.
void loadNastrScreen(AppState &state, const QString &box);
[[nodiscard]] bool saveNastrScreen(const AppState &state, const QString &box, QString *text, QString *why);
// Both screens were built in this run: each holds the field the settings save looks for.
bool nastrScreensBuilt(const AppState &state);

class SettingsScreens {
public:
    // The settings password, a fixed code.
    static inline const QString Password = QStringLiteral("51920362");

    SettingsScreens(AppState &state, Feedback &feedback, Settings &settings);

    // Asks for the password; the right one builds both screens and shows their tabs.
    void ButtonNastrEnableClick();
    // Saves both screens once the work folder typed there exists.
    void ButtonSaveNastrConnectClick();

private:
    AppState &state_;
    Feedback &feedback_;
    Settings &settings_;
};
