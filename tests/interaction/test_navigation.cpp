// Moving between the tabs: what each tab shows on entering, the home and order buttons, the back
// key and the close timer.
#include "app_state.h"
#include "control_names.h"
#include "feedback_recorder.h"
#include "job_names.h"
#include "job_queue.h"
#include "navigation.h"

#include <QSignalSpy>
#include <QtTest>

// init gives each test a fresh state, recorder, queue and navigation, so no tab, flag or posted
// job carries over from one row to the next.
class TestNavigation : public QObject {
    Q_OBJECT

    std::unique_ptr<AppState> state_;
    std::unique_ptr<FeedbackRecorder> feedback_;
    std::unique_ptr<JobQueue> jobs_;
    std::unique_ptr<Navigation> nav_;
    // Fill jobs for the order tab that the navigation posted and the queue ran; if it is not
    // empty, entering the tab asked for the fill.
    QStringList posted_;

private slots:
    void init() {
        state_ = std::make_unique<AppState>();
        feedback_ = std::make_unique<FeedbackRecorder>();
        jobs_ = std::make_unique<JobQueue>(feedback_.get());
        posted_.clear();
        // The fill job is only recorded here, not carried out, so the tests see whether the fill
        // was asked for without loading anything.
        jobs_->registerJob(JobNames::FillOrderTab, [this](const QString &job) { posted_ << job; });
        nav_ = std::make_unique<Navigation>(*state_, *feedback_, *jobs_);
        // The tab control follows the logic at once, as the main window's does.
        connect(nav_.get(), &Navigation::selectTab, nav_.get(),
                [this](const QString &tab) { nav_->TabProgramsChange(tab); });
    }

