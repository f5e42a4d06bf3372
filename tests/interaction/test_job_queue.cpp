// Jobs start without blocking the caller and run one after the other in arrival order, even when a
// step lets events in while it waits, puts itself off, or fails; a job without a step is told.
#include "feedback_recorder.h"
#include "job_names.h"
#include "job_queue.h"
#include "not_built_yet.h"
#include "wiring_faults.h"

#include <QCoreApplication>
#include <QtTest>
#include <stdexcept>

namespace {
// A queue that names failing steps to a recorder, and records the jobs it runs.
struct RecordingQueue {
    FeedbackRecorder feedback;
    JobQueue jobs{&feedback};
    QStringList ran;

    void record(const QString &name) {
        jobs.registerJob(name, [this](const QString &n) { ran << n; });
    }
};
} // namespace

class TestJobQueue : public QObject {
    Q_OBJECT
private slots:
    void postReturnsAtOnceAndRunsInOrder() {
        JobQueue jobs;
        QStringList ran;
        const QString upload = JobNames::upload(QStringLiteral("/w/1220143005.001"));
        jobs.registerJob(QStringLiteral("a"), [&](const QString &n) { ran << n; });
        jobs.registerPrefixJob(JobNames::UploadPrefix, [&](const QString &n) { ran << n; });
        jobs.post(QStringLiteral("a"));
        jobs.post(upload);
        QVERIFY(ran.isEmpty());
        jobs.drain();
        QCOMPARE(ran, (QStringList{QStringLiteral("a"), upload}));
    }

    void aJobWithoutStepIsToldAndSkipped_data() {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("misspelt") << QStringLiteral("FTP синхронизацыя")
                                  << QStringList{QStringLiteral(
                                         "no step carries out the job \"FTP синхронизацыя\": skipped")};
        // Only logged: the part that carries it out is still to come.
        if (!NotBuiltYet::jobs.isEmpty())
            QTest::newRow("not built yet") << NotBuiltYet::jobs.first() << QStringList();
    }

    void aJobWithoutStepIsToldAndSkipped() {
        QFETCH(QString, job);
        QFETCH(QStringList, faults);
        const WiringFaultCatcher catcher;
        RecordingQueue q;
        q.record(JobNames::Synchronise);
        q.jobs.post(job);
        q.jobs.post(JobNames::Synchronise);
        q.jobs.drain();
        QCOMPARE(catcher.faults(), faults);
        QCOMPARE(q.ran, QStringList{JobNames::Synchronise});
    }

    void aJobPostedWhileAnotherWaitsRunsAfterIt() {
        JobQueue jobs;
        QStringList ran;
        jobs.registerJob(QStringLiteral("slow"), [&](const QString &) {
            ran << QStringLiteral("slow start");
            jobs.post(QStringLiteral("quick"));
            // The step lets events in, as a long step does.
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            ran << QStringLiteral("slow end");
        });
        jobs.registerJob(QStringLiteral("quick"), [&](const QString &) { ran << QStringLiteral("quick"); });
        jobs.post(QStringLiteral("slow"));
        jobs.drain();
        QCOMPARE(ran, (QStringList{QStringLiteral("slow start"), QStringLiteral("slow end"),
                                   QStringLiteral("quick")}));
        QVERIFY(!jobs.isBusy());
    }

    void aJobPutOffKeepsItsPlace() {
        RecordingQueue q;
        int tries = 0;
        q.jobs.registerJob(QStringLiteral("sync"), [&](const QString &n) {
            if (++tries == 1)
                q.jobs.post(QStringLiteral("meanwhile"));
            if (tries < 3) {
                q.jobs.retryFirst(n, 20);
                return;
            }
            q.ran << n;
        });
        for (const char *name : {"before", "after", "meanwhile"})
            q.record(QString::fromLatin1(name));
        q.jobs.post(QStringLiteral("before"));
        q.jobs.post(QStringLiteral("sync"));
        q.jobs.post(QStringLiteral("after"));
        QCoreApplication::processEvents();
        // The synchronisation waits for its next try, and the jobs behind it with it.
        QCOMPARE(q.ran, QStringList{QStringLiteral("before")});
        QVERIFY(q.jobs.isBusy());
        q.jobs.drain();
        QCOMPARE(tries, 3);
        QCOMPARE(q.ran, (QStringList{QStringLiteral("before"), QStringLiteral("sync"),
                                     QStringLiteral("after"), QStringLiteral("meanwhile")}));
    }

    void aFailingStepIsNamedAndTheNextJobRuns_data() {
        QTest::addColumn<bool>("standard");
        QTest::addColumn<QString>("alert");
        QTest::newRow("standard exception")
            << true << QStringLiteral("Задание \"%1\" прервано: архив повреждён").arg(JobNames::Synchronise);
        QTest::newRow("anything else")
            << false
            << QStringLiteral("Задание \"%1\" прервано: неизвестная ошибка").arg(JobNames::Synchronise);
    }

    void aFailingStepIsNamedAndTheNextJobRuns() {
        QFETCH(bool, standard);
        QFETCH(QString, alert);
        RecordingQueue q;
        q.jobs.registerJob(JobNames::Synchronise, [standard](const QString &) {
            if (standard)
                throw std::runtime_error("архив повреждён");
            throw 42;
        });
        q.record(QStringLiteral("next"));
        q.jobs.post(JobNames::Synchronise);
        q.jobs.post(QStringLiteral("next"));
        q.jobs.drain();
        QCOMPARE(q.feedback.alerts, QStringList{alert});
        QCOMPARE(q.ran, QStringList{QStringLiteral("next")});
        QVERIFY(!q.jobs.isBusy());
        // The queue is not left stuck: a job posted later runs too.
        q.jobs.post(QStringLiteral("next"));
        q.jobs.drain();
        QCOMPARE(q.ran.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestJobQueue)
#include "test_job_queue.moc"
