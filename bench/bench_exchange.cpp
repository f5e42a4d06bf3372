// "Обновить" against the local FTP server: 50 waiting documents go up and a 5 MB spr.zip (the large
// reference set, deflated) comes down and is unpacked; the reference reload is left out. In the same
// iterations curl's command-line tool moves the same files, one connection each way; x_curl is the
// synchronisation's time over curl's, x_curl_best over curl's best run, and x_curl_best_transfers
// the same without the unpacking of the archive (unpack_ms), which curl does not do.
// KAVRIO_BENCH_FTP="PORT USER PASSWORD ROOT" runs it against a server of one's own on 127.0.0.1
// that serves the folder ROOT to USER (the benchmark lays out and empties upload/, download/ and
// stored/ in it).
#include "bench_data.h"
#include "exchange_screen.h"
#include "paths.h"
#include "script_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <limits>
#include <optional>
#include <unistd.h>

namespace {

constexpr int documentCount = 50;

// The local test server, or the one KAVRIO_BENCH_FTP names.
struct Server {
    int port = 0;
    QString user = QStringLiteral("agent");
    QString password = QStringLiteral("secret");
    QString root;
};

std::optional<Server> serverOfOnesOwn() {
    const QStringList fields =
        qEnvironmentVariable("KAVRIO_BENCH_FTP").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() != 4)
        return std::nullopt;
    return Server{fields.at(0).toInt(), fields.at(1), fields.at(2), fields.at(3)};
}

QByteArray documentText(int n) {
    QByteArray text = "@4711;авто|TimeStart=20.12.2021 14:28:51|\r\n";
    for (int line = 0; line < 40; ++line)
        text += "АБВ" + QByteArray::number(n * 100 + line) + ";150,5;3;\r\n";
    return text;
}

QStringList writeDocuments(const QString &folder) {
    QStringList names;
    for (int n = 0; n < documentCount; ++n) {
        const QString name = QStringLiteral("12201%1.001").arg(n, 5, 10, QLatin1Char('0'));
        QFile file(joinPath(folder, name));
        if (file.open(QIODevice::WriteOnly))
            file.write(documentText(n));
        names << name;
    }
    return names;
}

void emptyFolder(const QString &folder) {
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        QFile::remove(joinPath(folder, name));
}

struct Office : ExchangeScreen<QuietFeedback> {
    QTemporaryDir dir;
    ScriptServer local;
    Server server{0, QStringLiteral("agent"), QStringLiteral("secret"),
                  joinPath(dir.path(), QStringLiteral("office"))};
    const std::optional<Server> own = serverOfOnesOwn();
    QString root = own ? own->root : server.root;
    QString work = joinPath(dir.path(), QStringLiteral("work"));
    QString curlWork = joinPath(dir.path(), QStringLiteral("curl"));
    // Options of the local server ("--delay-ms", "--log" ...).
    QStringList serverOptions;
    // Non-empty: Debian's vsftpd instead (root only), with this certificate ("none", "self"); a
    // certificate seals the exchange with its key pinned.
    QString vsftpdTls;

