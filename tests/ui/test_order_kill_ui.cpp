// The program killed in the middle of an order (kill -9, as a dead battery would): started again,
// the order comes back, and placed, its file holds exactly the lines typed before the kill.
// The killed program is this test itself, run again for its first function only.
#include "control_names.h"
#include "demo_installation.h"
#include "job_names.h"
#include "message_boxes.h"
#include "widget_names.h"

#include <QComboBox>
#include <QMessageBox>
#include <QtTest>
#include <cstdio>

namespace {
const char *const ChildMark = "KAVRIO_KILLED_CHILD";
} // namespace

class TestOrderKillUi : public QObject {
    Q_OBJECT
private slots:
    // In the child only: types two lines on the real window, says which, and waits to be killed.
    void typeAndWait() {
        if (!qEnvironmentVariableIsSet(ChildMark))
            QSKIP("runs only in the program that is killed");
        std::unique_ptr<Tmain> w = DemoInstallation::open();
        QVERIFY(w);
        w->selectTab(ControlNames::TabZaiav);
        w->jobs().drain();
        QTest::keyClick(w->findChild<QComboBox *>(ControlNames::ComboKlients), Qt::Key_Down);
        GoodsListModel &rows = w->order().model;
        QVERIFY(rows.count() > 1);
        QStringList typed;
        for (int row = 0; row < 2; ++row) {
            w->order().goods.ListTov1Change(row);
            w->order().keypad.bCalc_Click(QString::number(2 + 3 * row), KeypadSource::Strip);
            typed << rows.row(row).shifr_r + QLatin1Char(';') + rows.row(row).priceText + QLatin1Char(';') +
                         rows.row(row).zaiav + QLatin1Char(';');
        }
        std::printf("typed %s\n", qPrintable(typed.join(QLatin1Char(' '))));
        std::fflush(stdout);
        QTest::qWait(60000);
    }

    void killedProgramLosesNothing() {
        if (qEnvironmentVariableIsSet(ChildMark))
            QSKIP("the child only types");
        DemoInstallation demo;
        QVERIFY(demo.generate());
        QVERIFY(demo.writeSettings(demo.work));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildMark), QStringLiteral("1"));
        env.insert(QStringLiteral("KAVRIO_DOCUMENTS"), demo.docs.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("typeAndWait")});
        QVERIFY(child.waitForStarted());
        QByteArray output;
        QByteArray said; // the child's line "typed ..."
        for (int i = 0; i < 600 && said.isEmpty(); ++i) {
            child.waitForReadyRead(100);
            output += child.readAllStandardOutput();
            const qsizetype at = output.indexOf("typed ");
            const qsizetype end = at < 0 ? -1 : output.indexOf('\n', at);
            if (end > at)
                said = output.mid(at, end - at);
        }
        QVERIFY2(!said.isEmpty(), output.constData());
        const QStringList typed = QString::fromUtf8(said.mid(6).trimmed()).split(QLatin1Char(' '));
        QCOMPARE(typed.size(), 2);
        // The draft follows the screen within a second; then the program dies without a word.
        QTest::qWait(1500);
        child.kill();
        QVERIFY(child.waitForFinished());

        std::unique_ptr<Tmain> w = DemoInstallation::open();
        QVERIFY(w);
        w->selectTab(ControlNames::TabZaiav);
        w->jobs().drain();
        QMessageBox *restored = nullptr;
        QTRY_VERIFY((restored = openBox(WidgetNames::AlertBox)));
        QVERIFY2(restored->text().contains(QStringLiteral("Восстановлена незавершенная заявка: строк 2.")),
                 qPrintable(restored->text()));
        restored->button(QMessageBox::Ok)->click();
        // Placed as "yes" to "оформить заявку?" places it.
        w->state().VidDokAll = w->state().menuOKItems.value(0);
        w->jobs().post(JobNames::PlaceOrder);
        w->jobs().drain();
        QStringList placed;
        QVERIFY(readTextLines(joinPath(demo.work, QStringLiteral("oneZ.txt")), &placed).ok());
        QCOMPARE(placed.mid(1), typed);
    }
};

QTEST_MAIN(TestOrderKillUi)
#include "test_order_kill_ui.moc"
