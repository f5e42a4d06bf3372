// Every tab and every dialog on the demo data, upright and lying: each control a finger taps is
// at least 48 px both ways, and no caption is cut. A failure names each control that is not.
#include "app_style.h"
#include "connections.h"
#include "control_names.h"
#include "demo_installation.h"
#include "dialog_form_window.h"
#include "dialog_names.h"
#include "goods_list_view.h"
#include "input_box.h"
#include "login_flow.h"
#include "order_draft.h"
#include "paths.h"
#include "record_fields.h"
#include "reports.h"
#include "search_flow.h"
#include "settings_screens.h"
#include "touch_audit.h"
#include "widget_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {
using Opener = std::function<void(Tmain &)>;

// Lets queued events and timers run. Screens whose relayout timer or dialog sizing must fire wait
// 400 ms instead.
void settle(int ms = 150) {
    QTest::qWait(ms);
}

QAbstractButton *button(Tmain &w, const QString &name) {
    auto *b = w.findChild<QAbstractButton *>(name);
    if (!b)
        qFatal("no button %s", qPrintable(name));
    return b;
}

// The order tab with a client chosen and two goods typed, as an agent has it mid-order.
void typeOrder(Tmain &w) {
    w.selectTab(ControlNames::TabZaiav);
    w.jobs().drain();
    // Takes entry 1 rather than 0 when there is more than one; with a single entry the current
    // choice stays.
    if (w.state().ComboKlients.count() > 1)
        w.state().ComboKlients.setCurrentIndex(1);
    // Types at most two rows: row 0 gets 2 and row 1 gets 3 through the keypad strip, and a
    // one-row model gets only the first.
    for (int row = 0; row < 2 && row < w.order().model.count(); ++row) {
        w.order().goods.ListTov1Change(row);
        w.order().keypad.bCalc_Click(QString::number(row + 2), KeypadSource::Strip);
    }
}

InputBox *inputBox() {
    // Returns the first visible InputBox among top-level windows, or nullptr when none is open.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<InputBox *>(top); box && box->isVisible())
            return box;
    return nullptr;
}

void openSettings(Tmain &w, const QString &tab) {
    w.selectTab(ControlNames::TabMain);
    button(w, WidgetNames::ButtonNastrEnable)->click();
    settle();
    InputBox *box = inputBox();
    // QVERIFY fails the test but returns only from this helper, so the opener goes on and the
    // audit still runs.
    QVERIFY(box);
    // The password is tapped key by key on buttons named InputBoxKey plus the character.
    for (const QChar c : SettingsScreens::Password)
        box->findChild<QAbstractButton *>(WidgetNames::InputBoxKey + c)->click();
    box->accept();
    settle();
    w.selectTab(tab);
}

// A past order of the first client, so the history has a row to show.
void writePastOrder(Tmain &w) {
    AppState &s = w.state();
    const QString archive = joinPath(s.PathSaveNowZ, s.pReservMail);
    QVERIFY(QDir().mkpath(archive));
    // Takes field 1 of the first client entry's element split on '|', and field 4 of goods entry 1
    // split on ';'.
    const QString client = fieldAt(s.ar_sprKl.at(0)[1], QLatin1Char('|'), 1).toString();
    const QString code = fieldAt(s.ar_sprTov.at(1), QLatin1Char(';'), 4).toString();
    QVERIFY(writeTextLines(joinPath(archive, QStringLiteral("0101090000.") + s.KodFileEx),
                           {QStringLiteral("@%1;авто|TimeStart=01.01.2026 09:00:00|").arg(client),
                            code + QStringLiteral(";125,5;2;")}));
}

