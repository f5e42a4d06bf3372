#include "ftp_session.h"

#include "atomic_write.h"
#include "server_text.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QThread>
#include <QUrl>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <curl/curl.h>
#include <deque>
#include <limits>
#include <mutex>
#include <poll.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int pollSliceMs = 50;
// The same while a flag may give the request up: its raiser waits for the request to end.
constexpr int giveUpSliceMs = 5;
// While the client has no socket to wait on (it is between two steps, e.g. about to open the passive
// data connection after the 227 reply), it only moves on when called again, and its own wait would
// last until its next timer, up to a second: call it again at once, then in short slices.
constexpr int idleSliceMs = 1;
// A sealed data connection shakes hands while the client waits on the control connection only:
// the handshake moves on only when the client is called, so it is called every millisecond, or
// each data connection waits out whole slices.
constexpr int sealedSliceMs = 1;
// How long the goodbye waits for the server's reply; errors at the end are ignored anyway.
constexpr int quitReplySeconds = 1;
// A folder listing is read into memory: even a folder of every agent's personal folder lists in
// well under this.
constexpr qint64 maxListingBytes = qint64(16) << 20;
constexpr long receiveBufferBytes = 256L * 1024;
// How often the transfer watchdog notes the bytes moved: a window of 30 s holds 300 notes.
constexpr qint64 sampleMs = 100;

// Whether the client is waiting on some socket right now.
bool waitsOnSocket(CURLM *multi) {
    fd_set read, write, error;
    FD_ZERO(&read);
    FD_ZERO(&write);
    FD_ZERO(&error);
    int highest = -1;
    return curl_multi_fdset(multi, &read, &write, &error, &highest) == CURLM_OK && highest >= 0;
}

// Waits for a connect under way on fd; 0 once connected, else the reason.
int awaitConnected(int fd, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    pollfd watch{fd, POLLOUT, 0};
    for (;;) {
        const qint64 left = limitMs - clock.elapsed();
        if (left <= 0)
            return ETIMEDOUT;
        const int ready = ::poll(&watch, 1, int(left));
        if (ready > 0)
            break;
        if (ready == 0)
            return ETIMEDOUT;
        if (errno != EINTR)
            return errno;
    }
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return errno;
    return error;
}

// A TCP connection to address, opened within limitMs; -1 with errno set when refused or unanswered.
int connectWithin(const curl_sockaddr &address, int limitMs) {
    const int fd =
        ::socket(address.family, address.socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.protocol);
    if (fd < 0)
        return -1;
    int error = 0;
    if (::connect(fd, &address.addr, address.addrlen) != 0) {
        error = errno;
        // Interrupted or not, the connect goes on by itself.
        if (error == EINPROGRESS || error == EINTR)
            error = awaitConnected(fd, limitMs);
    }
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Owns a curl_slist of raw FTP commands.
class CommandList {
public:
    CommandList() = default;
    CommandList(const CommandList &) = delete;
    CommandList &operator=(const CommandList &) = delete;
    ~CommandList() { curl_slist_free_all(list_); }
    void append(const QString &command) { list_ = curl_slist_append(list_, command.toUtf8().constData()); }
    curl_slist *get() const { return list_; }

private:
    curl_slist *list_ = nullptr;
};

QStringList splitPath(const QString &path) {
    QStringList segments;
    for (const QString &segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment != QLatin1String("."))
            segments << segment;
    }
    return segments;
}

QByteArray baseUrl(const FtpEndpoint &endpoint) {
    QString host = endpoint.host;
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return "ftp://" + host.toUtf8() + ':' + QByteArray::number(endpoint.port) + '/';
}

// The client changes folder one segment at a time ("CWD a", "CWD b"); a first segment "%2F"
// becomes "CWD /", which is how an absolute folder is reached.
QByteArray encodeSegments(const QStringList &segments) {
    QByteArrayList encoded;
    for (const QString &segment : segments)
        encoded << (segment == QLatin1String("/") ? QByteArray("%2F") : QUrl::toPercentEncoding(segment));
    return encoded.join('/');
}

QByteArray folderUrl(const FtpEndpoint &endpoint, const QStringList &dir) {
    QByteArray url = baseUrl(endpoint) + encodeSegments(dir);
    return dir.isEmpty() ? url : url + '/';
}

QByteArray fileUrl(const FtpEndpoint &endpoint, const QStringList &dir, const QString &name) {
    return baseUrl(endpoint) + encodeSegments(dir + splitPath(name));
}

} // namespace

