// Scroll mode step by step: how long scrolling hides the panels, how long a pause brings them back,
// and where the list stands afterwards.
#include "app_state.h"
#include "control_names.h"
#include "scroll_mode.h"

#include <QtTest>

namespace {
// The goods list as scroll mode sees it, recording what it was asked to do.
struct FakeList : ScrollModeList {
    // A hundred rows, so the last row is 99: that is the "row 99" the after-scroll and button
    // checks expect.
    int rows = 100;
    // -1 stands for no chosen row, the value clearChosenRow leaves behind; the checks set 7, 42 or
    // 5 directly to see whether scroll mode clears the choice or brings it back.
    int chosen = -1;
    bool scrolled = false;
    bool atBottom = false;
    // Every list call is logged in order, so a check compares the whole sequence, for example {"by
    // 150", "choose 42", "row 42"}.
    QStringList calls;

    int rowCount() const override { return rows; }
    int chosenRow() const override { return chosen; }
    void clearChosenRow() override { chosen = -1; }
    void scrollToRow(int row) override { calls << QStringLiteral("row %1").arg(row); }
    void scrollBy(int pixels) override { calls << QStringLiteral("by %1").arg(pixels); }
    bool isScrolled() const override { return scrolled; }
    bool isAtBottom() const override { return atBottom; }
    // This fixed height is the 150 in the expected "by 150" call, the amount the rows are moved by
    // once the panels come back.
    int panelsAboveHeight() const override { return 150; }
    void chooseRow(int row) override {
        chosen = row;
        calls << QStringLiteral("choose %1").arg(row);
    }
};

const QStringList Panels{ControlNames::PanelZaiavTop, ControlNames::PanelTovName, ControlNames::LabelSelTov,
                         ControlNames::ToolBarBottom};
const QStringList ScrollButtons{ControlNames::LayoutPanelScroll, ControlNames::ButtonUpScroll,
                                ControlNames::ButtonDownScroll};

// The members are built in the order they are declared, so state and list exist before mode takes
// references to them.
struct Fixture {
    AppState state;
    FakeList list;
    ScrollMode mode{state, list};

    // With AvtoScrollTov false, scrolling is allowed to hide the panels. The keypad is checked
    // visible so it can return after a pause, and the order tab is shown so scroll mode can start
    // at all.
    Fixture() {
        state.AvtoScrollTov = false;
        state.view.setChecked(ControlNames::CheckKlavaVisible, true);
        state.view.setVisible(ControlNames::PanelCalc, true);
        mode.setOrderTabShown(true);
    }
    // The agent scrolls for that many ticks of the start timer; a timer ticks only while it runs.
    void scrollFor(int ticks) {
        // Each tick is one movement followed by one start-timer tick. Fourteen ticks are enough to
        // enter scroll mode and thirteen are not.
        for (int i = 0; i < ticks; ++i) {
            mode.ListTov2ScrollViewChange();
            if (mode.TimerStartScroll.isActive())
                mode.TimerStartScrollTimer();
        }
    }
    // A pause that runs while TimerScroll is stopped has no effect.
    void pauseFor(int ticks) {
        for (int i = 0; i < ticks; ++i)
            if (mode.TimerScroll.isActive())
                mode.TimerScrollTimer();
    }
    bool panelsShown() const {
        for (const QString &name : Panels)
            if (!state.view.isVisible(name))
                return false;
        return true;
    }
    bool buttonsShown() const {
        for (const QString &name : ScrollButtons)
            if (!state.view.isVisible(name))
                return false;
        return true;
    }
};
} // namespace

class TestScrollMode : public QObject {
    Q_OBJECT

private slots:
    // Thirteen and fourteen ticks sit on either side of the threshold. With AvtoScrollTov set,
    // even forty ticks leave the panels in place and the start timer never runs.
    void entering_data() {
        QTest::addColumn<bool>("avtoScrollTov");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<bool>("on");
        QTest::newRow("13 ticks: not yet") << false << 13 << false;
        QTest::newRow("14 ticks: the list takes the screen") << false << 14 << true;
        QTest::newRow("setting keeps the panels") << true << 40 << false;
    }
    void entering() {
        QFETCH(bool, avtoScrollTov);
        QFETCH(int, ticks);
        QFETCH(bool, on);
        Fixture f;
        f.state.AvtoScrollTov = avtoScrollTov;
        // A row is chosen first so the check can see that entering scroll mode clears it.
        f.list.chosen = 7;
        f.scrollFor(ticks);
        QCOMPARE(f.mode.isOn(), on);
        QCOMPARE(f.panelsShown(), !on);
        QCOMPARE(f.buttonsShown(), on);
        QCOMPARE(f.state.view.isVisible(ControlNames::PanelCalc), !on);
        QCOMPARE(f.list.chosen, on ? -1 : 7);
        // When the setting is off the start timer is still running after entry. When it is on, the
        // timer never started.
        QCOMPARE(f.mode.TimerStartScroll.isActive(), !avtoScrollTov);
    }

