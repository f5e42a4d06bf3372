#pragma once
// The settings model: loads "kavrio.ini" into the application's fields and shows what the settings
// decide (tabs, panels), and writes back what the program itself changes.
#include "feedback.h"
#include "operations.h"
#include "settings_keys.h"
#include "settings_screen_model.h"

struct AppState;

class Settings {
public:
    // Asked when the settings are saved with an order open; "no" (the default) keeps the order.
    static const QString KeepOrderQuestion;

    Settings(AppState &state, Feedback &feedback, Operations &ops);

    // isRefresh refills the legal-entity box from the file even when it has items already.
    // False when a load was already running.
    // keepConnection: the connection to stay on after a refresh, when the new list still has it
    // (an order of it is open); otherwise the default one is chosen.
    [[nodiscard]] bool LoadNastr(bool isRefresh, const QString &keepConnection = QString());
    // False when the file could not be written (the agent has been told why); it then stays as it was.
    [[nodiscard]] bool SaveNastr();
    void ButtSaveNastrClick();
    // The legal-entity box's change handler.
    void ComboUrLicChange();

    // The settings screens' controls, built from the descriptors once the password was given.
    NastrScreens &screens() { return nastrScreens_; }

private:
    [[nodiscard]] bool save(const QString &text);
    void loadWindowGeometry();
    void loadConnection(const QString &name);
    void createArchiveFolder();
    void loadGlobalSwitches();
    void loadListSizes();
    // A key of the chosen connection's section needs the connection's name.
    QString read(SettingsKeys::Key key, const QString &connection = QString()) const;
    bool yes(SettingsKeys::Key key, const QString &connection = QString()) const;

    AppState &state_;
    Feedback &feedback_;
    Operations &ops_;
    NastrScreens nastrScreens_;
};