// Named, not file-local: the session's requests hold them.
namespace FtpData {

// Where the data of a request goes, and how much of it may come: the size the server announces
// may be missing or false, so the bytes that actually arrive are counted.
struct Received {
    qint64 bytes = 0;
    qint64 maxBytes = -1; // no limit
    bool tooLarge = false;
    // False, and tooLarge set, once count more bytes would pass the limit.
    bool take(size_t count) {
        if (maxBytes >= 0 && qint64(count) > maxBytes - bytes) {
            tooLarge = true;
            return false;
        }
        bytes += qint64(count);
        return true;
    }
};

struct LocalFile {
    AtomicWriter *writer = nullptr;
    QFile *reader = nullptr;
    bool failed = false;
    Received received;
};

struct Buffer {
    QByteArray *data = nullptr;
    Received received;
};

} // namespace FtpData

namespace {

size_t discard(char *, size_t size, size_t count, void *) {
    return size * count;
}

size_t appendToBuffer(char *data, size_t size, size_t count, void *target) {
    auto *buffer = static_cast<FtpData::Buffer *>(target);
    const size_t bytes = size * count;
    if (!buffer->received.take(bytes))
        return 0;
    buffer->data->append(data, qsizetype(bytes));
    return bytes;
}

size_t writeToFile(char *data, size_t size, size_t count, void *target) {
    auto *local = static_cast<FtpData::LocalFile *>(target);
    const size_t bytes = size * count;
    if (!local->received.take(bytes))
        return 0;
    if (!local->writer->write(data, qint64(bytes))) {
        local->failed = true;
        return 0;
    }
    return bytes;
}

size_t readFromFile(char *data, size_t size, size_t count, void *source) {
    auto *local = static_cast<FtpData::LocalFile *>(source);
    const size_t room = size * count;
    const qint64 got = local->reader->read(data, qint64(room));
    if (got < 0) {
        local->failed = true;
        return CURL_READFUNC_ABORT;
    }
    return size_t(got);
}

const QString listingName = QStringLiteral("список файлов на сервере");

// Why a protected connection was not made, in the agent's words; the client's own words follow.
QString securityText(CURLcode code) {
    switch (code) {
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("сервер не поддерживает шифрование (TLS)");
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return QStringLiteral("ключ сервера не тот, что задан в настройке «Ключ сервера FTP»");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("сертификат сервера не доверенный, просрочен или выдан на другое имя");
    default:
        return QStringLiteral("защищенное соединение не установлено");
    }
}

// "421 Too many connections": the server is busy with this address, for now.
constexpr long busyReply = 421;
constexpr int busyRetries = 5;
constexpr int busyPauseMs = 200;

FtpData::Buffer listingBuffer(QByteArray *data) {
    FtpData::Buffer buffer;
    buffer.data = data;
    buffer.received.maxBytes = maxListingBytes;
    return buffer;
}

FtpSession::Error classify(CURLcode code, long reply) {
    // The server closes the connection it will not serve, whatever the client made of it.
    if (reply == busyReply)
        return FtpSession::Error::Connect;
    switch (code) {
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
        return FtpSession::Error::Security;
    case CURLE_LOGIN_DENIED:
        return FtpSession::Error::Login;
    case CURLE_OPERATION_TIMEDOUT:
        return FtpSession::Error::Timeout;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING:
        return FtpSession::Error::Connect;
    case CURLE_PARTIAL_FILE:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return FtpSession::Error::Transfer;
    default:
        break;
    }
    if (reply == 500 || reply == 502 || reply == 504)
        return FtpSession::Error::Unsupported;
    return reply >= 400 ? FtpSession::Error::Refused : FtpSession::Error::Transfer;
}

} // namespace

struct FtpSession::Curl {
    // The multi interface keeps the control connection between requests and lets us wait in
    // short slices: a plain curl_easy_perform may sleep up to a second before it notices that
    // a passive data connection is up, and that second is the whole connect time-out.
    CURLM *multi = nullptr;
    CURL *handle = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    QByteArray lastReply;
    bool sealed = false;
    int greetings = 0;
    int connectMs = 0;
    qint64 stallMs = 0;
    curl_off_t minBytesPerStall = 0;
    // Bytes moved so far, noted every sampleMs: the oldest note is the last one at least stallMs old.
    struct Sample {
        qint64 ms;
        curl_off_t bytes;
    };
    std::deque<Sample> samples;
    QElapsedTimer clock;
    bool stalled = false;