    bool start() {
        for (const QString &folder : {joinPath(root, QStringLiteral("upload")),
                                      joinPath(root, QStringLiteral("download")), work, curlWork})
            QDir().mkpath(folder);
        const QString download = joinPath(root, QStringLiteral("download"));
        const QString source = benchDataFolder(false);
        // Both archives as the office packs them, holding the same files: the stored one leaves
        // nothing to inflate, so the two runs differ by the inflating alone.
        const QString stored = joinPath(root, QStringLiteral("stored"));
        QDir().mkpath(stored);
        const QString pack = QStringLiteral(
            "import sys, zipfile, os\n"
            "def pack(folder, method, names):\n"
            "    with zipfile.ZipFile(os.path.join(folder, 'spr.zip'), 'w', method) as z:\n"
            "        for n in names:\n"
            "            z.write(os.path.join(sys.argv[1], n), n)\n"
            "pack(sys.argv[2], zipfile.ZIP_DEFLATED, ('spr_kl.txt', 'spr_tov.txt', 'spr_nast.txt'))\n"
            "pack(sys.argv[3], zipfile.ZIP_STORED, ('spr_kl.txt', 'spr_tov.txt', 'spr_nast.txt'))\n");
        if (!runToSuccess(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral("-c"), pack, source, download, stored}))
            return false;
        // A goods file beside the archive: the listing takes the references' time from it.
        for (const QString &folder : {download, stored}) {
            if (!QFile::copy(joinPath(source, QStringLiteral("spr_nast.txt")),
                             joinPath(folder, QStringLiteral("spr_tov.txt"))))
                return false;
        }
        if (own) {
            server = *own;
        } else if (!vsftpdTls.isEmpty()) {
            // vsftpd's account reaches the office's folder through this one.
            QFile::setPermissions(dir.path(),
                                  QFile::permissions(dir.path()) | QFile::ReadOther | QFile::ExeOther);
            const QString workdir = joinPath(dir.path(), QStringLiteral("vsftpd"));
            server.user = QStringLiteral("kavrioftp");
            server.password = QStringLiteral("Kavrio-ftps-1");
            if (!local.startVsftpd(
                    root, server.password,
                    {QStringLiteral("--tls"), vsftpdTls, QStringLiteral("--workdir"), workdir}))
                return false;
            server.port = local.port();
            if (vsftpdTls != QLatin1String("none")) {
                QFile pin(joinPath(workdir, QStringLiteral("pin.txt")));
                if (!pin.open(QIODevice::ReadOnly))
                    return false;
                state.ftpEncryption = QStringLiteral("TLS");
                state.ftpServerKey = QString::fromLatin1(pin.readAll());
            }
        } else {
            if (!local.startFtp(root, server.user, server.password, serverOptions))
                return false;
            server.port = local.port();
        }
        state.PathSaveNowZ = withTrailingSeparator(work);
        state.pReservMail = QStringLiteral("reservMail") + pathSeparator() + QStringLiteral("2021");
        state.KodFileEx = QStringLiteral("001");
        // The connection takes the standard port; the office of the benchmark listens elsewhere.
        qputenv("KAVRIO_FTP_PORT", QByteArray::number(server.port));
        state.IPServerFTP = QStringLiteral("127.0.0.1:%1").arg(server.port);
        state.UserNameFTP = server.user;
        state.PasswordFTP = server.password;
        state.FolderUploadFTP = QStringLiteral("upload");
        state.FolderDownLoadFTP = QStringLiteral("download");
        state.ZIPyes = true;
        return true;
    }

    QString url(const QString &path) const {
        return QStringLiteral("ftp://127.0.0.1:%1/%2").arg(server.port).arg(path);
    }

    // The same transfers with curl: every document over one connection, then the archive.
    bool curlTransfers(const QStringList &names, const QString &downloadFolder) {
        const QStringList common{QStringLiteral("--silent"), QStringLiteral("--show-error"),
                                 QStringLiteral("--disable-epsv"), QStringLiteral("--user"),
                                 server.user + ':' + server.password};
        const QString files = joinPath(curlWork, QStringLiteral("{") + names.join(',') + QStringLiteral("}"));
        return runToSuccess(QStringLiteral("curl"), common + QStringList{QStringLiteral("-T"), files,
                                                                         url(QStringLiteral("upload/"))}) &&
               runToSuccess(QStringLiteral("curl"),
                            common + QStringList{QStringLiteral("-o"),
                                                 joinPath(curlWork, QStringLiteral("spr.zip")),
                                                 url(downloadFolder + QStringLiteral("/spr.zip"))});
    }
};

// One synchronisation of fresh documents into an emptied upload folder: its time, or nothing when
// it did not complete (the references not all in, a document not sent, a message shown).
std::optional<qint64> timedSynchronisation(Office &office) {
    const QString upload = joinPath(office.root, QStringLiteral("upload"));
    emptyFolder(upload);
    writeDocuments(office.work);
    QElapsedTimer clock;
    clock.start();
    office.exchange.SinchrALL();
    const qint64 took = clock.nsecsElapsed();
    if (office.state.ButtonSinchrTag != 1 || QDir(upload).entryList(QDir::Files).size() != documentCount ||
        !office.feedback.alerts.isEmpty())
        return std::nullopt;
    return took;
}

void BM_SynchroniseAgainstCurl(benchmark::State &state) {
    Office office;
    if (!office.start()) {
        state.SkipWithError("the local FTP server or the reference archive could not be set up");
        return;
    }
    const QString upload = joinPath(office.root, QStringLiteral("upload"));
    // 0: the large references deflated into 4.9 MB; 1: the same stored as they are.
    const bool stored = state.range(0) == 1;
    office.state.FolderDownLoadFTP = stored ? QStringLiteral("stored") : QStringLiteral("download");
    qint64 oursNs = 0;
    qint64 curlNs = 0;
    qint64 curlBestNs = std::numeric_limits<qint64>::max();
    for (auto _ : state) {
        const std::optional<qint64> took = timedSynchronisation(office);
        if (!took) {
            state.SkipWithError("the synchronisation did not complete");
            return;
        }
        const qint64 ours = *took;
        const QStringList names = QDir(upload).entryList(QDir::Files, QDir::Name);

        emptyFolder(upload);
        writeDocuments(office.curlWork);
        QElapsedTimer clock;
        clock.start();
        if (!office.curlTransfers(names, office.state.FolderDownLoadFTP)) {
            state.SkipWithError("curl failed");
            return;
        }
        const qint64 curl = clock.nsecsElapsed();

        state.SetIterationTime(double(ours) / 1e9);
        oursNs += ours;
        curlNs += curl;
        curlBestNs = qMin(curlBestNs, curl);
    }
    const double iterations = double(state.iterations());
    state.counters["curl_ms"] = benchmark::Counter(double(curlNs) / 1e6 / iterations);
    state.counters["x_curl"] = benchmark::Counter(double(oursNs) / double(curlNs));
    // curl's own client library sometimes idles up to a second between two steps (the wait the
    // session's short idle slices avoid); against curl's best run that stall does not count.
    state.counters["curl_best_ms"] = benchmark::Counter(double(curlBestNs) / 1e6);
    state.counters["x_curl_best"] = benchmark::Counter(double(oursNs) / iterations / double(curlBestNs));
}
BENCHMARK(BM_SynchroniseAgainstCurl)
    ->ArgName("stored")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// "Обновить" over a link where every reply of the server comes 20 ms late, with as many
