#pragma once
// The progress helpers every long operation uses: status texts, the progress bar, the busy
// indicator, and letting the screen breathe.
#include <QElapsedTimer>
#include <QString>

struct AppState;
class Feedback;

// The work one stretch on the screen's thread may do before the events that came meanwhile: half
// a frame, so the screen keeps every frame.
constexpr int HalfFrameMs = 8;

class Progress {
public:
    Progress(AppState &state, Feedback &feedback);

    // Processes pending events (a pause between the steps of a job).
    void pSleepIndik();
    // Inside long loops: processes pending events only when HalfFrameMs have passed since the last
    // time, so the screen keeps every frame without slowing the loop.
    void breatheSometimes();
    // Shows the busy indicator over the named control.
    void EnabledAnimaIndik(const QString &sender);
    void DisabledAnimaIndik();
    // The main status line and the client-name label.
    void indikAllinfo(const QString &pinfo);
    void indikator(int max, int val, const QString &Mes);

private:
    AppState &state_;
    Feedback &feedback_;
    QElapsedTimer sinceBreath_;
};
