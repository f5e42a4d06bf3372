/*
 * Runs one FTP connection to the office server and turns its failures into a message for the agent
 * and a short failure text. open picks the endpoint: either the service server, or a probed server
 * with parsed security settings. It then connects through run, which blocks on a pool thread while
 * the screen stays alive. openBeside copies the first session's endpoint, and takeOver takes its
 * live connection. unreachable_ limits the connection message to one per session, loggedIn_
 * decides which message it is, and end, also called by the destructor, says goodbye.
 */
#include "office_session.h"

#include "app_state.h"
#include "control_names.h"
#include "exchange_log.h"
#include "failure_reason.h"
#include "feedback.h"
#include "ftp_security.h"
#include "progress.h"
#include "server_choice.h"
#include "service_server.h"

namespace {
// A connection that never logged in: the message lists what may be wrong, the status names this.
const QString noConnection = QStringLiteral("нет связи с сервером");
} // namespace

OfficeSession::OfficeSession(AppState &state, Feedback &feedback, Progress &progress,
                             const ExchangeLimits &limits, Status status)
    : state_(state), feedback_(feedback), progress_(progress), limits_(limits), statusTo_(status) {}

OfficeSession::~OfficeSession() {
    end();
}

bool OfficeSession::open() {
    FtpEndpoint endpoint;
    // The service server comes with its whole endpoint; only other addresses go through the
    // security settings and the probe.
    if (isServiceServerValue(state_.IPServerFTP)) {
        endpoint = serviceServer();
        address_ = endpoint.host;
    } else {
        // Settings that do not say plainly how to protect the exchange stop it before anything
        // is sent, clear or not.
        FtpSecurity security;
        QString wrong;
        if (!parseFtpSecurity(state_.ftpEncryption, state_.ftpServerKey, state_.CurrSelUrConfigName,
                              &security, &wrong)) {
            qCWarning(lcExchange).noquote() << wrong;
            unreachable_ = true;
            failure_ = wrong;
            if (statusTo_ != Status::Quiet)
                feedback_.showAlertOk(wrong, QStringLiteral("Ошибка настройки"));
            return false;
        }
        ServerEntry server;
        // Only the short reason is recorded here: there is no FtpSession yet whose error kind
        // showConnectMessage could read.
        if (!multiConnectFTP(state_, feedback_, limits_.probeMs, &server)) {
            unreachable_ = true;
            failure_ = noConnection;
            return false;
        }
        // The probe port only told that the host answers; FTP goes to the standard port.
        endpoint.host = server.host;
        endpoint.port = standardFtpPort();
        endpoint.user = state_.UserNameFTP;
        endpoint.password = state_.PasswordFTP;
        endpoint.tls = security.tls;
        endpoint.pinnedKey = security.pinnedKey;
        address_ = server.host;
    }
    // endpoint_ must be set before newConnection, which builds the session from it.
    endpoint_ = endpoint;
    ftp_ = newConnection();
    if (!run([](FtpSession &s) { return s.connect(); })) {
        // The message reads ftp_'s last error kind, so it has to come before the reset.
        showConnectMessage();
        ftp_.reset();
        return false;
    }
    // From here on a failure is reported by its cause rather than by the login checklist.
    loggedIn_ = true;
    status(QStringLiteral("соединение с сервером успешно"));
    return true;
}

std::unique_ptr<FtpSession> OfficeSession::newConnection() const {
    return std::make_unique<FtpSession>(endpoint_, limits_.ftp);
}

bool OfficeSession::openBeside(const OfficeSession &first, const std::atomic<bool> *giveUp) {
    endpoint_ = first.endpoint_;
    address_ = first.address_;
    ftp_ = newConnection();
    // The caller keeps *giveUp alive while connect runs, since the session holds the pointer until
    // it is cleared below.
    ftp_->setGiveUp(giveUp);
    const bool connected = run([](FtpSession &s) { return s.connect(); });
    if (!connected) {
        ftp_.reset();
        return false;
    }
    // Once connected, the session waits as long as any other.
    ftp_->setGiveUp(nullptr);
    loggedIn_ = true;
    status(QStringLiteral("соединение с сервером успешно"));
    return true;
}

