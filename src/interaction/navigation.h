#pragma once
// Moving between the main window's tabs: what showing a tab does, the home and order buttons, the
// hardware back key and the close timer. The tab control follows selectTab and reports every change
// to TabProgramsChange; what only widgets can do (the keypad strip, the payment tab's layout, the
// report page) is asked for by the signals.
#include <QObject>
#include <QStringList>
#include <functional>

struct AppState;
class Feedback;
class JobQueue;

class Navigation : public QObject {
    Q_OBJECT
public:
    // The tabs in their order on the tab control.
    static const QStringList &tabs();

    Navigation(AppState &state, Feedback &feedback, JobQueue &jobs);

    QString current() const { return current_; }
    // The tab control's change handler: tab is now shown.
    void TabProgramsChange(const QString &tab);
    void ButtHomeClick();
    // To the order tab; nothing when the settings hide it.
    void ButtZaiavClick();
    // The key released: true when it was the hardware back key and it was taken.
    [[nodiscard]] bool FormKeyUp(int key);

    // The close timer (every 300 ms once started): a tick, and whether the timer is to stop.
    // closeLogin closes the login window when it waits to be closed at that tick, saying so.
    void startCloseTimer() { closeTicks_ = 0; }
    [[nodiscard]] bool TimerCloseTimer(const std::function<bool(int ticks)> &closeLogin);

signals:
    void selectTab(const QString &tab);
    void tabLeft();           // the keypad strip goes home, the report page goes
    void orderTabEntered();   // the keypad strip is laid out for the order tab
    void paymentTabEntered(); // the payment tab takes the keypad strip
    void reportsTabEntered();

private:
    AppState &state_;
    Feedback &feedback_;
    JobQueue &jobs_;
    QString current_;
    int closeTicks_ = 0;
};