// connections as "Соединений FTP" allows (the argument). One connection can go no faster than its
// round trips one after another: x_round_trips is the synchronisation's time over the server's
// commands times the delay (below 1 only where the references come down beside the documents).
void BM_SynchroniseOverADelayedLink(benchmark::State &state) {
    constexpr int delayMs = 20;
    Office office;
    if (office.own) {
        state.SkipWithError("runs against the local server only: it delays and counts the commands");
        return;
    }
    const QString log = joinPath(office.dir.path(), QStringLiteral("commands.log"));
    office.serverOptions = {QStringLiteral("--delay-ms"), QString::number(delayMs), QStringLiteral("--log"),
                            log};
    if (!office.start()) {
        state.SkipWithError("the local FTP server or the reference archive could not be set up");
        return;
    }
    office.state.ftpConnections = int(state.range(0));
    qint64 oursNs = 0;
    qint64 commands = 0;
    for (auto _ : state) {
        QFile::remove(log);
        const std::optional<qint64> took = timedSynchronisation(office);
        if (!took) {
            state.SkipWithError("the synchronisation did not complete");
            return;
        }
        const qint64 ours = *took;
        state.SetIterationTime(double(ours) / 1e9);
        oursNs += ours;
        QFile file(log);
        commands += file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    }
    const double iterations = double(state.iterations());
    state.counters["commands"] = benchmark::Counter(double(commands) / iterations);
    state.counters["round_trips_ms"] = benchmark::Counter(double(commands) * delayMs / iterations);
    state.counters["x_round_trips"] = benchmark::Counter(double(oursNs) / 1e6 / (double(commands) * delayMs));
}
// "Обновить" sealed with TLS (the server's key pinned) against the same in clear, both against
// Debian's vsftpd on 127.0.0.1, in alternate iterations of the same run: x_clear is the sealed
// synchronisation's time over the clear one's. Runs as root only (vsftpd needs it). Every document
// and listing takes a data connection of its own, each sealed with a (resumed) TLS handshake.
void BM_SynchroniseSealedAgainstClear(benchmark::State &state) {
    if (geteuid() != 0 || !QFile::exists(QStringLiteral("/usr/sbin/vsftpd"))) {
        state.SkipWithError("needs root and vsftpd");
        return;
    }
    Office sealed;
    Office clear;
    sealed.vsftpdTls = QStringLiteral("self");
    clear.vsftpdTls = QStringLiteral("none");
    if (sealed.own || !sealed.start() || !clear.start()) {
        state.SkipWithError("vsftpd or the reference archive could not be set up");
        return;
    }
    qint64 sealedNs = 0;
    qint64 clearNs = 0;
    for (auto _ : state) {
        for (Office *office : {&sealed, &clear}) {
            // The server is local: the probe and the FTP connection go to the bench's port.
            qputenv("KAVRIO_FTP_PORT", QByteArray::number(office->server.port));
            const std::optional<qint64> took = timedSynchronisation(*office);
            if (!took) {
                state.SkipWithError("the synchronisation did not complete");
                return;
            }
            if (office == &sealed)
                state.SetIterationTime(double(*took) / 1e9);
            (office == &sealed ? sealedNs : clearNs) += *took;
        }
    }
    const double iterations = double(state.iterations());
    state.counters["clear_ms"] = benchmark::Counter(double(clearNs) / 1e6 / iterations);
    state.counters["x_clear"] = benchmark::Counter(double(sealedNs) / double(clearNs));
}
BENCHMARK(BM_SynchroniseSealedAgainstClear)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK(BM_SynchroniseOverADelayedLink)
    ->ArgName("connections")
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
