#pragma once
// The main window: creates the tabs and the modules, wires them together and implements the
// message boxes and questions for the logic. It holds no behaviour of its own beyond that.
#include "app_state.h"
#include "connections.h"
#include "exchange.h"
#include "feedback.h"
#include "job_queue.h"
#include "navigation.h"
#include "operations.h"
#include "order_editing.h"
#include "order_writer.h"
#include "payment_binding.h"
#include "payment_writer.h"
#include "placing_stages.h"
#include "progress.h"
#include "question_dispatcher.h"
#include "references.h"
#include "reports.h"
#include "settings.h"
#include "settings_screens.h"
#include "startup.h"
#include "window_layout.h"

#include <QMainWindow>
#include <memory>

class QTabWidget;
class QLabel;
class QPushButton;
class QTimer;
class ViewBinder;
class TCalculat;
class TFUni;
class PanelCalc;
class MessageBoxQueue;
class LoginFlow;
class ReportTab;
class SearchFlow;
class ClipboardScanner;
class GoodsListControls;
class WindowShadow;
class DialogFormHost;

class Tmain : public QMainWindow, public Feedback {
    Q_OBJECT
public:
    explicit Tmain(QWidget *parent = nullptr);
    ~Tmain() override;

    AppState &state() { return state_; }
    QuestionDispatcher &dispatcher() { return dispatcher_; }
    JobQueue &jobs() { return jobs_; }
    Settings &settings() { return settings_; }
    Navigation &navigation() { return navigation_; }
    SettingsScreens &settingsScreens() { return settingsScreens_; }
    Progress &progress() { return progress_; }
    OrderEditing &order() { return order_; }
    Exchange &exchange() { return exchange_; }
    Reports &reports() { return reports_; }
    PlacingStages &stages() { return stages_; }
    Connections &connections() { return connections_; }
    LoginFlow &login() const { return *login_; }
    PaymentBinding &payment() { return paymentBinding_; }
    PaymentWriter &paymentWriter() { return paymentWriter_; }
    SearchFlow &search() const { return *search_; }
    // The dialog form's widget now on screen, nullptr when none.
    TFUni *dialogForm() const;
    Operations &operations() { return ops_; }
    QTabWidget *tabs() const { return TabPrograms; }
    GoodsListControls &listControls() const { return *listControls_; }
    const Proportions &proportions() const { return windowLayout_.proportions(); }
    void selectTab(const QString &objectName);

    // Feedback
    void showAlertOk(const QString &pmessage, const QString &title) override;
    void showAlertEr(const QString &pmessage) override;
    void askQuestion(const QString &text, QuestionKind kind, int defaultResult,
                     std::function<void(int)> onAnswer) override;
    void askText(const QString &caption, const QString &prompt, const QString &value,
                 std::function<void(bool accepted, const QString &text)> onAnswer) override;
    void breathe() override;
    QRect windowRect() const override { return geometry(); }
    void setWindowRect(const QRect &rect) override { setGeometry(rect); }
    void closeMainWindow() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // "Выход" asks this; with an order not placed, the question whose default keeps working.
    QString exitQuestion() const;
    void wireToolBars(QWidget *top, QWidget *bottom);
    void buildTabs();
    void wireOperations();
    void buildSettingsTabs();
    void wireNavigation();
    void stepTab(int delta);
    void applyTabHeaders(bool visible);
    // What every showing does once the window has a connection (FormShow's later steps).
    void FormShowSteps();
    void startCloseTimer();
    void refreshForm();
    void wireOrderPlacing();
    void wireOrder();
    // What the logic asks of the dialog form's widget: hide it, show a page in it.
    void wireDialogForm();
    // The payment tab (tmain_payment.cpp): its buttons and list, and the keypad it borrows.
    void wirePayment();
    void enterPaymentTab();
    void leavePaymentTab();
    // Lays the keypad strip out for the window's size and the tab's mode, or hides it.
    void CreateCalcPanel();
    // The keypad strip back above the bottom toolbar.
    void keypadToCentral();
    // Lying, the title bar stands beside the tabs and the order tab puts its panels in a column
    // beside the goods list (tmain_orientation.cpp); upright, all stand one above the other.
    void layOutForOrientation();
    bool lying() const;
    // Every size change: the windows over this one, the proportions, the keypad strip.
    void FormResize();
    // The relayout a moment after a tab change or the start, once the new page has its sizes.
    void TimerRepaintTimer();

    AppState state_;
    Operations ops_;
    JobQueue jobs_;
    Progress progress_;
    Settings settings_;
    Startup startup_;
    SettingsScreens settingsScreens_{state_, *this, settings_};
    Navigation navigation_{state_, *this, jobs_};
    QuestionDispatcher dispatcher_;
    References references_{state_, *this, progress_, ops_};
    OrderEditing order_{state_, *this, ops_, dispatcher_, references_};
    OrderWriter writer_{state_, *this, progress_, jobs_, order_, references_};
    PlacingStages stages_{state_, *this, ops_, dispatcher_, jobs_, order_};
    Exchange exchange_{state_, *this, progress_, jobs_, ops_};
    Connections connections_{state_, *this, settings_, exchange_, ops_, dispatcher_};
    LoginFlow *login_ = nullptr;
    PaymentBinding paymentBinding_{state_, *this};
    PaymentWriter paymentWriter_{state_, *this, ops_, dispatcher_, jobs_, paymentBinding_};
    Reports reports_{state_, *this, ops_, references_, stages_.dialogs};
    SearchFlow *search_ = nullptr;
    ClipboardScanner *scanner_ = nullptr;
    GoodsListControls *listControls_ = nullptr;
    WindowLayout windowLayout_{state_, *this};

    QTabWidget *TabPrograms = nullptr;
    ReportTab *reportTab_ = nullptr;
    ViewBinder *binder_ = nullptr;
    TCalculat *Calculat = nullptr;
    PanelCalc *panelCalc_ = nullptr;
    QWidget *topBar_ = nullptr;
    QTimer *TimerClose = nullptr;
    QTimer *TimerRepaint = nullptr;
    WindowShadow *shadow_ = nullptr;
    MessageBoxQueue *boxes_ = nullptr;
    bool buttonsColoured_ = false;
    DialogFormHost *formHost_ = nullptr;
    bool closeAgreed_ = false; // the agent agreed to leave with an order not placed
};
