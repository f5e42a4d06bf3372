#pragma once
// The settings screens' buttons: the password gate and the connection screen's save.
#include <QString>

struct AppState;
class Feedback;
class Settings;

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