    Curl() = default;
    Curl(const Curl &) = delete;
    Curl &operator=(const Curl &) = delete;
    ~Curl() { close(); }

    // The handle with the settings every request shares.
    CURL *open(const FtpEndpoint &endpoint, const FtpTimeouts &timeouts) {
        if (handle)
            return handle;
        multi = curl_multi_init();
        handle = multi ? curl_easy_init() : nullptr;
        if (!handle) {
            close();
            return nullptr;
        }
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(handle, CURLOPT_USERNAME, endpoint.user.toUtf8().constData());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, endpoint.password.toUtf8().constData());
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, takeReply);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L);
        // The client's own connect time-out covers the greeting and the login too, which a slow link
        // stretches past a second: the TCP connect alone gets connectMs, in openSocket, and the
        // client's limit is that of any reply.
        connectMs = qMax(1, timeouts.connectMs);
        curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, openSocket);
        curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, this);
        curl_easy_setopt(handle, CURLOPT_SOCKOPTFUNCTION, arrivesConnected);
        const long responseSeconds = qMax(1, timeouts.responseSeconds);
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, responseSeconds * 1000);
        curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, responseSeconds);
        // A data connection that never delivers a byte trips the client's low-speed limit; one that
        // slows down or stops once bytes came is given up by watchProgress, which names it.
        const long stallSeconds = qMax(1, timeouts.stallSeconds);
        const long minBytesPerSecond = qMax(1, timeouts.minBytesPerSecond);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, minBytesPerSecond);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, stallSeconds);
        stallMs = qint64(stallSeconds) * 1000;
        minBytesPerStall = curl_off_t(minBytesPerSecond) * stallSeconds;
        // A large receive buffer: a 5 MB reference arrives in a few dozen writes, not hundreds.
        curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, receiveBufferBytes);
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, watchProgress);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
        // Plain PASV is what every office server and NAT router understands (IPv6 uses EPSV anyway).
        curl_easy_setopt(handle, CURLOPT_FTP_USE_EPSV, 0L);
        sealed = endpoint.tls;
        if (sealed)
            protect(endpoint);
        // KAVRIO_FTP_TRACE=1 shows the whole conversation on stderr.
        curl_easy_setopt(handle, CURLOPT_VERBOSE, long(qEnvironmentVariableIsSet("KAVRIO_FTP_TRACE")));
        return handle;
    }

    void protect(const FtpEndpoint &endpoint) {
        curl_easy_setopt(handle, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(handle, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
        // The data connections resume the control connection's TLS session, as servers that
        // guard against a stolen data connection require (vsftpd by default). Under TLS 1.3 the
        // session to resume comes in a ticket after the handshake, and a data connection opened
        // before it arrived is refused: TLS 1.2 hands it over in the handshake itself.
        curl_easy_setopt(handle, CURLOPT_SSL_SESSIONID_CACHE, 1L);
        curl_easy_setopt(handle, CURLOPT_SSLVERSION,
                         long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
        if (!endpoint.pinnedKey.isEmpty()) {
            // The office's own certificate: its key decides, not an authority that never signed it.
            curl_easy_setopt(handle, CURLOPT_PINNEDPUBLICKEY, endpoint.pinnedKey.toLatin1().constData());
            curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 0L);
            curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 0L);
            return;
        }
        // A device whose own store lacks the office's authority can be given one more bundle.
        const QByteArray bundle = qgetenv("KAVRIO_FTP_CA_BUNDLE");
        if (!bundle.isEmpty())
            curl_easy_setopt(handle, CURLOPT_CAINFO, bundle.constData());
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    }

    void close() {
        if (handle && multi) {
            // The multi handle says goodbye (QUIT) on a live connection when it is cleaned up, with
            // the reply time-out of the handle added last. The work is done by then, so a server
            // that never answers the QUIT must not hold the agent for a whole reply time-out.
            curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(quitReplySeconds));
            if (curl_multi_add_handle(multi, handle) == CURLM_OK)
                curl_multi_remove_handle(multi, handle);
        }
        if (handle)
            curl_easy_cleanup(handle);
        if (multi)
            curl_multi_cleanup(multi);
        handle = nullptr;
        multi = nullptr;
    }

    // Every TCP connection of the session, control and passive data alike, is opened here. A refusal
    // or no answer within connectMs gives the client no socket, which it reports as a failed
    // connect (after trying the host's other addresses, if any).
    static curl_socket_t openSocket(void *self, curlsocktype, curl_sockaddr *address) {
        const int fd = connectWithin(*address, static_cast<Curl *>(self)->connectMs);
        return fd < 0 ? CURL_SOCKET_BAD : fd;
    }

    // The sockets from openSocket are connected already: the client must not connect them again.
    static int arrivesConnected(void *, curl_socket_t, curlsocktype purpose) {
        return purpose == CURLSOCKTYPE_IPCXN ? CURL_SOCKOPT_ALREADY_CONNECTED : CURL_SOCKOPT_OK;
    }

    // Gives up on a transfer that moved fewer than minBytesPerStall bytes over the last stallMs,
    // however the bytes were spread: one byte every few seconds is no transfer either.
    static int watchProgress(void *self, curl_off_t downloadTotal, curl_off_t downloaded,
                             curl_off_t uploadTotal, curl_off_t uploaded) {
        auto *curl = static_cast<Curl *>(self);
        const curl_off_t moved = downloaded + uploaded;
        const bool complete = (downloadTotal > 0 && downloaded >= downloadTotal) ||
                              (uploadTotal > 0 && uploaded >= uploadTotal);
        // Before the first byte the low-speed limit watches; once all is there, the final reply is
        // awaited under the reply time-out.
        if (moved == 0 || complete) {
            curl->samples.clear();
            return 0;
        }
        const qint64 now = curl->clock.elapsed();
        if (curl->samples.empty() || now - curl->samples.back().ms >= sampleMs)
            curl->samples.push_back({now, moved});
        while (curl->samples.size() > 1 && now - curl->samples[1].ms >= curl->stallMs)
            curl->samples.pop_front();
        const Sample &start = curl->samples.front();
        curl->stalled = now - start.ms >= curl->stallMs && moved - start.bytes < curl->minBytesPerStall;
        return curl->stalled ? 1 : 0;
    }

    CURLcode perform(const std::atomic<bool> *giveUp) {
        samples.clear();
        stalled = false;
        clock.start();
        const auto givenUp = [giveUp] { return giveUp && giveUp->load(); };
        if (givenUp())
            return CURLE_ABORTED_BY_CALLBACK;
        if (curl_multi_add_handle(multi, handle) != CURLM_OK)
            return CURLE_FAILED_INIT;
        int running = 1;
        int idleRounds = 0;
        CURLMcode state = curl_multi_perform(multi, &running);
        bool abandoned = false;
        while (running && state == CURLM_OK) {
            if (givenUp()) {
                abandoned = true;
                break;
            }
            if (waitsOnSocket(multi)) {
                idleRounds = 0;
                state = curl_multi_poll(multi, nullptr, 0,
                                        giveUp   ? giveUpSliceMs
                                        : sealed ? sealedSliceMs
                                                 : pollSliceMs,
                                        nullptr);
            } else if (idleRounds++ > 0) {
                // Still nothing to wait on after one more step: a timer of its own, so do not spin.
                state = curl_multi_poll(multi, nullptr, 0, idleSliceMs, nullptr);
            }
            if (state == CURLM_OK)
                state = curl_multi_perform(multi, &running);
        }
        CURLcode code = abandoned           ? CURLE_ABORTED_BY_CALLBACK
                        : state == CURLM_OK ? CURLE_OK
                                            : CURLE_RECV_ERROR;
        int left = 0;
        while (CURLMsg *message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == handle)
                code = message->data.result;
        }
        curl_multi_remove_handle(multi, handle);
        return code;
    }

    // Every reply line of the control connection passes here.
    static size_t takeReply(char *data, size_t size, size_t count, void *self) {
        auto *curl = static_cast<Curl *>(self);
        const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
        if (line.size() >= 4 && std::isdigit(uchar(line[0])) && line[3] == ' ') {
            curl->lastReply = line;
            if (line.startsWith("220 ")) // one greeting per control connection
                ++curl->greetings;
        }
        return size * count;
    }
};