    // Every movement puts the pause back to its start; six quiet ticks restore the panels.
    void leaving() {
        Fixture f;
        f.scrollFor(14);
        QVERIFY(f.mode.isOn());
        // Five quiet ticks, a movement, then five more still leave scroll mode on. It ends only on
        // the sixth tick after the last movement.
        f.pauseFor(5);
        f.mode.ListTov2ScrollViewChange();
        f.pauseFor(5);
        QVERIFY(f.mode.isOn());
        f.pauseFor(1);
        QVERIFY(!f.mode.isOn());
        QVERIFY(f.panelsShown());
        QVERIFY(!f.buttonsShown());
        QVERIFY(f.state.view.isVisible(ControlNames::PanelCalc));
        // On leaving, the start timer is stopped and the after-scroll timer is left running for
        // the list's final placement.
        QVERIFY(!f.mode.TimerStartScroll.isActive());
        QVERIFY(f.mode.TimerAfterScroll.isActive());
    }

    // The panels return, but the keypad strip stays hidden because its check box is cleared.
    void keypadStaysHiddenWhenSwitchedOff() {
        Fixture f;
        f.state.view.setChecked(ControlNames::CheckKlavaVisible, false);
        f.scrollFor(14);
        f.pauseFor(6);
        QVERIFY(f.panelsShown());
        QVERIFY(!f.state.view.isVisible(ControlNames::PanelCalc));
    }

    // How the list is placed when scroll mode ends. A list that was never scrolled gets no call. A
    // scrolled list moves by the panel height. A list at its end goes to row 99. After a search,
    // the row chosen before entry (42) is chosen again and shown, even though entry cleared it.
    void afterScroll_data() {
        QTest::addColumn<bool>("atBottom");
        QTest::addColumn<bool>("scrolled");
        QTest::addColumn<bool>("searched");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("list at its top stays") << false << false << false << QStringList{};
        QTest::newRow("rows keep their place") << false << true << false << QStringList{"by 150"};
        QTest::newRow("list at its end stays at its end") << true << true << false << QStringList{"row 99"};
        QTest::newRow("row found by the search")
            << false << true << true << QStringList{"by 150", "choose 42", "row 42"};
    }
    void afterScroll() {
        QFETCH(bool, atBottom);
        QFETCH(bool, scrolled);
        QFETCH(bool, searched);
        Fixture f;
        f.list.chosen = 42;
        f.scrollFor(14);
        QCOMPARE(f.list.chosen, -1);
        f.list.atBottom = atBottom;
        f.list.scrolled = scrolled;
        f.state.afterFFind = searched;
        f.pauseFor(6);
        // The after-scroll tick is called directly and only once, so every call it makes shows up
        // in calls.
        f.mode.TimerAfterScrollTimer();
        QTEST(f.list.calls, "calls");
        QVERIFY(!f.state.afterFFind);
        // Both the search flag and afterTag are reset after the after-scroll tick.
        QCOMPARE(f.mode.afterTag, 0);
    }

    // What the after-scroll tick moves is the program's own: it starts no new scroll mode.
    void ownMovementIgnored() {
        Fixture f;
        // A nonzero afterTag marks the next movement as caused by the program.
        f.mode.afterTag = 1;
        f.mode.ListTov2ScrollViewChange();
        QVERIFY(!f.mode.TimerStartScroll.isActive());
    }

    void chosenRowShownAfterwards() {
        Fixture f;
        f.scrollFor(14);
        f.pauseFor(6);
        f.list.chosen = 5;
        f.list.scrolled = true;
        // A row chosen during the pause wins over the move by 150: only "row 5" is asked for.
        f.mode.TimerAfterScrollTimer();
        QCOMPARE(f.list.calls, QStringList{"row 5"});
    }

    void scrollTimerWraps() {
        Fixture f;
        // After 501 ticks scrollTag reads 50, not 501, so the counter wraps instead of growing
        // with every tick.
        f.pauseFor(501);
        QCOMPARE(f.mode.scrollTag, 50);
    }

    void buttons() {
        Fixture f;
        // Going down resets scrollTag from 3 to 0. Down goes to row 99 and up to row 0. With zero
        // rows, down asks for nothing.
        f.mode.scrollTag = 3;
        f.mode.ButtonDownScrollClick();
        QCOMPARE(f.mode.scrollTag, 0);
        f.mode.ButtonUpScrollClick();
        QCOMPARE(f.list.calls, (QStringList{"row 99", "row 0"}));
        f.list.rows = 0;
        f.list.calls.clear();
        f.mode.ButtonDownScrollClick();
        QVERIFY(f.list.calls.isEmpty());
    }

    // Leaving the order tab in scroll mode brings the panels back at once, but not the keypad
    // strip: the tab now shown decides about it.
    void leavingTheTab() {
        Fixture f;
        f.scrollFor(14);
        f.mode.setOrderTabShown(false);
        QVERIFY(f.panelsShown());
        // The keypad strip is left hidden and both pause timers are stopped.
        QVERIFY(!f.state.view.isVisible(ControlNames::PanelCalc));
        QVERIFY(!f.mode.TimerScroll.isActive());
        QVERIFY(!f.mode.TimerAfterScroll.isActive());
    }
};

// Runs the tests under a QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(TestScrollMode)
#include "test_scroll_mode.moc"
