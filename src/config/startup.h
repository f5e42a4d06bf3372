#pragma once
// What the main window's creation and first showing do that is not about widgets.
#include "feedback.h"
#include "operations.h"

struct AppState;
class Settings;

class Startup {
public:
    Startup(AppState &state, Feedback &feedback, Settings &settings, Operations &ops);

    // Archive folder name, descriptor lists and the controls hidden before the first showing.
    void FormCreate();
    // Loads the settings and chooses the first tab. Returns the name of the tab to select.
    QString FormShow(bool windowVisible);
    // Saves the settings; false when they could not be saved (the agent has been told why).
    bool FormClose();

private:
    AppState &state_;
    Feedback &feedback_;
    Settings &settings_;
    Operations &ops_;
};