// What one request needs; the handle keeps the control connection between requests.
struct FtpSession::Request {
    QByteArray url;
    bool noBody = false;
    QByteArray customCommand;
    bool namesOnly = false;
    bool fileTime = false;
    curl_slist *after = nullptr; // commands sent in the target folder once the transfer is done
    FtpData::Buffer *buffer = nullptr;
    FtpData::LocalFile *local = nullptr;
    qint64 uploadSize = -1;
    QString name; // the file, as messages name it
};

FtpSession::FtpSession(FtpEndpoint endpoint, FtpTimeouts timeouts)
    : curl_(std::make_unique<Curl>()), endpoint_(std::move(endpoint)), timeouts_(timeouts) {
    initCurlOnce();
}

FtpSession::~FtpSession() = default;

QString FtpSession::temporaryUploadName(const QString &remoteName) {
    return QLatin1Char('.') + remoteName + QLatin1String(".part");
}

int FtpSession::connectionsOpened() const {
    return curl_->greetings;
}

QString FtpSession::currentDir() const {
    if (!dir_.isEmpty() && dir_.first() == QLatin1String("/"))
        return QLatin1Char('/') + dir_.mid(1).join(QLatin1Char('/'));
    return dir_.join(QLatin1Char('/'));
}

bool FtpSession::fail(Error kind, const QString &message) {
    lastErrorKind_ = kind;
    lastError_ = message;
    return false;
}

