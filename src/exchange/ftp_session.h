#pragma once
// One FTP conversation with the office: a single control connection reused for every command,
// passive binary transfers, and time-outs so that no server can hold the agent for ever.
// Blocking; run it off the user-interface thread (off_thread.h).
#include "atomic_write.h"
#include "office_file_size.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <utility>

class QFile;

struct FtpEndpoint {
    FtpEndpoint() = default;
    // A clear connection; protection is set on the fields below.
    FtpEndpoint(QString host, int port, QString user, QString password)
        : host(std::move(host)), port(port), user(std::move(user)), password(std::move(password)) {}

    QString host;
    int port = 21;
    QString user;
    QString password;
    // Explicit TLS: AUTH TLS before the login, PBSZ/PROT P for every data connection; nothing goes
    // in clear when the server will not.
    bool tls = false;
    // With tls, "sha256//<base64>": the server's public key must be this one (an office's own
    // certificate). Empty: the certificate must verify against the trusted ones and the host name.
    QString pinnedKey;
    // Why this connection must not be made (its protection is wrongly set); empty when it may.
    QString refused;
};

struct FtpTimeouts {
    // Opening one TCP connection (control or passive data, for each address tried): a host that
    // does not answer within this is taken for unreachable.
    int connectMs = 1000;
    // Longest wait for any one server reply, and for the greeting and the login together (whole
    // seconds: the FTP client counts in seconds). A slow link or a server slow to greet is no
    // dead one.
    int responseSeconds = 30;
    // A transfer that moves fewer than minBytesPerSecond on average over this long is given up: a
    // server that trickles a byte every few seconds holds the agent as long as a dead one. The
    // slowest mobile link an agent works on moves some kilobytes a second.
    int stallSeconds = 30;
    int minBytesPerSecond = 100;
    // The largest file a download takes, and never more than the free space of the target's disk:
    // a server that streams without end must not fill it.
    quint64 maxFileBytes = MaxOfficeFileBytes;
};

class FtpSession {
public:
    enum class Error {
        None,
        Connect,     // no connection, no greeting, or the connection broke
        Login,       // user or password refused
        Timeout,     // a reply did not come in time
        TooSlow,     // a transfer moved too little for too long
        TooLarge,    // a file larger than allowed, or than the disk has room for
        Refused,     // the server said no: missing folder or file, no permission
        Unsupported, // the server does not know the command
        Transfer,    // the data transfer broke off
        Local,       // a local file could not be read or written
        GivenUp,     // the caller's flag ended the request (setGiveUp)
        Security,    // no TLS on the server, a key or certificate that does not check out
    };

    explicit FtpSession(FtpEndpoint endpoint, FtpTimeouts timeouts = {});
    ~FtpSession();
    FtpSession(const FtpSession &) = delete;
    FtpSession &operator=(const FtpSession &) = delete;

    // Connects and logs in; later commands reuse this connection (and reconnect once it broke).
    [[nodiscard]] bool connect();
    // Relative to the current folder, or absolute with a leading "/"; the folder must exist.
    // On failure the current folder stays as it was.
    [[nodiscard]] bool changeDir(const QString &dir);
    QString currentDir() const;
    // Back to the folder the login started in (the client changes there before the next command).
    void returnToStartFolder() { dir_.clear(); }
    // Machine-readable listing (MLSD) of the current folder, one line per entry.
    // *unsupported is set when the server does not offer it; then use listNames and modifyTime.
    [[nodiscard]] bool listMachine(QStringList *lines, bool *unsupported = nullptr);
    // Names in the current folder (NLST).
    [[nodiscard]] bool listNames(QStringList *names);
    // Server's own listing lines (LIST), in whatever format it uses.
    [[nodiscard]] bool listDetailed(QStringList *lines);
    // Modification time of a file (MDTM) as "YYYYMMDDHHMMSS" in UTC, the form of the MLSD "modify" fact.
    [[nodiscard]] bool modifyTime(const QString &name, QString *yyyymmddhhmmss);
    // Fetches a file (a name, or a path below the current folder) to localPath. The target is
    // replaced only by a complete copy; a broken transfer leaves the previous file untouched, and so
    // does one larger than maxFileBytes or the free space of the disk (TooLarge).
    [[nodiscard]] bool download(const QString &remoteName, const QString &localPath,
                                Durability durability = Durability::Durable);
    // Puts a file under remoteName in the current folder, overwriting. The data goes to a hidden
    // temporary name first and is renamed when complete, so the office never takes half a file.
    // Once the server refuses a rename, this session sends the rest under their final names
    // directly. True only once the final name is confirmed.
    [[nodiscard]] bool upload(const QString &localPath, const QString &remoteName);
    // The temporary file the last upload had to leave on the server (it refused the rename and
    // the deletion); empty when none.
    QString temporaryLeft() const { return temporaryLeft_; }
    // The document the last upload left half-stored under its final name: the transfer broke
    // where renames are refused, and the half could not be deleted. Empty when none.
    QString partialLeft() const { return partialLeft_; }
    // Whether the server refused a rename to this session; another session to it learns it here,
    // so that it does not leave a temporary file of its own.
    bool renamesRefused() const { return renameRefused_; }
    void learnRenamesRefused() { renameRefused_ = true; }
    [[nodiscard]] bool remove(const QString &remoteName);
    // Says goodbye and closes the connection, waiting about a second at most for the reply;
    // errors are ignored.
    void quit();

    // Why the last call failed; for TooSlow and TooLarge in the agent's language, naming the file.
    QString lastError() const { return lastError_; }
    Error lastErrorKind() const { return lastErrorKind_; }

    // While set, a request under way ends (GivenUp) within a poll slice of *flag turning true, and
    // none starts once it is: for a connection that is only worth having soon. The flag must
    // outlive the requests; nullptr (the default) waits as long as the time-outs allow.
    void setGiveUp(const std::atomic<bool> *flag) { giveUp_ = flag; }

    // How long the last connect() took, greeting and login, in microseconds.
    qint64 loginMicroseconds() const { return loginUs_; }

    // Control connections opened so far: one for a healthy session.
    int connectionsOpened() const;

    // The remote name an upload uses while the data is on its way: a dot name, which listings
    // skip, so the office's importer does not take it.
    static QString temporaryUploadName(const QString &remoteName);

private:
    struct Curl;
    struct Request;
    [[nodiscard]] bool run(const Request &request);
    bool fail(Error kind, const QString &message);
    [[nodiscard]] bool store(QFile &file, const QStringList &folder, const QString &name);
    [[nodiscard]] bool storeUnderFinalName(QFile &file, const QStringList &folder, const QString &name);
    [[nodiscard]] bool renameIn(const QStringList &folder, const QString &from, const QString &to);
    [[nodiscard]] bool removeIn(const QStringList &folder, const QString &name);
    bool refusedByServer() const;
    std::unique_ptr<Curl> curl_;
    FtpEndpoint endpoint_;
    FtpTimeouts timeouts_;
    QStringList dir_; // segments of the current folder; a leading "/" segment means absolute
    QString lastError_;
    Error lastErrorKind_ = Error::None;
    bool renameRefused_ = false;
    QString temporaryLeft_;
    QString partialLeft_;
    long lastReplyCode_ = 0; // the server's reply to the last failed request
    const std::atomic<bool> *giveUp_ = nullptr;
    qint64 loginUs_ = 0;
};
