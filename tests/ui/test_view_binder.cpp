// The view state mirrored onto its widgets: a progress bar moved step by step by a long loop shows
// where the loop stands and paints once at the next frame, not once per step; a window that holds
// its paints keeps holding them; a control without a widget under the root is let be.
#include "control_names.h"
#include "view_binder.h"
#include "view_state.h"

#include <QProgressBar>
#include <QTest>
#include <QVBoxLayout>

namespace {
class PaintCount : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

class TestViewBinder : public QObject {
    Q_OBJECT
private slots:
    void progressPaintsAtTheNextFrame_data();
    void progressPaintsAtTheNextFrame();
};

void TestViewBinder::progressPaintsAtTheNextFrame_data() {
    QTest::addColumn<bool>("updatesOff");
    QTest::newRow("painting") << false;
    // A window that holds its paints keeps holding them after the bar moved.
    QTest::newRow("updates held by the window") << true;
}

void TestViewBinder::progressPaintsAtTheNextFrame() {
    QFETCH(bool, updatesOff);
    QWidget root;
    auto *bar = new QProgressBar(&root);
    bar->setObjectName(ControlNames::ProgressZaiav);
    (new QVBoxLayout(&root))->addWidget(bar);
    ViewState view;
    ViewBinder binder(view, &root);
    root.resize(300, 60);
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    PaintCount count;
    bar->installEventFilter(&count);
    if (updatesOff)
        root.setUpdatesEnabled(false);

    for (int step = 0; step <= 1000; ++step)
        view.setProgress(ControlNames::ProgressZaiav, step, 1000);
    view.setProgress(ControlNames::Progress, 5, 10);
    QCOMPARE(count.paints, 0);
    QCOMPARE(bar->maximum(), 1000);
    QCOMPARE(bar->value(), 1000);
    QCOMPARE(bar->updatesEnabled(), !updatesOff);
    if (updatesOff)
        root.setUpdatesEnabled(true);
    QTRY_VERIFY(count.paints > 0);
    QVERIFY2(count.paints <= 2, qPrintable(QString::number(count.paints)));
}

QTEST_MAIN(TestViewBinder)
#include "test_view_binder.moc"
