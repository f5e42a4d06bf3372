#include "main_window.h"

#include "clipboard_scanner.h"
#include "control_names.h"
#include "dialog_boxes.h"
#include "dialog_form_host.h"
#include "dialog_form_window.h"
#include "document_counters.h"
#include "goods_list_controls.h"
#include "goods_list_view.h"
#include "job_names.h"
#include "keypad_strip.h"
#include "login_flow.h"
#include "main_tab.h"
#include "message_box_queue.h"
#include "order_tab.h"
#include "payment_tab.h"
#include "personal_login.h"
#include "quantity_window.h"
#include "report_tab.h"
#include "screen_colors.h"
#include "search_flow.h"
#include "settings_tabs.h"
#include "tool_bars.h"
#include "ui_log.h"
#include "view_binder.h"
#include "widget_names.h"
#include "widget_style.h"
#include "window_shadow.h"
#include "wiring_fault.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

Tmain::Tmain(QWidget *parent)
    : QMainWindow(parent), jobs_(this), progress_(state_, *this), settings_(state_, *this, ops_),
      startup_(state_, *this, settings_, ops_), dispatcher_(state_, *this, ops_, jobs_) {
    setObjectName(WidgetNames::Tmain);
    boxes_ = new MessageBoxQueue(this);
    setWindowTitle(QStringLiteral("Kavrio"));
    resize(600, 960);

    auto *central = new QWidget(this);
    central->setObjectName(WidgetNames::MainScrollBox);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget *top = buildTopToolBar(this);
    topBar_ = top;
    layout->addWidget(top);
    buildTabs();
    layout->addWidget(TabPrograms, 1);
    // The keypad strip sits right above the bottom toolbar on the tabs that type numbers.
    panelCalc_ = new PanelCalc(central);
    layout->addWidget(panelCalc_);
    QWidget *bottom = buildBottomToolBar(this);
    layout->addWidget(bottom);
    wireToolBars(top, bottom);
    setCentralWidget(central);
    // The screen decides the window's size, turned either way: the pages fit it or scroll, and a
    // keypad strip laid out for the other orientation never holds the window at its old height.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    QMainWindow::layout()->setSizeConstraint(QLayout::SetNoConstraint);

    binder_ = new ViewBinder(state_.view, this);
    shadow_ = new WindowShadow(state_.view, this, central);
    formHost_ = new DialogFormHost(stages_.dialogs, *shadow_, this);
    login_ = new LoginFlow(state_, *this, jobs_, this);
    search_ = new SearchFlow(state_, {order_.goods, order_.model, references_.goods, references_.prices},
                             *TabPrograms, stages_.disposal, this);
    scanner_ = new ClipboardScanner(state_, order_.barcode, *TabPrograms, this);
    wireOperations();
    startup_.FormCreate();
    binder_->applyAll();
    TabPrograms->setCurrentIndex(0);
    Calculat = new TCalculat(state_, order_, this);
    wireOrder();
    wireDialogForm();
    wirePayment();
    TimerClose = new QTimer(this);
    TimerClose->setObjectName(WidgetNames::TimerClose);
    TimerClose->setInterval(300);
    connect(TimerClose, &QTimer::timeout, this, [this] {
        if (navigation_.TimerCloseTimer([this](int ticks) { return login_->closeTimerTick(ticks); }))
            TimerClose->stop();
    });
    connect(login_, &LoginFlow::closeCountRequested, this, &Tmain::startCloseTimer);
    // Every change reaches the order's draft as it is made; the tick notices a load that finished.
    auto *draftTimer = new QTimer(this);
    draftTimer->setInterval(1000);
    connect(draftTimer, &QTimer::timeout, this, [this] { order_.keeper.tick(); });
    draftTimer->start();
    TimerRepaint = new QTimer(this);
    TimerRepaint->setObjectName(WidgetNames::TimerRepaint);
    TimerRepaint->setInterval(100);
    connect(TimerRepaint, &QTimer::timeout, this, &Tmain::TimerRepaintTimer);
    // The keypad window hiding takes a shadow with it, unless a dialog form still stands on it.
    connect(Calculat, &TCalculat::hidden, this, [this] {
        const TFUni *form = dialogForm();
        if (!form || !form->isVisible())
            shadow_->ShadowHide();
    });
}

