#pragma once
// What the main window's creation and every showing do that is not about widgets.
#include "feedback.h"
#include "operations.h"

struct AppState;
class Settings;

class Startup {
public:
    Startup(AppState &state, Feedback &feedback, Settings &settings, Operations &ops);

    // Archive folder name, descriptor lists and the controls hidden before the first showing.
    void FormCreate();
    struct Shown {
        QString tab;      // the tab to select, empty for none
        bool goOn = true; // false: no connection yet, the rest of the showing waits for one
    };
    // Every showing of the window: loads the settings and chooses the tab.
    Shown FormShow(bool windowVisible);
    // Saves the settings; false when they could not be saved (the agent has been told why).
    [[nodiscard]] bool FormClose();

private:
    AppState &state_;
    Feedback &feedback_;
    Settings &settings_;
    Operations &ops_;
};
