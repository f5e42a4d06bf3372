// Loading the demo references on the real main window, offscreen, and choosing clients with the
// finger.
#include "control_names.h"
#include "demo_installation.h"
#include "main_window.h"
#include "paths.h"
#include "settings_file.h"
#include "text_file.h"
#include "widget_names.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The status text a blocked client puts on the order screen; it is compared whole, with the CR LF
// between its two sentences.
const QString Blocked =
    QStringLiteral("Покупатель заблокирован! Неоплата по сроку!\r\nОтгрузка заблокирована!");
} // namespace

// Each case gets a freshly generated demo installation in init and a main window opened by start;
// cleanup drops the window before the installation it reads from.
class TestReferenceUi : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoInstallation> demo_;
    std::unique_ptr<Tmain> w_;
    QString work_;

    // A missing widget ends the whole run with qFatal, because callers use the returned pointer at
    // once inside expressions where QVERIFY could not return.
    template <typename T> T *find(const QString &name) {
        T *widget = w_->findChild<T *>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }
    // The settings are written before the window is opened, so the window opens on the given
    // folder; the wrong-folder case relies on this order.
    void start(const QString &folder) {
        QVERIFY(demo_->writeSettings(folder));
        QVERIFY((w_ = DemoInstallation::open()));
    }
    void openTab(const QString &tab) {
        // Draining the jobs after selecting the tab lets the checks that follow see whatever
        // loading the tab's entry started.
        w_->selectTab(tab);
        w_->jobs().drain();
    }
    // Opens the drop-down list and picks the entry, as a finger on the list does.
    void choose(const QString &comboName, int index) {
        auto *combo = find<QComboBox>(comboName);
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        QTRY_VERIFY(list->isVisible());
        // The pick goes through the popup's view and a Return key rather than setCurrentIndex on
        // the combo, so the combo changes the way a tap on the list changes it.
        list->setCurrentIndex(combo->model()->index(index, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(combo->currentIndex(), index);
    }

private slots:
    void init();
    void cleanup() {
        w_.reset();
        demo_.reset();
    }
    void enteringTheTabLoads_data();
    void enteringTheTabLoads();
    void blockedClientLocksTheOrderScreen();
    void wrongFolderSendsToTheSettings();
};

void TestReferenceUi::init() {
    // The work folder is taken before generate runs; a failed generate fails the case here.
    demo_ = std::make_unique<DemoInstallation>();
    work_ = demo_->work;
    QVERIFY(demo_->generate());
}

void TestReferenceUi::enteringTheTabLoads_data() {
    QTest::addColumn<QString>("tab");
    QTest::newRow("order") << ControlNames::TabZaiav;
    QTest::newRow("payment") << ControlNames::TabOpl;
}

// The expected clients come straight from spr_kl.txt: a line "A|12.50;x" must show "A" in the
// client list and "12.50" on the debt button.
void TestReferenceUi::enteringTheTabLoads() {
    QFETCH(QString, tab);
    QStringList clients;
    QVERIFY(readTextLines(joinPath(work_, "spr_kl.txt"), &clients).ok());
    start(work_);
    // Nothing is loaded before a tab is entered, and entering either the order or the payment tab
    // loads everything.
    QVERIFY(!w_->state().allZagruz);
    QList<int> steps;
    // Records every value the progress bar holds whenever the view state reports it changed, so
    // the steps can be checked after loading ends.
    connect(&w_->state().view, &ViewState::changed, this, [&](const QString &name) {
        if (name == ControlNames::Progress)
            steps << find<QProgressBar>(ControlNames::Progress)->value();
    });
    openTab(tab);
    QVERIFY(w_->state().allZagruz);

    auto *klients = find<QComboBox>(ControlNames::ComboKlients);
    auto *money = find<QComboBox>(WidgetNames::ComboMoney_klient);
    auto *groups = find<QComboBox>(ControlNames::ComboGrTov);
    QCOMPARE(klients->count(), clients.size());
    QCOMPARE(money->count(), clients.size());
    // The group list holds exactly the groups in the loaded state, and more than one of them.
    QCOMPARE(groups->count(), w_->state().ar_gr.size());
    QVERIFY(groups->count() > 1);
    QCOMPARE(klients->currentIndex(), 0);
    QCOMPARE(klients->currentText(), clients[0].section('|', 0, 0));
    QCOMPARE(groups->currentIndex(), 0);
    QCOMPARE(groups->currentText(), w_->state().ar_gr[0]);
    const QString debt = clients[0].section('|', 1, 1).section(';', 0, 0);
    QCOMPARE(find<QPushButton>(ControlNames::ButInfoDolg)->text(), debt);
    // The four steps on the main tab's bar, which ends empty.
    for (int step = 1; step <= 4; ++step)
        QVERIFY(steps.contains(step));
    QCOMPARE(find<QProgressBar>(ControlNames::Progress)->value(), 0);
}

void TestReferenceUi::blockedClientLocksTheOrderScreen() {
    start(work_);
    openTab(ControlNames::TabZaiav);
    auto *klients = find<QComboBox>(ControlNames::ComboKlients);
    int blocked = -1;
    // The search starts at the first client but must find one after it, since choosing index 0
    // later has to unlock the screen again.
    for (int i = 0; i < klients->count() && blocked < 0; ++i)
        if (klients->itemText(i).contains("(!)"))
            blocked = i;
    QVERIFY2(blocked > 0, "the demo clients hold a blocked client after the first");

    choose(ControlNames::ComboKlients, blocked);
    QVERIFY(!find<QComboBox>(ControlNames::ComboGrTov)->isEnabled());
    QVERIFY(!find<QWidget>(ControlNames::ListTov)->isEnabled());
    QVERIFY(klients->isEnabled()); // another client can still be chosen
    auto *status = find<QLabel>(ControlNames::labelFullName);
    QCOMPARE(status->text(), Blocked);
    QCOMPARE(status->palette().color(QPalette::WindowText), QColor(Qt::red));
    const QModelIndex entry = klients->model()->index(blocked, 0);
    // The blocked client is red both in the status line and in its own entry of the drop-down
    // list.
    QCOMPARE(entry.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));

    choose(ControlNames::ComboKlients, 0);
    QVERIFY(find<QComboBox>(ControlNames::ComboGrTov)->isEnabled());
    QVERIFY(find<QWidget>(ControlNames::ListTov)->isEnabled());
    QVERIFY(status->text() != Blocked);
}

void TestReferenceUi::wrongFolderSendsToTheSettings() {
    // A folder under the documents path that the case expects not to exist.
    const QString missing = joinPath(demo_->docs.path(), "нет");
    start(missing);
    openTab(ControlNames::TabZaiav);
    QMessageBox *box = nullptr;
    // The alert is looked for among top-level widgets by name and visibility; if several match,
    // the last one wins.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<QMessageBox *>(w);
            b && b->objectName() == WidgetNames::AlertBox && b->isVisible())
            box = b;
    QVERIFY(box);
    // The message joins its parts with bare CR and shows the path with a trailing separator.
    QCOMPARE(box->text(), "Путь к данным указан неверно! \r" + withTrailingSeparator(missing) +
                              "\rтребуется настройка программы!, перейдите в раздел \"Настройки\"");
    QVERIFY(!w_->state().allZagruz);
    QCOMPARE(find<QComboBox>(ControlNames::ComboKlients)->count(), 0);
}

QTEST_MAIN(TestReferenceUi)
#include "test_reference_ui.moc"
