#pragma once
// Long operations are posted as named jobs (JobNames): the caller returns at once and the jobs run on
// the user-interface thread one after the other, in the order they arrived. A job whose step waits
// (letting events in) holds the queue, so a job posted meanwhile starts only after it. A job nobody
// registered a step for is a wiring fault: it is reported when its turn comes, and skipped.
#include <QHash>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QTimer>
#include <functional>

class Feedback;

class JobQueue : public QObject {
    Q_OBJECT
public:
    using Step = std::function<void(const QString &jobName)>;

    // A step that fails is written in the log, and named to the agent through feedback when given.
    explicit JobQueue(Feedback *feedback = nullptr);

    // A job is recognised by its whole name, or by its prefix for jobs that carry a parameter
    // (JobNames::UploadPrefix + path).
    void registerJob(const QString &name, const Step &step);
    void registerPrefixJob(const QString &prefix, Step step);
    void post(const QString &jobName);
    // For a step that cannot run yet: puts its job back at the head of the queue, to run again
    // after delayMs, still before every job that arrived after it.
    void retryFirst(const QString &jobName, int delayMs);

    bool isBusy() const { return running_ || !pending_.isEmpty(); }
    // Whether a job of that name waits its turn.
    bool isPending(const QString &jobName) const { return pending_.contains(jobName); }
    // What a step that throws leaves behind is put right by this, given the job and the text
    // the agent was told; the screen then stands as after a finished job.
    void setFailureHandler(std::function<void(const QString &jobName, const QString &text)> handler) {
        failureHandler_ = std::move(handler);
    }
    // Whether a posted job of that name would find its step.
    bool hasStep(const QString &jobName) const { return find(jobName) != nullptr; }
    // Runs every job posted so far, and those they post, before returning (used by tests).
    void drain();

signals:
    void idle();

private:
    void schedule();
    void runNext();
    void run(const QString &jobName, Step step);
    void reportFailure(const QString &jobName, const QString &reason);
    void reportNoStep(const QString &jobName);
    const Step *find(const QString &jobName) const;

    Feedback *feedback_;
    std::function<void(const QString &, const QString &)> failureHandler_;
    QHash<QString, Step> exact_;
    QList<QPair<QString, Step>> prefixed_;
    QQueue<QString> pending_;
    QTimer retryTimer_; // while active, the job at the head waits and so do those behind it
    bool running_ = false;
    bool scheduled_ = false;
};
