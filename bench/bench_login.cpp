// The personal login's download, what the login window waits for: the agent's spr_kl.txt of the
// large reference set (20,000 clients) fetched from the personal folder on a local FTP server,
// after the folder's listing. In the same iterations curl's command-line tool lists the same
// folder and fetches the same file over one connection; x_curl is the download's time over curl's,
// x_curl_best over curl's best run.
#include "bench_data.h"
#include "exchange_screen.h"
#include "paths.h"
#include "script_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <limits>

namespace {

// The same credentials serve the FTP server, the exchange state and curl's --user.
const QString user = QStringLiteral("agent");
const QString password = QStringLiteral("secret");
const QString personal = QStringLiteral("kl-12345-9001234567");

// state and exchange come from the ExchangeScreen base. The FTP server serves root, our download
// lands in work, and curl writes to curlWork.
struct Office : ExchangeScreen<QuietFeedback> {
    QTemporaryDir dir;
    ScriptServer server;
    // dir is declared above these members, so it already exists when their initializers call
    // dir.path().
    QString root = joinPath(dir.path(), QStringLiteral("office"));
    QString work = joinPath(dir.path(), QStringLiteral("work"));
    QString curlWork = joinPath(dir.path(), QStringLiteral("curl"));
    QString clients = joinPath(benchDataFolder(false), QStringLiteral("spr_kl.txt"));

    bool start() {
        // The served folder is root/download/<personal>; mkpath also creates the parent folders.
        const QString folder = joinPath(joinPath(root, QStringLiteral("download")), personal);
        for (const QString &path : {folder, work, curlWork})
            QDir().mkpath(path);
        // Fails if the reference clients file cannot be copied into the served folder or the
        // server does not start.
        if (!QFile::copy(clients, joinPath(folder, QStringLiteral("spr_kl.txt"))) ||
            !server.startFtp(root, user, password))
            return false;
        state.PathSaveNowZ = withTrailingSeparator(work);
        qputenv("KAVRIO_FTP_PORT", QByteArray::number(server.port()));
        state.IPServerFTP = QStringLiteral("127.0.0.1:%1").arg(server.port());
        state.UserNameFTP = user;
        state.PasswordFTP = password;
        state.FolderDownLoadFTP = QStringLiteral("download");
        return true;
    }

    bool curlDownload() {
        const QString url =
            QStringLiteral("ftp://127.0.0.1:%1/download/%2/").arg(server.port()).arg(personal);
        // A single curl call with two URLs, each with its own -o, lets curl reuse one connection
        // for the listing and the file; --disable-epsv makes it use PASV.
        return runToSuccess(
            QStringLiteral("curl"),
            {QStringLiteral("--silent"), QStringLiteral("--show-error"), QStringLiteral("--disable-epsv"),
             QStringLiteral("--user"), user + ':' + password, url, QStringLiteral("-o"),
             joinPath(curlWork, QStringLiteral("listing")), url + QStringLiteral("spr_kl.txt"),
             QStringLiteral("-o"), joinPath(curlWork, QStringLiteral("spr_kl.txt"))});
    }
};

void BM_PersonalDownloadAgainstCurl(benchmark::State &state) {
    Office office;
    if (!office.start()) {
        state.SkipWithError("the local FTP server could not be set up");
        return;
    }
    const qint64 size = QFileInfo(office.clients).size();
    const QString target = joinPath(office.work, QStringLiteral("spr_kl.txt"));
    qint64 oursNs = 0;
    qint64 curlNs = 0;
    qint64 curlBestNs = std::numeric_limits<qint64>::max();
    for (auto _ : state) {
        // The target is removed first, so the size check below cannot pass on an earlier
        // iteration's file.
        QFile::remove(target);
        QElapsedTimer clock;
        clock.start();
        const PersonalDownload result = office.exchange.pFTPLoginPersonal(personal);
        const qint64 ours = clock.nsecsElapsed();
        if (result != PersonalDownload::Fetched || QFileInfo(target).size() != size) {
            state.SkipWithError("the personal download did not complete");
            return;
        }
        clock.restart();
        if (!office.curlDownload()) {
            state.SkipWithError("curl failed");
            return;
        }
        const qint64 curl = clock.nsecsElapsed();
        // Only our download's time is reported; curl's time is gathered separately for the
        // counters.
        state.SetIterationTime(double(ours) / 1e9);
        oursNs += ours;
        curlNs += curl;
        curlBestNs = qMin(curlBestNs, curl);
    }
    // Worked example: ours totals 400 ms and curl 200 ms over 20 runs, so x_curl is 2.0; with ours
    // averaging 20 ms and curl's best run at 8 ms, x_curl_best is 2.5.
    const double iterations = double(state.iterations());
    state.counters["MB"] = benchmark::Counter(double(size) / 1e6);
    state.counters["curl_ms"] = benchmark::Counter(double(curlNs) / 1e6 / iterations);
    state.counters["x_curl"] = benchmark::Counter(double(oursNs) / double(curlNs));
    state.counters["curl_best_ms"] = benchmark::Counter(double(curlBestNs) / 1e6);
    state.counters["x_curl_best"] = benchmark::Counter(double(oursNs) / iterations / double(curlBestNs));
}
BENCHMARK(BM_PersonalDownloadAgainstCurl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