    void enteringATab_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("loaded");      // allZagruz
        QTest::addColumn<bool>("ordering");    // an order is in progress
        QTest::addColumn<bool>("keypad");      // "Кл-ра" ticked
        // One character per check, in this order: exit button, OK shown, OK shown and enabled,
        // button panel, keypad panel, fill posted. For example, "010111" means no exit button, OK
        // shown but disabled, buttons and keypad shown, and the fill posted.
        QTest::addColumn<QString>("expected"); // exit, OK, OK enabled, buttons, keypad, load posted
        using namespace ControlNames;
        QTest::newRow("main") << TabMain << false << false << true << QStringLiteral("100000");
        QTest::newRow("order, not loaded, no order yet")
            << TabZaiav << false << false << true << QStringLiteral("010111");
        // Loaded, ordering and no keypad: OK is shown and enabled, the buttons show, the keypad is
        // hidden, and nothing is posted.
        QTest::newRow("order, loaded, ordering, no keypad")
            << TabZaiav << true << true << false << QStringLiteral("011100");
        // Entering payment with nothing loaded also posts the fill, and no button shows.
        QTest::newRow("payment, not loaded") << TabOpl << false << false << true << QStringLiteral("000001");
        QTest::newRow("payment, loaded") << TabOpl << true << false << true << QStringLiteral("000000");
        QTest::newRow("settings") << TabNastr << false << true << true << QStringLiteral("000000");
    }
    void enteringATab() {
        QFETCH(QString, tab);
        QFETCH(bool, loaded);
        QFETCH(bool, ordering);
        QFETCH(bool, keypad);
        QFETCH(QString, expected);
        state_->allZagruz = loaded;
        state_->comboKlient_Enabled = ordering;
        state_->view.setChecked(ControlNames::CheckKlavaVisible, keypad);
        // Coming from the order tab, whose buttons and keypad were shown.
        nav_->TabProgramsChange(ControlNames::TabZaiav);
        // Draining and clearing makes sure the fill posted by this first visit does not count
        // toward the result.
        jobs_->drain();
        posted_.clear();
        // The spy is made after the first visit, so it counts only the change under test, which
        // must emit tabLeft exactly once.
        QSignalSpy left(nav_.get(), &Navigation::tabLeft);
        nav_->TabProgramsChange(tab);
        jobs_->drain();
        const ViewState &v = state_->view;
        QString shown;
        for (const bool b : {v.isVisible(ControlNames::ButtExitProg), v.isVisible(ControlNames::ButtOK),
                             v.isVisible(ControlNames::ButtOK) && v.isEnabled(ControlNames::ButtOK),
                             v.isVisible(ControlNames::PanelKnops), v.isVisible(ControlNames::PanelCalc),
                             !posted_.isEmpty()})
            shown += b ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(shown, expected);
        QCOMPARE(left.count(), 1);
        QCOMPARE(nav_->current(), tab);
    }

    // "Заявка" from any tab reaches the order tab, unless the settings hide it; "Домой" the main tab.
    void orderAndHomeButtons_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("orderTabShown");
        QTest::addColumn<QString>("expected");
        QTest::newRow("from the settings") << ControlNames::TabNastrConnect << true << ControlNames::TabZaiav;
        QTest::newRow("from the payment tab") << ControlNames::TabOpl << true << ControlNames::TabZaiav;
        // With the order tab hidden, ButtZaiavClick leaves the current tab as it was, while Home
        // still reaches the main tab.
        QTest::newRow("order tab hidden") << ControlNames::TabNastr << false << ControlNames::TabNastr;
    }
    void orderAndHomeButtons() {
        QFETCH(QString, from);
        QFETCH(bool, orderTabShown);
        QFETCH(QString, expected);
        state_->view.setVisible(ControlNames::TabZaiav, orderTabShown);
        nav_->TabProgramsChange(from);
        nav_->ButtZaiavClick();
        QCOMPARE(nav_->current(), expected);
        nav_->ButtHomeClick();
        QCOMPARE(nav_->current(), ControlNames::TabMain);
    }

    void backKey_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("taken");
        // Back from any tab but the main one is taken and goes to the main tab; on the main tab,
        // or for any other key, it is not taken and the tab stays.
        QTest::newRow("back on the order tab") << ControlNames::TabZaiav << int(Qt::Key_Back) << true;
        QTest::newRow("back on the settings") << ControlNames::TabNastrConnect << int(Qt::Key_Back) << true;
        QTest::newRow("back on the main tab") << ControlNames::TabMain << int(Qt::Key_Back) << false;
        QTest::newRow("another key") << ControlNames::TabZaiav << int(Qt::Key_Escape) << false;
    }
    void backKey() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(bool, taken);
        nav_->TabProgramsChange(from);
        QCOMPARE(nav_->FormKeyUp(key), taken);
        QCOMPARE(nav_->current(), taken ? ControlNames::TabMain : from);
    }

    // A failed personal login closes the window at the third tick; a login window waiting to be
    // closed goes when it says so, and the timer stops with it.
    void closeTimer_data() {
        QTest::addColumn<bool>("persona");
        QTest::addColumn<int>("proverka");
        // The tick from which the callback reports that the login window closes.
        QTest::addColumn<int>("loginClosesAt"); // 0: never
        QTest::addColumn<int>("stopsAt");       // 0: keeps running
        QTest::addColumn<int>("closes");
        // A personal login with ProverVxodPersona 2 stops the timer at tick 3 and asks once for
        // the window to close.
        QTest::newRow("failed personal login") << true << 2 << 0 << 3 << 1;
        QTest::newRow("login passed") << true << 1 << 0 << 0 << 0;
        // The callback closes the login window from tick 3, so the timer stops there and no close
        // is asked for.
        QTest::newRow("login window closes itself") << false << 0 << 3 << 3 << 0;
        QTest::newRow("no personal login") << false << 2 << 0 << 0 << 0;
    }
    void closeTimer() {
        QFETCH(bool, persona);
        QFETCH(int, proverka);
        QFETCH(int, loginClosesAt);
        QFETCH(int, stopsAt);
        QFETCH(int, closes);
        state_->VxodPersona = persona;
        state_->ProverVxodPersona = proverka;
        nav_->startCloseTimer();
        int stopped = 0;
        // Ticks at most six times and stops at the first tick whose call returns true; stopped
        // keeps that tick, or 0 if there was none.
        for (int tick = 1; tick <= 6 && !stopped; ++tick)
            if (nav_->TimerCloseTimer([&](int t) { return loginClosesAt && t >= loginClosesAt; }))
                stopped = tick;
        QCOMPARE(stopped, stopsAt);
        QCOMPARE(feedback_->closeRequests, closes);
    }
};

QTEST_GUILESS_MAIN(TestNavigation)
#include "test_navigation.moc"