// done must still hold its connection. After the move done.ftp_ is empty, so done's end and
// destructor leave the connection open for this session.
void OfficeSession::takeOver(OfficeSession &done) {
    endpoint_ = done.endpoint_;
    address_ = done.address_;
    ftp_ = std::move(done.ftp_);
    ftp_->returnToStartFolder();
    loggedIn_ = true;
    status(QStringLiteral("соединение с сервером успешно"));
}

bool OfficeSession::enterFolder(const QString &folder) {
    // An empty folder sends no request and only reports success.
    if (!folder.isEmpty() && !run([&folder](FtpSession &s) { return s.changeDir(folder); })) {
        // A lost connection gets the connection message instead, which sets failure_ itself.
        if (!connectionFailed()) {
            failure_ = QStringLiteral("нет папки на сервере: ") + folder;
            showFolderMessage(folder);
        }
        return false;
    }
    status(QStringLiteral("смена директории успешно"));
    return true;
}

void OfficeSession::showFolderMessage(const QString &folder) {
    if (statusTo_ == Status::Quiet)
        return;
    feedback_.showAlertOk(QStringLiteral("Ошибка при смене директории!\r\n\r\n") + folder,
                          QStringLiteral("Ошибка ChangeDir"));
}

bool OfficeSession::connectionFailed() {
    if (!connectionLost())
        return false;
    showConnectMessage();
    return true;
}

bool OfficeSession::connectionLost() const {
    // Any other kind, Transfer and TooLarge among them, fails that one call only.
    switch (ftp_->lastErrorKind()) {
    case FtpSession::Error::Connect:
    case FtpSession::Error::Login:
    case FtpSession::Error::Timeout:
    case FtpSession::Error::TooSlow:  // the next transfer would crawl the same way
    case FtpSession::Error::Security: // nothing may go over a connection that is not sealed
        return true;
    default:
        return false;
    }
}

void OfficeSession::showConnectMessage() {
    // A repeat call, or one after connectionToldElsewhere or a settings failure in open, says
    // nothing and keeps the first failure_.
    if (unreachable_)
        return;
    unreachable_ = true;
    const FtpSession::Error kind = ftp_->lastErrorKind();
    // Before the login the cause is one of several the message lists; a sealed connection's is known.
    const bool guessed =
        kind == FtpSession::Error::Login || (!loggedIn_ && kind != FtpSession::Error::Security);
    failure_ = guessed ? noConnection : failureReason(kind, ftp_->lastError());
    // failure_ is set even for a quiet session, so callers can still report it.
    if (statusTo_ == Status::Quiet)
        return;
    if (kind == FtpSession::Error::Security) {
        feedback_.showAlertOk((loggedIn_ ? QStringLiteral("Защищенное соединение с сервером прервано: ")
                                         : QStringLiteral("Защищенное соединение с сервером не установлено, "
                                                          "ничего не отправлено: ")) +
                                  failure_ + QStringLiteral("\r\n\r\n") + address_,
                              QStringLiteral("Ошибка шифрования"));
        return;
    }
    if (loggedIn_) {
        feedback_.showAlertOk(QStringLiteral("Обмен с сервером прерван: ") + failure_ +
                                  QStringLiteral("\r\n\r\n") + address_,
                              QStringLiteral("Ошибка связи"));
        return;
    }
    feedback_.showAlertOk(QStringLiteral("Ошибка при соединении с сервером:\r\n\r\n"
                                         "-отсутствует Internet соединение;\r\n"
                                         "-неправильный пароль;\r\n"
                                         "-неправильный логин;\r\n\r\n") +
                              address_,
                          QStringLiteral("Ошибка connect"));
}

void OfficeSession::end() {
    // Does nothing once the connection is gone, so a destructor after end or after takeOver sends
    // nothing.
    if (!ftp_)
        return;
    FtpSession &session = *ftp_;
    // The reference stays valid because ftp_ is reset only after runOffUiThread has returned.
    runOffUiThread([&session] { session.quit(); });
    ftp_.reset();
}

void OfficeSession::status(const QString &text) {
    if (statusTo_ == Status::Quiet)
        return;
    if (statusTo_ == Status::Indicator) {
        progress_.indikAllinfo(text);
        return;
    }
    state_.view.setText(ControlNames::LabelGlavnInfo, text);
    progress_.pSleepIndik();
}
