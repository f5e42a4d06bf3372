// Jobs start without blocking the caller and run one after the other in arrival order, even when a
// step lets events in while it waits.
#include "job_queue.h"

#include <QCoreApplication>
#include <QtTest>

class TestJobQueue : public QObject {
    Q_OBJECT
private slots:
    void postReturnsAtOnceAndRunsInOrder() {
        JobQueue jobs;
        QStringList ran;
        jobs.registerJob(QStringLiteral("a"), [&](const QString &n) { ran << n; });
        jobs.registerPrefixJob(QStringLiteral("FTP отправка заявки |"), [&](const QString &n) { ran << n; });
        jobs.post(QStringLiteral("a"));
        jobs.post(QStringLiteral("FTP отправка заявки |/w/1220143005.001"));
        jobs.post(QStringLiteral("unknown"));
        QVERIFY(ran.isEmpty());
        jobs.drain();
        QCOMPARE(ran, (QStringList{QStringLiteral("a"),
                                   QStringLiteral("FTP отправка заявки |/w/1220143005.001")}));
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
};

QTEST_GUILESS_MAIN(TestJobQueue)
#include "test_job_queue.moc"
