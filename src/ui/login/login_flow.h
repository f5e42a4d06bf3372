#pragma once
// Shows the login window over the main window, as the PIN pad for a connection's code or for the
// personal login, and hands its tag to whoever opened it once it closed. One window at a time.
#include <QObject>
#include <QPointer>
#include <functional>

struct AppState;
class Feedback;
class JobQueue;
class LoginPad;
class TFLogin;
class QWidget;

class LoginFlow : public QObject {
    Q_OBJECT
public:
    LoginFlow(AppState &state, Feedback &feedback, JobQueue &jobs, QWidget *mainWindow);

    // prompt empty: the personal login. done receives the window's tag once it is gone. While a
    // window is open, another is not opened.
    void open(const QString &prompt, std::function<void(qint64 tag)> done);
    TFLogin *window() const;
    // FLoginRazmer: the window takes the main window's bounds.
    void FLoginRazmer();
    // The main window's close timer ticked for the ticks-th time: a window that logged in by itself
    // goes at the third. True when it closed it.
    bool closeTimerTick(int ticks);

signals:
    // A login by itself asks for the close timer's count to start.
    void closeCountRequested();

private:
    AppState &state_;
    Feedback &feedback_;
    JobQueue &jobs_;
    QWidget *mainWindow_;
    QPointer<TFLogin> window_;
};
