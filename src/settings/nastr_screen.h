#pragma once
// One settings screen on the application's state: the descriptor, the section and the connection's
// name follow from the box. The settings load and save and the password gate all build and save
// the screens through these.
#include "settings_screen_model.h"

struct AppState;

void loadNastrScreen(const AppState &state, NastrScreens &screens, const QString &box);
[[nodiscard]] bool saveNastrScreen(const AppState &state, const NastrScreens &screens, const QString &box,
                                   QString *text, QString *why);
// Both screens were built in this run: each holds the field the settings save looks for.
bool nastrScreensBuilt(const NastrScreens &screens);
