#pragma once
// One exchange with the office: choosing the server, connecting, changing folder and ending, with
// the message the agent gets at each failure. Every blocking call runs off the user-interface
// thread while the screen stays alive.
#include "ftp_session.h"
#include "off_thread.h"
#include "tcp_probe.h"

#include <memory>

struct AppState;
class Feedback;
class Progress;

struct ExchangeLimits {
    FtpTimeouts ftp; // connect 1000 ms, 30 s for any reply, 30 s below 100 bytes/s, 256 MB a file
    int probeMs = ProbeTimeoutMs;
};

class OfficeSession {
public:
    // Where the connection's status texts go: through indikAllinfo, or straight into the main
    // status line (the upload of all waiting files). Quiet shows neither status nor the connection
    // and folder messages, only the server choice's (the personal login tells its own outcome).
    enum class Status { Indicator, MainLine, Quiet };

    OfficeSession(AppState &state, Feedback &feedback, Progress &progress, const ExchangeLimits &limits,
                  Status status);
    ~OfficeSession();
    OfficeSession(const OfficeSession &) = delete;
    OfficeSession &operator=(const OfficeSession &) = delete;

    // Chooses the server and connects. False when the exchange ends here; the agent was told.
    [[nodiscard]] bool open();
    // A second connection to the server first is connected to, without choosing again, given up
    // once *giveUp turns true. False, and nothing told, when it did not come: the server may take
    // one connection at a time, or be slow to give another.
    [[nodiscard]] bool openBeside(const OfficeSession &first, const std::atomic<bool> *giveUp);
    // Goes on over the connection of a session of the same exchange that is done with it, from the
    // folder the login started in.
    void takeOver(OfficeSession &done);
    // Changes into folder (empty: the server's start folder) and reports it. False after the
    // folder message, or the connection message when the connection itself failed.
    [[nodiscard]] bool enterFolder(const QString &folder);
    void showFolderMessage(const QString &folder);

    // Runs call(ftp()) off the user-interface thread.
    template <typename Call> [[nodiscard]] bool run(Call call) {
        FtpSession &session = *ftp_;
        return callOffUiThread([&] { return call(session); });
    }
    // After a failed call: true when the connection itself failed (refused, broken, no answer in
    // time). The agent then gets the connection message, once, and the exchange must stop: the
    // one that lists what may be wrong with the login when it never succeeded, else the cause.
    [[nodiscard]] bool connectionFailed();
    // The same, without telling.
    bool connectionLost() const;
    // The agent was told of the connection by another session of the same exchange: this one's
    // failure tells nothing more.
    void connectionToldElsewhere() { unreachable_ = true; }
    // The server could not be reached, or the connection failed during the exchange.
    bool unreachable() const { return unreachable_; }
    // Why the exchange could not go on, in the agent's words (no connection, the settings, the
    // folder, what broke the connection); empty while it can.
    QString failure() const { return failure_; }

    FtpSession &ftp() { return *ftp_; }
    // Another connection to the server of this one, not yet connected.
    std::unique_ptr<FtpSession> newConnection() const;
    // Says goodbye and closes; errors are ignored.
    void end();

private:
    void status(const QString &text);
    void showConnectMessage();

    AppState &state_;
    Feedback &feedback_;
    Progress &progress_;
    ExchangeLimits limits_;
    Status statusTo_;
    std::unique_ptr<FtpSession> ftp_;
    FtpEndpoint endpoint_;
    QString address_;
    bool unreachable_ = false;
    QString failure_;
    // Logged in once: a later failure is not the login's.
    bool loggedIn_ = false;
};