// Built once on the first call. The row index stored by everyScreen_data points into this list, so
// its order ties the two together.
const QList<std::pair<const char *, Opener>> &screens() {
    static const QList<std::pair<const char *, Opener>> all{
        {"main tab", [](Tmain &w) { w.selectTab(ControlNames::TabMain); }},
        {"order tab", typeOrder},
        {"basket switch on",
         [](Tmain &w) {
             typeOrder(w);
             w.findChild<QAbstractButton *>(ControlNames::SwitchAllSklad)->click();
         }},
        {"width slider",
         [](Tmain &w) {
             typeOrder(w);
             w.operations().CreateTrackNastr();
         }},
        {"payment tab",
         [](Tmain &w) {
             typeOrder(w);
             w.selectTab(ControlNames::TabOpl);
         }},
        {"reports tab", [](Tmain &w) { w.selectTab(ControlNames::TabRep); }},
        {"main settings", [](Tmain &w) { openSettings(w, ControlNames::TabNastr); }},
        {"connection settings", [](Tmain &w) { openSettings(w, ControlNames::TabNastrConnect); }},
        {"password box",
         [](Tmain &w) {
             w.selectTab(ControlNames::TabMain);
             button(w, WidgetNames::ButtonNastrEnable)->click();
         }},
        {"stock check",
         [](Tmain &w) {
             typeOrder(w);
             w.stages().stock.formirProverOstTovDialog();
         }},
        {"delivery date",
         [](Tmain &w) {
             typeOrder(w);
             w.stages().dialogs.DialogSelDate();
         }},
        {"note",
         [](Tmain &w) {
             typeOrder(w);
             w.stages().dialogs.DialogPrimZakaz();
         }},
        {"basket",
         [](Tmain &w) {
             typeOrder(w);
             w.stages().dialogs.ButtonViewDocClick();
         }},
        {"payment kinds",
         [](Tmain &w) {
             typeOrder(w);
             // The payment kinds are set before the dialog is built, and the amounts arrive as one
             // CRLF-separated text.
             w.state().ListRaspredOplat = {QStringLiteral("1,Наличные"), QStringLiteral("2,Карта")};
             w.stages().dialogs.formirRaspredOplDialog(QStringLiteral("1500\r\n320,50"));
         }},
        {"order history",
         [](Tmain &w) {
             typeOrder(w);
             writePastOrder(w);
             // Switches to client 0, the one writePastOrder wrote the order for, before the
             // reports fill the history.
             w.state().ComboKlients.setCurrentIndex(0);
             w.reports().PopupKlChange(QStringLiteral("Заказы, заполнить"));
             w.stages().dialogs.ListViewAllChange(0);
         }},
        {"goods search",
         [](Tmain &w) {
             typeOrder(w);
             button(w, ControlNames::SBFindTov)->click();
         }},
        {"client search",
         [](Tmain &w) {
             typeOrder(w);
             button(w, ControlNames::SBFindKl)->click();
         }},
        {"quantity window",
         [](Tmain &w) {
             typeOrder(w);
             // The signal is emitted directly for row 0 instead of tapping the goods list.
             emit w.findChild<GoodsListView *>(ControlNames::ListTov)->quantityRequested(0);
         }},
        {"client menu",
         [](Tmain &w) {
             typeOrder(w);
             button(w, ControlNames::ButInfoDolg)->click();
         }},
        {"numbering menu",
         [](Tmain &w) {
             typeOrder(w);
             w.state().menuOKItems = {QStringLiteral("авто"), QStringLiteral("ручная")};
             w.operations().showMenuOK();
         }},
        {"company PIN pad", [](Tmain &w) { w.operations().showLoginWindow(UrLicPinPrompt, [](qint64) {}); }},
    };
    return all;
}

// What stands in front: a window or menu over the main window, or the dialog form inside it;
// what lies under them is not for the finger until they close.
QList<QWidget *> frontmost(Tmain &w) {
    // Any visible top-level window other than the main window counts as in front, and then the
    // main window itself is left out of the audit.
    QList<QWidget *> front;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != &w)
            front << top;
    if (!front.isEmpty())
        return front;
    // With nothing over the window, a visible dialog form is audited instead of the main window.
    if (QWidget *form = w.dialogForm(); form && form->isVisible())
        return {form};
    return {&w};
}

// Prefixes each finding with the object name of the window it came from, so a failure says where
// the control stands.
QStringList auditShown(Tmain &w, QStringList (*audit)(QWidget *)) {
    QStringList found;
    for (QWidget *top : frontmost(w))
        for (const QString &f : audit(top))
            found << QStringLiteral("%1: %2").arg(top->objectName(), f);
    return found;
}
} // namespace

class TestTouchTargetsUi : public QObject {
    Q_OBJECT
    DemoInstallation demo_;
    // Opened afresh for each row and destroyed in cleanup.
    std::unique_ptr<Tmain> w_;

private slots:
    void initTestCase() {
        // The touch style is applied once, before any window exists, since the audit measures
        // against it. The demo data is generated once for all rows.
        applyTouchStyle(*qApp);
        QVERIFY(demo_.generate());
    }
    void cleanup() {
        // Leftover dialogs and menus are closed so they do not count as frontmost for the next
        // row.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != w_.get() && top->isVisible())
                top->close();
        w_.reset();
        // Each screen starts on no order: the one typed for the last would come back.
        QVERIFY(QDir(orderDraftFolder()).removeRecursively());
    }

