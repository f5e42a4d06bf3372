#pragma once
// The login window's logic: a digit pad for the agent's phone number and PIN, checked against the
// agent's personal folder on the office's server, or for the code of a new connection. Every wait
// runs on a timer: the screen never stops while the pad waits for the server.
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

struct AppState;
class Feedback;
class JobQueue;

class LoginPad : public QObject {
    Q_OBJECT
public:
    static constexpr int PhoneDigits = 10;
    static constexpr int PinDigits = 5;
    // The built-in test login, let in without the server.
    static const QString TestPhone;
    static const QString TestPin;
    // The window's tag after it closed: a code on the PIN pad is above these.
    static constexpr qint64 Success = 1;
    static constexpr qint64 Failure = 2;
    // The tag text of a window that logged in by itself: the close timer takes it away.
    static const QString AutoClose;

    // How long each wait lasts (tests shorten them).
    struct Timing {
        int settleMs = 100;    // the pad shows the last digit before the check starts
        int stepMs = 150;      // one of the forty steps of the wait for the personal download
        int greetingMs = 1000; // the greeting stays before the login applies
        int failureMs = 2500;  // why the login failed stays before the window closes
    };

    LoginPad(AppState &state, Feedback &feedback, JobQueue &jobs, QObject *parent = nullptr);

    // Which digits the pad takes: none before the window showed.
    enum class Row { None, Phone, Pin };

    bool viewPas_or_Tel = false; // false while the phone is typed, true for the PIN
    QString TelinputText;        // the ten phone digits, once all are typed
    QString PasswinputText;      // the five PIN digits, once all are typed
    qint64 tag = 0;
    QString tagString;
    QString LabelInfoVxod; // the prompt
    bool promptCentred = false;
    bool keysEnabled = true;

    Row row() const { return row_; }
    // The digit cells of the row, "-" for an empty one.
    const QStringList &cells() const { return cells_; }
    bool closed() const { return closed_; }
    void setTiming(const Timing &timing) { timing_ = timing; }

    void FormShow();
    // Every key of the pad: a digit, "<" or "X".
    void bCalc_Click(const QString &key);
    // "Выход": the stored login is erased, the window closes as failed.
    void ButtExitClick();

signals:
    void changed();
    // The window should close now; its tag says how it went.
    void closeRequested();
    // After a login by itself: the main window's close timer closes the window.
    void closeCountRequested();

private:
    void showRow(Row row);
    void ProcVxod();
    void waitStep();
    void postDownload();
    void checkDone();
    void fail(const QString &why);
    void SussesVxodPersona(const QString &name, std::function<void()> then);
    void close(qint64 result);
    void after(int ms, std::function<void()> then);
    QString personalFolder() const;

    AppState &state_;
    Feedback &feedback_;
    JobQueue &jobs_;
    Timing timing_;
    Row row_ = Row::None;
    QStringList cells_;
    bool pinPad_ = false;
    bool closed_ = false;
    int step_ = 0;
    QTimer timer_;
    std::function<void()> onTimer_;
};