Tmain::~Tmain() {
    // The forms go with the modules, before the window's children: their widgets go first.
    delete formHost_;
    formHost_ = nullptr;
}

void Tmain::wireToolBars(QWidget *top, QWidget *bottom) {
    auto button = [](QWidget *bar, const QString &name) { return bar->findChild<QPushButton *>(name); };
    connect(button(top, WidgetNames::ButtPrevTab), &QPushButton::clicked, this, [this] { stepTab(-1); });
    connect(button(top, WidgetNames::ButtNextTab), &QPushButton::clicked, this, [this] { stepTab(+1); });
    connect(button(bottom, WidgetNames::ButtHome), &QPushButton::clicked, this,
            [this] { navigation_.ButtHomeClick(); });
    connect(button(bottom, ControlNames::ButtZaiav), &QPushButton::clicked, this,
            [this] { navigation_.ButtZaiavClick(); });
    connect(button(bottom, ControlNames::ButtExitProg), &QPushButton::clicked, this,
            [this] { dispatcher_.ask(exitQuestion()); });
}

void Tmain::buildTabs() {
    TabPrograms = new QTabWidget(this);
    TabPrograms->setObjectName(ControlNames::TabPrograms);
    TabPrograms->tabBar()->setExpanding(true);
    TabPrograms->tabBar()->setUsesScrollButtons(true);
    auto *mainTab = new MainTab(state_);
    TabPrograms->addTab(mainTab, QStringLiteral("Основное"));
    TabPrograms->addTab(new OrderTab(state_), QStringLiteral("ЗАКАЗ"));
    TabPrograms->addTab(new PaymentTab(state_), QStringLiteral("ОПЛАТА"));
    reportTab_ = new ReportTab(reports_);
    TabPrograms->addTab(reportTab_, QStringLiteral("Отчеты"));
    buildSettingsTabs();
    wireNavigation();

    connect(mainTab, &MainTab::synchroniseClicked, this, [this] { exchange_.ButtonSinchrClick(); });
    connect(mainTab, &MainTab::settingsClicked, this, [this] { settingsScreens_.ButtonNastrEnableClick(); });
    connect(mainTab, &MainTab::addConnectionClicked, this, [this] { ops_.ButtAddUrLicClick(); });
    connect(mainTab, &MainTab::zagolToggled, this, [this](bool c) {
        state_.view.setChecked(ControlNames::CheckZagolVisible, c);
        applyTabHeaders(c);
    });
    connect(mainTab, &MainTab::klavaToggled, this, [this](bool c) {
        state_.view.setChecked(ControlNames::CheckKlavaVisible, c);
        ops_.CheckKlavaVisibleChange(c);
    });
}

void Tmain::buildSettingsTabs() {
    auto *main = new NastrTab(settings_.screens());
    auto *connection = new NastrConnectTab(settings_.screens());
    for (QWidget *tab : {static_cast<QWidget *>(main), static_cast<QWidget *>(connection)}) {
        // The two long captions wrap, a word a line, so the six tabs take less of the bar.
        const int index = TabPrograms->addTab(tab, tab == main ? QStringLiteral("Настройка\nосновная")
                                                               : QStringLiteral("Настройка\nподключения"));
        TabPrograms->tabBar()->setTabTextColor(index, ScreenColors::BlueViolet);
    }
    connect(main, &NastrTab::saveClicked, this, [this] { settings_.ButtSaveNastrClick(); });
    connect(connection, &NastrConnectTab::saveClicked, this,
            [this] { settingsScreens_.ButtonSaveNastrConnectClick(); });
}

