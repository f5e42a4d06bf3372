/*
 * Runs named jobs one at a time from a first-in, first-out list of names, each run starting from a
 * queued call back into the event loop. post enqueues and schedule arranges at most one queued
 * runNext, held back while a run is in progress or the retry timer waits. runNext then works
 * through the queue until it is empty or retryFirst starts the timer, whose timeout schedules
 * again. Steps are looked up by exact name first, then by the first matching registered prefix. A
 * failing step or an unknown name is reported and the queue moves on.
 */
#include "job_queue.h"

#include "feedback.h"
#include "interaction_log.h"
#include "not_built_yet.h"
#include "wiring_fault.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <exception>

JobQueue::JobQueue(Feedback *feedback) : feedback_(feedback) {
    retryTimer_.setSingleShot(true);
    // A retry is a single delay; when it ends, schedule resumes the queue, which it refuses to do
    // while the timer runs.
    connect(&retryTimer_, &QTimer::timeout, this, &JobQueue::schedule);
}

void JobQueue::registerJob(const QString &name, const Step &step) {
    exact_.insert(name, step);
}

void JobQueue::registerPrefixJob(const QString &prefix, Step step) {
    prefixed_.append({prefix, std::move(step)});
}

void JobQueue::post(const QString &jobName) {
    pending_.enqueue(jobName);
    schedule();
}

void JobQueue::retryFirst(const QString &jobName, int delayMs) {
    // Unlike post, this does not call schedule: the loop in runNext sees the active timer and
    // stops before the re-queued head, and the timeout starts it again.
    pending_.prepend(jobName);
    retryTimer_.start(delayMs);
}

void JobQueue::schedule() {
    // scheduled_ keeps several posts in a row down to one queued runNext; a post made by a running
    // step is picked up by the current loop instead.
    if (!running_ && !scheduled_ && !retryTimer_.isActive()) {
        scheduled_ = true;
        QMetaObject::invokeMethod(this, &JobQueue::runNext, Qt::QueuedConnection);
    }
}

const JobQueue::Step *JobQueue::find(const QString &jobName) const {
    auto it = exact_.constFind(jobName);
    if (it != exact_.constEnd())
        return &it.value();
    // Prefixes are tried in registration order, so of two matching prefixes the earlier one wins;
    // an exact name beats every prefix.
    for (const auto &p : prefixed_)
        if (jobName.startsWith(p.first))
            return &p.second;
    return nullptr;
}

void JobQueue::runNext() {
    scheduled_ = false;
    if (running_)
        return;
    running_ = true;
    while (!pending_.isEmpty() && !retryTimer_.isActive()) {
        const QString name = pending_.dequeue();
        if (const Step *step = find(name))
            run(name, *step);
        else
            reportNoStep(name);
    }
    running_ = false;
    // idle is not emitted when the loop stopped for a retry with jobs still waiting.
    if (pending_.isEmpty())
        emit idle();
}

// The step is a copy: it may register jobs while it runs. A failing step ends its own job only;
// the jobs behind it still run.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void JobQueue::run(const QString &jobName, Step step) {
    try {
        step(jobName);
    } catch (const std::exception &e) {
        reportFailure(jobName, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportFailure(jobName, QStringLiteral("неизвестная ошибка"));
    }
}

void JobQueue::reportFailure(const QString &jobName, const QString &reason) {
    const QString text = QStringLiteral("Задание \"%1\" прервано: %2").arg(jobName, reason);
    qCWarning(lcInteraction).noquote() << text;
    if (failureHandler_)
        failureHandler_(jobName, text);
    if (feedback_)
        feedback_->showAlertEr(text);
}

void JobQueue::reportNoStep(const QString &jobName) {
    if (NotBuiltYet::jobs.contains(jobName))
        reportNotBuiltYet(lcInteraction, QStringLiteral("the job \"%1\"").arg(jobName));
    else
        reportWiringFault(lcInteraction,
                          QStringLiteral("no step carries out the job \"%1\": skipped").arg(jobName));
}

void JobQueue::drain() {
    // Processes events in slices of up to 10 ms so the queued runNext calls and the retry timer
    // can fire.
    while (isBusy())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