    void everyScreen_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("screen");
        // Two sizes times every screen makes the rows, named like "600x960 main tab".
        for (const QSize size : {QSize(600, 960), QSize(960, 600)})
            for (int i = 0; i < screens().size(); ++i)
                QTest::addRow("%dx%d %s", size.width(), size.height(), screens().at(i).first) << size << i;
    }
    void everyScreen() {
        QFETCH(QSize, size);
        QFETCH(int, screen);
        // Both KVBrowse switches are written as "Да" before the window opens, so the audited
        // layout has them on.
        QVERIFY(demo_.writeSettings(demo_.work, {},
                                    {QStringLiteral("[KVBrowse]"), QStringLiteral("CheckZagolVisible=Да"),
                                     QStringLiteral("CheckKlavaVisible=Да")}));
        QVERIFY((w_ = DemoInstallation::open()));
        w_->resize(size);
        settle();
        // The opener runs only after the window has settled at the row's size.
        screens().at(screen).second(*w_);
        // The relayout timer and the dialogs' own sizing run.
        settle(400);
        const QStringList small = auditShown(*w_, touch_audit::smallTargets);
        const QStringList elided = auditShown(*w_, touch_audit::elidedTexts);
        // Both lists go into one message, so a single row reports every small and every cut
        // control at once.
        QVERIFY2(small.isEmpty() && elided.isEmpty(),
                 qPrintable(QStringLiteral("\nunder a finger:\n  ") + small.join(QStringLiteral("\n  ")) +
                            QStringLiteral("\ncut:\n  ") + elided.join(QStringLiteral("\n  "))));
    }

    // The camera scanner's "Скан" stands on the order tab, tinted and in larger type, as high as
    // the bottom toolbar, and the tab still fits a finger and its captions either way.
    void scanButtonWithTheSetting_data() { givenSizesHold_data(); }
    void scanButtonWithTheSetting() {
        QFETCH(QSize, size);
        QVERIFY(demo_.writeSettings(demo_.work, {QStringLiteral("Сканер камера, приложение ZXing=Да")}));
        QVERIFY((w_ = DemoInstallation::open()));
        w_->resize(size);
        typeOrder(*w_);
        settle(400);
        auto *scan = w_->findChild<QPushButton *>(ControlNames::ButtonScan);
        QVERIFY(scan);
        QVERIFY(scan->isVisible());
        QCOMPARE(scan->text(), QStringLiteral("Скан"));
        // The tint is checked as a colour string inside the button's own stylesheet.
        QVERIFY(scan->styleSheet().contains(QStringLiteral("#ff00ffff")));
        QCOMPARE(scan->height(), button(*w_, ControlNames::ButtOK)->height());
        // The geometry must lie within the parent's rect, so the button is not clipped.
        QVERIFY(scan->parentWidget()->rect().contains(scan->geometry()));
        const QStringList found =
            auditShown(*w_, touch_audit::smallTargets) + auditShown(*w_, touch_audit::elidedTexts);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        w_->selectTab(ControlNames::TabMain);
        // Leaving the order tab must hide the scan button.
        QVERIFY(!scan->isVisible());
    }

    // Sizes a screen gives its own controls stand against the touch stylesheet: the dialog
    // form's button a third of the form, its total in large type, the search's "ok" a third of
    // the search window and its price a sixth.
    void givenSizesHold_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("upright") << QSize(600, 960);
        QTest::newRow("lying") << QSize(960, 600);
    }
    void givenSizesHold() {
        QFETCH(QSize, size);
        QVERIFY(demo_.writeSettings(demo_.work));
        QVERIFY((w_ = DemoInstallation::open()));
        w_->resize(size);
        typeOrder(*w_);
        w_->stages().dialogs.ButtonViewDocClick();
        settle();
        QVERIFY(w_->dialogForm());
        const auto *form = w_->dialogForm()->findChild<QWidget *>(DialogNames::FUni);
        const auto *arrow = form->findChild<QWidget *>(DialogNames::ButtonOk);
        // The result is rounded, so a form 600 wide needs 200 and one 601 wide also needs 200.
        QCOMPARE(arrow->width(), qRound(form->width() / 3.0));
        QCOMPARE(form->findChild<QLabel *>(DialogNames::LabelSummaKorzin)->fontInfo().pointSize(), 30);
        // The form is freed before the search opens.
        w_->stages().dialogs.freeNow();

        button(*w_, ControlNames::SBFindTov)->click();
        settle();
        QWidget *find = nullptr;
        // The search window is found by its object name; if several visible windows match, the
        // last one wins.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("FFind") && top->isVisible())
                find = top;
        QVERIFY(find);
        // Integer division here: a search 960 wide needs 320, and one 600 wide needs a price label
        // of 100.
        QCOMPARE(find->findChild<QWidget *>(WidgetNames::SBClose)->width(), find->width() / 3);
        QCOMPARE(find->findChild<QWidget *>(WidgetNames::LabelFindDopInfo)->width(), find->width() / 6);
    }
};

QTEST_MAIN(TestTouchTargetsUi)
#include "test_touch_targets_ui.moc"
