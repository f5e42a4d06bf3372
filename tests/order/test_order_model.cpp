// The order screen under random sequences of an agent's actions, each sequence placed at the end:
// what the office gets is what the rows showed. The seed is fixed, so a failure comes back the
// same; the failing sequence is printed with it.
#include "feedback_recorder.h"
#include "order_model_run.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {
constexpr quint32 Seed = 20261213;
constexpr int Sequences = 300;
constexpr int MaxActions = 40;
} // namespace

class TestOrderModel : public QObject {
    Q_OBJECT
private slots:
    void placedAsShown() {
        QTemporaryDir dir;
        QRandomGenerator random(Seed);
        int placed = 0;
        for (int sequence = 0; sequence < Sequences; ++sequence) {
            order_model::Run<FeedbackRecorder> run(dir.filePath(QString::number(sequence)),
                                                   [&random](int n) { return int(random.bounded(n)); });
            const int actions = 1 + int(random.bounded(MaxActions));
            for (int i = 0; i < actions && run.ok(); ++i)
                run.step();
            placed += run.place() ? 1 : 0;
            QVERIFY2(run.ok(), qPrintable(QStringLiteral("sequence %1: ").arg(sequence) + run.report()));
        }
        // The actions reach placed orders, not only refused ones.
        qInfo("%d of %d sequences placed an order", placed, Sequences);
        QVERIFY(placed > Sequences / 4);
    }
};

QTEST_GUILESS_MAIN(TestOrderModel)
#include "test_order_model.moc"