bool FtpSession::run(const Request &request) {
    CURL *handle = curl_->open(endpoint_, timeouts_);
    if (!handle)
        return fail(Error::Connect, QStringLiteral("FTP client could not start"));
    curl_->errorText[0] = '\0';
    curl_->lastReply.clear();
    // Every per-request option is set each time, back to its default when unused.
    curl_easy_setopt(handle, CURLOPT_URL, request.url.constData());
    curl_easy_setopt(handle, CURLOPT_NOBODY, long(request.noBody));
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST,
                     request.customCommand.isEmpty() ? nullptr : request.customCommand.constData());
    curl_easy_setopt(handle, CURLOPT_DIRLISTONLY, long(request.namesOnly));
    curl_easy_setopt(handle, CURLOPT_FILETIME, long(request.fileTime));
    curl_easy_setopt(handle, CURLOPT_POSTQUOTE, request.after);
    if (request.buffer) {
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendToBuffer);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, request.buffer);
    } else if (request.local && request.local->writer) {
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeToFile);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, request.local);
    } else {
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, nullptr);
    }
    const bool upload = request.uploadSize >= 0;
    curl_easy_setopt(handle, CURLOPT_UPLOAD, long(upload));
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, upload ? readFromFile : nullptr);
    curl_easy_setopt(handle, CURLOPT_READDATA, upload ? request.local : nullptr);
    curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload ? request.uploadSize : -1));
    // A size the server announces beyond the limit ends the download before it starts.
    const FtpData::Received *received = request.buffer  ? &request.buffer->received
                                        : request.local ? &request.local->received
                                                        : nullptr;
    const qint64 maxBytes = upload || !received ? -1 : received->maxBytes;
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes > 0 ? maxBytes : 0));

    const CURLcode code = curl_->perform(giveUp_);
    if (code == CURLE_OK) {
        lastErrorKind_ = Error::None;
        lastError_.clear();
        return true;
    }
    long reply = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &reply);
    lastReplyCode_ = reply;
    QString text = QString::fromUtf8(curl_->errorText[0] ? curl_->errorText : curl_easy_strerror(code));
    if (!curl_->lastReply.isEmpty())
        text += QStringLiteral(" (server: %1)").arg(decodeServerText(curl_->lastReply));
    if (request.local && request.local->failed)
        return fail(Error::Local, text);
    if (code == CURLE_ABORTED_BY_CALLBACK && giveUp_ && giveUp_->load())
        return fail(Error::GivenUp, QStringLiteral("the request was given up"));
    if (received && (received->tooLarge || code == CURLE_FILESIZE_EXCEEDED))
        return fail(Error::TooLarge, QStringLiteral("%1 больше допустимого (%2)")
                                         .arg(request.name, sizeText(quint64(received->maxBytes))));
    // The client's own low-speed limit says so in these words (before the first byte).
    if (curl_->stalled || (code == CURLE_OPERATION_TIMEDOUT && std::strstr(curl_->errorText, "too slow")))
        return fail(Error::TooSlow, QStringLiteral("%1: передача медленнее %2 байт/с в течение %3 с")
                                        .arg(request.name)
                                        .arg(qMax(1, timeouts_.minBytesPerSecond))
                                        .arg(qMax(1, timeouts_.stallSeconds)));
    const Error kind = classify(code, reply);
    if (kind == Error::Security)
        return fail(kind, securityText(code) + QStringLiteral(" (") + text + QLatin1Char(')'));
    return fail(kind, text);
}