void Tmain::wireOperations() {
    // The order of this company comes back as soon as its references are loaded.
    ops_.ZapolnProgZaiav = [this] {
        references_.loader.ZapolnProgZaiav();
        order_.keeper.tick();
    };
    jobs_.registerJob(JobNames::FillOrderTab, [this](const QString &) {
        progress_.pSleepIndik();
        progress_.EnabledAnimaIndik(ControlNames::TabPrograms);
        progress_.pSleepIndik();
        ops_.ZapolnProgZaiav();
        progress_.pSleepIndik();
        progress_.DisabledAnimaIndik();
    });
    ops_.RefreshInfoOtprav = [this] { RefreshInfoOtprav(state_, progress_); };
    // A step that throws skips its own last lines: the indicator stops and "Обновить" comes back
    // as after a finished job, unless a synchronisation still waits, whose end does both.
    jobs_.setFailureHandler([this](const QString &, const QString &text) {
        progress_.indikAllinfo(text);
        if (jobs_.isPending(JobNames::Synchronise))
            return;
        progress_.DisabledAnimaIndik();
        state_.view.setEnabled(ControlNames::ButtonSinchr, true);
    });
    ops_.ButtAddUrLicClick = [this] { connections_.ButtAddUrLicClick(); };
    ops_.showLoginWindow = [this](const QString &prompt, std::function<void(qint64)> done) {
        login_->open(prompt, std::move(done));
    };
    wireOrderPlacing();
    ops_.CheckZagolVisibleChange = [this](bool c) { applyTabHeaders(c); };
    connect(&state_.ComboUrLic, &ChoiceBox::currentIndexChanged, this,
            [this] { settings_.ComboUrLicChange(); });
}

void Tmain::applyTabHeaders(bool visible) {
    TabPrograms->tabBar()->setVisible(visible);
    // Without the tab headers the title bar has no row to share.
    layOutForOrientation();
}

void Tmain::selectTab(const QString &objectName) {
    if (QWidget *page = TabPrograms->findChild<QWidget *>(objectName))
        TabPrograms->setCurrentWidget(page);
    else
        reportWiringFault(lcUi, QStringLiteral("no tab is named \"%1\"").arg(objectName));
}

void Tmain::stepTab(int delta) {
    const int n = TabPrograms->count();
    for (int i = TabPrograms->currentIndex() + delta; i >= 0 && i < n; i += delta)
        if (TabPrograms->isTabVisible(i)) {
            TabPrograms->setCurrentIndex(i);
            return;
        }
}

void Tmain::wireNavigation() {
    connect(TabPrograms, &QTabWidget::currentChanged, this, [this] {
        const QWidget *page = TabPrograms->currentWidget();
        navigation_.TabProgramsChange(page ? page->objectName() : QString());
        if (TimerRepaint)
            TimerRepaint->start();
    });
    connect(&navigation_, &Navigation::selectTab, this, &Tmain::selectTab);
    connect(&navigation_, &Navigation::tabLeft, this, [this] {
        leavePaymentTab();
        // A page never outlives the tab it was built on.
        reportTab_->closePage();
    });
    connect(&navigation_, &Navigation::orderTabEntered, this, &Tmain::CreateCalcPanel);
    connect(&navigation_, &Navigation::paymentTabEntered, this, &Tmain::enterPaymentTab);
    connect(&navigation_, &Navigation::reportsTabEntered, this, [this] { reports_.enterTab(); });
    ops_.ButtZaiavClick = [this] { navigation_.ButtZaiavClick(); };
}

void Tmain::wireDialogForm() {
    ops_.ShadowHide = [this] {
        if (formHost_)
            formHost_->hideCurrent();
    };
    // The page of a past order shows in the dialog form while it is open, a report on its tab.
    ops_.kvFileHTMLBrowsView = [this](const QString &path) {
        if (TFUni *w = dialogForm())
            w->showPage(path);
        else
            reportTab_->kvFileHTMLBrowsView(path);
    };
}

TFUni *Tmain::dialogForm() const {
    return formHost_ ? formHost_->current() : nullptr;
}

