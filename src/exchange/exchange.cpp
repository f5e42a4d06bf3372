#include "exchange.h"

#include "app_state.h"
#include "control_names.h"
#include "document_counters.h"
#include "job_names.h"
#include "job_queue.h"
#include "progress.h"
#include "server_choice.h"

#include <QFileInfo>

namespace {
// How long a job waits before trying again when it arrives while another exchange is under way.
constexpr int retryMs = 100;
} // namespace

const QString Exchange::StagingFolder = QStringLiteral("spr.staging");

Exchange::Exchange(AppState &state, Feedback &feedback, Progress &progress, JobQueue &jobs, Operations &ops)
    : state_(state), feedback_(feedback), progress_(progress), jobs_(jobs), ops_(ops) {
    registerJobs();
}

void Exchange::registerJobs() {
    jobs_.registerJob(JobNames::Synchronise, [this](const QString &) { ThSinhroFTPSpr(); });
    jobs_.registerJob(JobNames::LoadReferences, [this](const QString &name) {
        if (!deferWhileBusy(name))
            LoadSpr();
    });
    jobs_.registerPrefixJob(JobNames::UploadPrefix,
                            [this](const QString &name) { ThSinhroFTPOneZaia(name); });
    jobs_.registerJob(JobNames::PersonalLogin, [this](const QString &) { ThSinhroFTPLoginPersonal(); });
}

bool Exchange::multiConnectFTP() {
    return ::multiConnectFTP(state_, feedback_, limits_.probeMs);
}

std::unique_ptr<FtpSession> Exchange::ConnectMH() {
    return ::ConnectMH(limits_.ftp);
}

bool Exchange::deferWhileBusy(const QString &jobName) {
    // Jobs run one at a time, but an exchange started outside the queue lets the queue run while
    // it waits; a second exchange must not start inside the first. The job keeps its place: the
    // jobs posted after it still run after it.
    if (!isBusy())
        return false;
    jobs_.retryFirst(jobName, retryMs);
    return true;
}

void Exchange::ThSinhroFTPSpr() {
    if (deferWhileBusy(JobNames::Synchronise))
        return;
    const QString &button = ControlNames::ButtonSinchr;
    progress_.pSleepIndik();
    // Also when the order writer started the job: one synchronisation at a time.
    state_.view.setEnabled(button, false);
    SinchrALL();
    progress_.pSleepIndik();
    RefreshInfoOtprav(state_, progress_);
    progress_.pSleepIndik();
    progress_.DisabledAnimaIndik();
    progress_.pSleepIndik();
    state_.view.setEnabled(button, true);
}

void Exchange::ThSinhroFTPOneZaia(const QString &jobName) {
    // The path travels with the job: everything after the first "|".
    const QString path = jobName.mid(jobName.indexOf(QLatin1Char('|')) + 1);
    if (QFileInfo(path).isFile())
        pFTPLoadUploadOneFile(path);
}