bool FtpSession::connect() {
    if (!endpoint_.refused.isEmpty())
        return fail(Error::Security, endpoint_.refused);
    Request request;
    request.url = baseUrl(endpoint_);
    request.noBody = true;
    QElapsedTimer clock;
    clock.start();
    bool connected = run(request);
    // An office that allows an address few connections may still count one just closed (the
    // reachability probe's, the last exchange's) and greet with 421 for a moment: it is asked
    // again a few times before the connection counts as failed.
    for (int attempt = 0; !connected && lastReplyCode_ == busyReply && attempt < busyRetries; ++attempt) {
        for (int waited = 0; waited < busyPauseMs && !(giveUp_ && giveUp_->load()); waited += 20)
            QThread::msleep(20);
        if (giveUp_ && giveUp_->load())
            break;
        clock.restart();
        connected = run(request);
    }
    loginUs_ = clock.nsecsElapsed() / 1000;
    return connected;
}

bool FtpSession::changeDir(const QString &dir) {
    const QStringList segments = splitPath(dir);
    if (segments.isEmpty() && !dir.startsWith(QLatin1Char('/')))
        return true;
    const QStringList target =
        dir.startsWith(QLatin1Char('/')) ? QStringList(QStringLiteral("/")) + segments : dir_ + segments;
    Request request;
    request.url = folderUrl(endpoint_, target);
    request.noBody = true;
    if (!run(request)) {
        lastError_ = QStringLiteral("folder change failed: %1 (%2)").arg(dir, lastError_);
        return false;
    }
    dir_ = target;
    return true;
}

bool FtpSession::listMachine(QStringList *lines, bool *unsupported) {
    if (unsupported)
        *unsupported = false;
    QByteArray data;
    FtpData::Buffer buffer = listingBuffer(&data);
    Request request;
    request.url = folderUrl(endpoint_, dir_);
    request.customCommand = "MLSD";
    request.buffer = &buffer;
    request.name = listingName;
    if (!run(request)) {
        if (unsupported)
            *unsupported = lastErrorKind_ == Error::Unsupported;
        return false;
    }
    *lines = serverLines(data);
    return true;
}

bool FtpSession::listNames(QStringList *names) {
    QByteArray data;
    FtpData::Buffer buffer = listingBuffer(&data);
    Request request;
    request.url = folderUrl(endpoint_, dir_);
    request.namesOnly = true;
    request.buffer = &buffer;
    request.name = listingName;
    if (!run(request))
        return false;
    *names = serverLines(data);
    return true;
}

bool FtpSession::listDetailed(QStringList *lines) {
    QByteArray data;
    FtpData::Buffer buffer = listingBuffer(&data);
    Request request;
    request.url = folderUrl(endpoint_, dir_);
    request.buffer = &buffer;
    request.name = listingName;
    if (!run(request))
        return false;
    *lines = serverLines(data);
    return true;
}

bool FtpSession::modifyTime(const QString &name, QString *yyyymmddhhmmss) {
    Request request;
    request.url = fileUrl(endpoint_, dir_, name);
    request.noBody = true;
    request.fileTime = true;
    if (!run(request))
        return false;
    curl_off_t seconds = -1;
    curl_easy_getinfo(curl_->handle, CURLINFO_FILETIME_T, &seconds);
    if (seconds < 0)
        return fail(Error::Unsupported, QStringLiteral("the server gave no modification time for ") + name);
    *yyyymmddhhmmss = modifyTimeText(qint64(seconds));
    return true;
}