void Tmain::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void Tmain::FormResize() {
    shadow_->FormResize();
    if (formHost_)
        formHost_->relayout();
    search_->FormFindRazmer();
    stages_.dialogs.relayout();
    const QWidget *page = TabPrograms->currentWidget();
    const QString name = page ? page->objectName() : QString();
    layOutForOrientation();
    if (name == ControlNames::TabZaiav || name == ControlNames::TabOpl)
        CreateCalcPanel();
    if (Calculat->isVisible())
        Calculat->CalculatRazmer(geometry());
    login_->FLoginRazmer();
    windowLayout_.GlobOpredSize();
}

void Tmain::TimerRepaintTimer() {
    TimerRepaint->stop();
    FormResize();
    update();
}

void Tmain::keyReleaseEvent(QKeyEvent *event) {
    if (navigation_.FormKeyUp(event->key())) {
        event->accept();
        return;
    }
    QMainWindow::keyReleaseEvent(event);
}

void Tmain::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // The window system showing the window again after a minimise is no new showing.
    if (event->spontaneous())
        return;
    FormShowSteps();
}

void Tmain::FormShowSteps() {
    const Startup::Shown shown = startup_.FormShow(isVisible());
    if (!shown.tab.isEmpty())
        selectTab(shown.tab);
    if (!shown.goOn) {
        // The first connection is typed on the PIN pad: once it is there, the showing goes on.
        connections_.afterAdding([this] {
            if (state_.ComboUrLic.count() > 0)
                FormShowSteps();
        });
        return;
    }
    TimerRepaint->start();
    order_.keeper.tellWaitingElsewhere();
    // The counters show from the start, not only after the first exchange.
    ops_.RefreshInfoOtprav();
    scanner_->setUp();
    // Each colouring enlarges the type: once a run is enough.
    if (!buttonsColoured_) {
        buttonsColoured_ = true;
        colourMainButtons(this);
    }
    if (!state_.VxodPersona) {
        startCloseTimer();
        return;
    }
    // Personal login first: without it the window keeps no tabs and the close timer ends the program.
    login_->open(QString(), [this](qint64 tag) {
        state_.ProverVxodPersona = tag == LoginPad::Success ? 1 : 2;
        if (state_.ProverVxodPersona == 2) {
            state_.view.setEnabled(ControlNames::TabPrograms, false);
            state_.view.setVisible(ControlNames::TabPrograms, false);
        }
        refreshForm();
        startCloseTimer();
    });
}

void Tmain::startCloseTimer() {
    navigation_.startCloseTimer();
    TimerClose->start();
}

void Tmain::refreshForm() {
    // One pixel wider and back: the platform lays the window out and paints it again.
    resize(width() + 1, height());
    resize(width() - 1, height());
}

QString Tmain::exitQuestion() const {
    return state_.comboKlient_Enabled ? QuestionTexts::ExitWithOrder : QuestionTexts::ExitProgram;
}

void Tmain::closeEvent(QCloseEvent *event) {
    // The platform's close with an order not placed asks first, as "Выход" does.
    if (state_.comboKlient_Enabled && !closeAgreed_) {
        event->ignore();
        dispatcher_.ask(QuestionTexts::ExitWithOrder);
        return;
    }
    // The window is going: why the settings could not be saved is read before it goes.
    if (!startup_.FormClose())
        boxes_->waitUntilAllClosed();
    QMainWindow::closeEvent(event);
}

void Tmain::closeMainWindow() {
    closeAgreed_ = true;
    close();
}

void Tmain::showAlertOk(const QString &pmessage, const QString &title) {
    showAlertEr(title + QStringLiteral("\r\n\r\n") + pmessage);
}

void Tmain::showAlertEr(const QString &pmessage) {
    postAlertBox(*boxes_, pmessage);
}

void Tmain::askQuestion(const QString &text, QuestionKind kind, int defaultResult,
                        std::function<void(int)> onAnswer) {
    postQuestionBox(*boxes_, text, kind, defaultResult, std::move(onAnswer));
}

void Tmain::askText(const QString &caption, const QString &prompt, const QString &value,
                    std::function<void(bool accepted, const QString &text)> onAnswer) {
    openTextBox(this, caption, prompt, value, std::move(onAnswer));
}

void Tmain::breathe() {
    QCoreApplication::processEvents();
}