bool FtpSession::download(const QString &remoteName, const QString &localPath, Durability durability) {
    // The copy grows beside the file it replaces, so the disk must hold it whole. A volume that
    // cannot tell its free space is left to fail the writes themselves.
    quint64 maxBytes = timeouts_.maxFileBytes;
    const QStorageInfo volume(QFileInfo(localPath).absolutePath());
    const qint64 available = volume.isValid() && volume.isReady() ? volume.bytesAvailable() : -1;
    const bool diskBound = available >= 0 && quint64(available) < maxBytes;
    if (diskBound)
        maxBytes = quint64(available);
    AtomicWriter writer(localPath, WriteMode::Replace, durability);
    if (!writer.open())
        return fail(Error::Local, writer.errorString());
    FtpData::LocalFile local;
    local.writer = &writer;
    local.received.maxBytes = qint64(qMin(maxBytes, quint64(std::numeric_limits<qint64>::max())));
    Request request;
    request.url = fileUrl(endpoint_, dir_, remoteName);
    request.local = &local;
    request.name = remoteName;
    if (!run(request)) {
        writer.cancel();
        if (lastErrorKind_ == Error::TooLarge && diskBound)
            lastError_ = QStringLiteral("%1: не хватает места на диске, свободно %2")
                             .arg(remoteName, sizeText(maxBytes));
        return false;
    }
    if (!writer.commit())
        return fail(Error::Local, writer.errorString());
    return true;
}

bool FtpSession::upload(const QString &localPath, const QString &remoteName) {
    temporaryLeft_.clear();
    partialLeft_.clear();
    QStringList folder = splitPath(remoteName);
    if (folder.isEmpty())
        return fail(Error::Refused, QStringLiteral("no remote name for ") + localPath);
    const QString name = folder.takeLast();
    folder = dir_ + folder;

    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(Error::Local, file.errorString());
    if (renameRefused_)
        return storeUnderFinalName(file, folder, name);

    const QString temporary = temporaryUploadName(name);
    if (!store(file, folder, temporary)) {
        // A broken connection or a local fault fails the upload; a server that will not take
        // the temporary name gets the file under its final name, as it always had.
        if (!refusedByServer())
            return false;
        return file.seek(0) ? storeUnderFinalName(file, folder, name)
                            : fail(Error::Local, file.errorString());
    }
    if (renameIn(folder, temporary, name))
        return true;
    if (!refusedByServer())
        return false; // the hidden temporary stays; the document goes again next time
    // An upload-only folder: every further file of this exchange goes under its final name at
    // once, so it crosses the line once.
    renameRefused_ = true;
    if (!file.seek(0))
        return fail(Error::Local, file.errorString());
    if (!storeUnderFinalName(file, folder, name))
        return false;
    if (!removeIn(folder, temporary)) {
        // The document itself arrived; the caller tells the agent what stayed behind.
        temporaryLeft_ = temporary;
        lastErrorKind_ = Error::None;
        lastError_.clear();
    }
    return true;
}

bool FtpSession::store(QFile &file, const QStringList &folder, const QString &name) {
    FtpData::LocalFile local;
    local.reader = &file;
    Request request;
    request.url = fileUrl(endpoint_, folder, name);
    request.local = &local;
    request.uploadSize = file.size();
    request.name = name;
    return run(request);
}

bool FtpSession::storeUnderFinalName(QFile &file, const QStringList &folder, const QString &name) {
    if (store(file, folder, name))
        return true;
    // Nothing was stored when the server said no; a transfer that broke may have left half the
    // document under the name the office takes documents by.
    if (refusedByServer() || lastErrorKind_ == Error::Local)
        return false;
    const Error kind = lastErrorKind_;
    const QString error = lastError_;
    if (!removeIn(folder, name))
        partialLeft_ = name;
    // The upload failed for the transfer's reason, not the clearing's.
    lastErrorKind_ = kind;
    lastError_ = error;
    return false;
}

bool FtpSession::renameIn(const QStringList &folder, const QString &from, const QString &to) {
    CommandList commands;
    commands.append(QStringLiteral("RNFR ") + from);
    commands.append(QStringLiteral("RNTO ") + to);
    Request request;
    request.url = folderUrl(endpoint_, folder);
    request.noBody = true;
    request.after = commands.get();
    return run(request);
}

bool FtpSession::removeIn(const QStringList &folder, const QString &name) {
    CommandList command;
    command.append(QStringLiteral("DELE ") + name);
    Request request;
    request.url = folderUrl(endpoint_, folder);
    request.noBody = true;
    request.after = command.get();
    return run(request);
}

bool FtpSession::refusedByServer() const {
    return lastErrorKind_ == Error::Refused || lastErrorKind_ == Error::Unsupported;
}

bool FtpSession::remove(const QString &remoteName) {
    QStringList folder = splitPath(remoteName);
    if (folder.isEmpty())
        return fail(Error::Refused, QStringLiteral("no remote name to delete"));
    const QString name = folder.takeLast();
    return removeIn(dir_ + folder, name);
}

void FtpSession::quit() {
    curl_->close();
}
