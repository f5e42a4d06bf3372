/*
 * Builds the main window as one column: the top toolbar, the tabs, the keypad strip and the bottom
 * toolbar. It then creates the helper objects and wires buttons, tab changes and the logic's
 * Operations callbacks to the modules held as members. The constructor's order matters: the tabs
 * come before the flows that take TabPrograms, the callbacks come before FormCreate, and Calculat
 * and panelCalc_ come before wireOrder. Showing runs FormShowSteps, which can wait for a first
 * connection or a personal login before the close timer starts. Alerts and questions go through a
 * MessageBoxQueue, and each dialog form gets one TFUni kept in formWidgets_ until the form is
 * freed.
 */
#include "tmain.h"

#include "busy_indicator.h"
#include "calculat.h"
#include "client_popup.h"
#include "clipboard_scanner.h"
#include "control_names.h"
#include "document_counters.h"
#include "goods_list_controls.h"
#include "goods_list_view.h"
#include "goods_pane.h"
#include "input_box.h"
#include "job_names.h"
#include "login_flow.h"
#include "main_tab.h"
#include "message_box_queue.h"
#include "order_tab.h"
#include "panel_calc.h"
#include "payment_tab.h"
#include "personal_login.h"
#include "report_tab.h"
#include "search_flow.h"
#include "settings_tabs.h"
#include "tfuni.h"
#include "ui_log.h"
#include "view_binder.h"
#include "widget_names.h"
#include "widget_style.h"
#include "window_shadow.h"
#include "wiring_fault.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QPushButton *makeButton(const QString &caption, const QString &name, QWidget *parent) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // A finger high and no more: the window fits lying on its side.
    b->setMinimumHeight(TouchFloor);
    // The expanding width lets the buttons share the row's width among themselves.
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}
} // namespace

// Modules built here take the window as their Feedback; jobs_ takes it as its parent object.
Tmain::Tmain(QWidget *parent)
    : QMainWindow(parent), jobs_(this), progress_(state_, *this), settings_(state_, *this, ops_),
      startup_(state_, *this, settings_, ops_), dispatcher_(state_, *this, ops_, jobs_) {
    setObjectName(WidgetNames::Tmain);
    // The queue exists before anything can post an alert, including startup_.FormCreate below.
    boxes_ = new MessageBoxQueue(this);
    setWindowTitle(QStringLiteral("Kavrio"));
    // The start size is upright, 600 by 960, so lying() stays false until the window is resized
    // wider than it is high.
    resize(600, 960);

    auto *central = new QWidget(this);
    central->setObjectName(WidgetNames::MainScrollBox);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopToolBar());
    buildTabs();
    // Stretch 1 gives the tabs all the height that the toolbars and the strip do not take.
    layout->addWidget(TabPrograms, 1);
    // The keypad strip sits right above the bottom toolbar on the tabs that type numbers.
    panelCalc_ = new PanelCalc(central);
    layout->addWidget(panelCalc_);
    layout->addWidget(buildBottomToolBar());
    setCentralWidget(central);
    // The screen decides the window's size, turned either way: the pages fit it or scroll, and a
    // keypad strip laid out for the other orientation never holds the window at its old height.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    QMainWindow::layout()->setSizeConstraint(QLayout::SetNoConstraint);

    // Built after the widgets it targets exist. Changes made from now on reach them at once, and
    // applyAll below catches up on everything set earlier.
    binder_ = new ViewBinder(state_.view, this);
    shadow_ = new WindowShadow(state_.view, this, central);
    login_ = new LoginFlow(state_, *this, jobs_, this);
    // The search flow gets the goods and price parts of the order and references, the tab widget
    // and the disposal stage.
    search_ = new SearchFlow(state_, {order_.goods, order_.model, references_.goods, references_.prices},
                             *TabPrograms, stages_.disposal, this);
    scanner_ = new ClipboardScanner(state_, order_.barcode, *TabPrograms, this);
    // The callbacks are in place before FormCreate runs.
    wireOperations();
    startup_.FormCreate();
    // Everything FormCreate put into the view state now reaches the widgets made above.
    binder_->applyAll();
    TabPrograms->setCurrentIndex(0);
    Calculat = new TCalculat(state_, order_, this);
    // wireOrder uses Calculat and panelCalc_, so both have to exist by this point.
    wireOrder();
    wireDialogForm();
    wirePayment();
    TimerClose = new QTimer(this);
    TimerClose->setObjectName(WidgetNames::TimerClose);
    // Every 300 ms the navigation counts a tick, asking the login flow about it. The timer stops
    // once TimerCloseTimer returns true.
    TimerClose->setInterval(300);
    connect(TimerClose, &QTimer::timeout, this, [this] {
        if (navigation_.TimerCloseTimer([this](int ticks) { return login_->closeTimerTick(ticks); }))
            TimerClose->stop();
    });
    connect(login_, &LoginFlow::closeCountRequested, this, &Tmain::startCloseTimer);
    // The repaint timer is made only after buildTabs has wired currentChanged, which is why that
    // handler checks it for null.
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
    qDeleteAll(formWidgets_);
}

// Builds the top bar from the arrows, the title, a named panel and the busy indicator, and
// connects the arrows to stepTab.
QWidget *Tmain::buildTopToolBar() {
    auto *bar = new QWidget(this);
    bar->setObjectName(WidgetNames::ToolBarTop);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    auto *prev = makeButton(QStringLiteral("◀"), WidgetNames::ButtPrevTab, bar);
    auto *next = makeButton(QStringLiteral("▶"), WidgetNames::ButtNextTab, bar);
    prev->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    next->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    prev->setMinimumWidth(64);
    next->setMinimumWidth(64);
    auto *title = new QLabel(QStringLiteral("Kavrio"), bar);
    title->setObjectName(ControlNames::ToolBarLabel);
    title->setAlignment(Qt::AlignCenter);
    // The title is added with stretch 1 and sits between the arrows, each held at 64 pixels wide.
    takeGivenWidth(title);
    auto *panel = new QWidget(bar);
    panel->setObjectName(ControlNames::PanelTopToolBar);
    row->addWidget(prev);
    row->addWidget(title, 1);
    row->addWidget(panel);
    // Above the tabs, so a long job is seen whichever tab the agent is on.
    row->addWidget(new BusyIndicator(bar));
    row->addWidget(next);
    // The arrows step to the nearest visible tab on either side and do not wrap around.
    connect(prev, &QPushButton::clicked, this, [this] { stepTab(-1); });
    connect(next, &QPushButton::clicked, this, [this] { stepTab(+1); });
    return bar;
}

QWidget *Tmain::buildBottomToolBar() {
    auto *bar = new QWidget(this);
    bar->setObjectName(ControlNames::ToolBarBottom);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    auto *home = makeButton(QStringLiteral("Домой"), WidgetNames::ButtHome, bar);
    auto *order = makeButton(QStringLiteral("Заявка"), ControlNames::ButtZaiav, bar);
    auto *knops = new QWidget(bar);
    knops->setObjectName(ControlNames::PanelKnops);
    auto *knopsRow = new QHBoxLayout(knops);
    knopsRow->setContentsMargins(0, 0, 0, 0);
    knopsRow->addWidget(makeButton(QStringLiteral("Отменить"), ControlNames::ButtonCancelZaia, knops));
    knopsRow->addWidget(makeButton(QStringLiteral("Документ"), ControlNames::ButtonViewDoc, knops));
    knopsRow->addWidget(makeButton(QStringLiteral("Сумма"), ControlNames::ButtonSummaInfo, knops));
    auto *exit = makeButton(QStringLiteral("Выход"), ControlNames::ButtExitProg, bar);
    auto *ok = makeButton(QStringLiteral("Оформить"), ControlNames::ButtOK, bar);
    row->addWidget(home);
    row->addWidget(order);
    row->addWidget(knops, 3);
    row->addWidget(exit);
    row->addWidget(ok);
    connect(home, &QPushButton::clicked, this, [this] { navigation_.ButtHomeClick(); });
    connect(order, &QPushButton::clicked, this, [this] { navigation_.ButtZaiavClick(); });
    // Exit asks the exit question through the dispatcher rather than calling close(), so the
    // logic's answer decides whether the window leaves.
    connect(exit, &QPushButton::clicked, this, [this] { dispatcher_.ask(QuestionTexts::ExitProgram); });
    return bar;
}

void Tmain::buildTabs() {
    TabPrograms = new QTabWidget(this);
    TabPrograms->setObjectName(ControlNames::TabPrograms);
    // Expanding headers fill the bar, and scroll buttons appear when the six headers do not fit.
    TabPrograms->tabBar()->setExpanding(true);
    TabPrograms->tabBar()->setUsesScrollButtons(true);
    auto *mainTab = new MainTab(state_);
    TabPrograms->addTab(mainTab, QStringLiteral("Основное"));
    // Adding order fixes the indices: 0 main, 1 order, 2 payment, 3 reports, and 4 and 5 the
    // settings tabs. stepTab walks these indices.
    TabPrograms->addTab(new OrderTab(state_), QStringLiteral("ЗАКАЗ"));
    TabPrograms->addTab(new PaymentTab(state_), QStringLiteral("ОПЛАТА"));
    reportTab_ = new ReportTab(reports_);
    TabPrograms->addTab(reportTab_, QStringLiteral("Отчеты"));
    buildSettingsTabs();
    // Connects currentChanged while TimerRepaint is still null, hence the null check in that
    // handler.
    wireNavigation();

    connect(mainTab, &MainTab::synchroniseClicked, this, [this] { exchange_.ButtonSinchrClick(); });
    connect(mainTab, &MainTab::settingsClicked, this, [this] { settingsScreens_.ButtonNastrEnableClick(); });
    connect(mainTab, &MainTab::addConnectionClicked, this, [this] { ops_.ButtAddUrLicClick(); });
    // The check is stored in the view state and applied to the tab bar in the same step.
    connect(mainTab, &MainTab::zagolToggled, this, [this](bool c) {
        state_.view.setChecked(ControlNames::CheckZagolVisible, c);
        applyTabHeaders(c);
    });
    connect(mainTab, &MainTab::klavaToggled, this, [this](bool c) {
        state_.view.setChecked(ControlNames::CheckKlavaVisible, c);
        // Runs whatever wireOrder later put into CheckKlavaVisibleChange.
        ops_.CheckKlavaVisibleChange(c);
    });
}

void Tmain::buildSettingsTabs() {
    auto *main = new NastrTab(state_.nastrScreens);
    auto *connection = new NastrConnectTab(state_.nastrScreens);
    // The casts let both tab types share one initializer list of QWidget pointers.
    for (QWidget *tab : {static_cast<QWidget *>(main), static_cast<QWidget *>(connection)}) {
        const int index = TabPrograms->addTab(tab, tab == main ? QStringLiteral("Настройка основная")
                                                               : QStringLiteral("Настройка подключения"));
        // Only the two settings tabs get this header text colour.
        TabPrograms->tabBar()->setTabTextColor(index, QColor::fromRgba(0xFF8A2BE2));
    }
    connect(main, &NastrTab::saveClicked, this, [this] { settings_.ButtSaveNastrClick(); });
    connect(connection, &NastrConnectTab::saveClicked, this,
            [this] { settingsScreens_.ButtonSaveNastrConnectClick(); });
}

void Tmain::wireOperations() {
    // The same loader runs directly through this callback, and as the FillOrderTab job with the
    // busy animation around it.
    ops_.ZapolnProgZaiav = [this] { references_.loader.ZapolnProgZaiav(); };
    jobs_.registerJob(JobNames::FillOrderTab, [this](const QString &) {
        progress_.pSleepIndik();
        progress_.EnabledAnimaIndik(ControlNames::TabPrograms);
        progress_.pSleepIndik();
        references_.loader.ZapolnProgZaiav();
        progress_.pSleepIndik();
        progress_.DisabledAnimaIndik();
    });
    ops_.RefreshInfoOtprav = [this] { RefreshInfoOtprav(state_, progress_); };
    ops_.ButtAddUrLicClick = [this] { connections_.ButtAddUrLicClick(); };
    ops_.showLoginWindow = [this](const QString &prompt, std::function<void(qint64)> done) {
        login_->open(prompt, std::move(done));
    };
    wireOrderPlacing();
    ops_.CheckZagolVisibleChange = [this](bool c) { applyTabHeaders(c); };
    // Any change of the chosen connection goes to the settings module.
    connect(&state_.ComboUrLic, &ChoiceBox::currentIndexChanged, this,
            [this] { settings_.ComboUrLicChange(); });
}

void Tmain::wireOrderPlacing() {
    jobs_.registerJob(JobNames::PlaceOrder, [this](const QString &) {
        progress_.pSleepIndik();
        progress_.EnabledAnimaIndik(ControlNames::TabPrograms);
        progress_.pSleepIndik();
        writer_.RecOK();
        progress_.DisabledAnimaIndik();
    });
    // The numbering pop-up opens over the order button; closing it without a choice does nothing.
    ops_.showMenuOK = [this] {
        // A new menu is made on every call and deleted on close, so repeated calls leave no menus
        // behind.
        auto *menu = new QMenu(this);
        menu->setObjectName(ControlNames::menuOK);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (int i = 0; i < state_.menuOKItems.size(); ++i)
            menu->addAction(state_.menuOKItems.at(i), this, [this, i] { stages_.placing.menuOKChange(i); });
        QWidget *ok = findChild<QWidget *>(ControlNames::ButtOK);
        // The menu's top-left corner opens at the order button's top-left corner, or at the cursor
        // when no button by that name is found.
        menu->popup(ok ? ok->mapToGlobal(QPoint(0, 0)) : QCursor::pos());
    };
}

void Tmain::applyTabHeaders(bool visible) {
    TabPrograms->tabBar()->setVisible(visible);
}

void Tmain::selectTab(const QString &objectName) {
    // With an unknown name, a wiring fault is reported and the current tab stays as it is.
    if (QWidget *page = TabPrograms->findChild<QWidget *>(objectName))
        TabPrograms->setCurrentWidget(page);
    else
        reportWiringFault(lcUi, QStringLiteral("no tab is named \"%1\"").arg(objectName));
}

// For example, with six tabs, current index 1, tab 2 hidden and delta +1: i=2 is skipped, and i=3
// is visible and selected. Past either end, nothing changes.
void Tmain::stepTab(int delta) {
    const int n = TabPrograms->count();
    for (int i = TabPrograms->currentIndex() + delta; i >= 0 && i < n; i += delta)
        if (TabPrograms->isTabVisible(i)) {
            TabPrograms->setCurrentIndex(i);
            return;
        }
}

void Tmain::wireNavigation() {
    // Every tab change passes the new page's objectName to the navigation, or an empty string when
    // there is no page. It also restarts the 100 ms repaint, so the layout runs once the page has
    // its size.
    connect(TabPrograms, &QTabWidget::currentChanged, this, [this] {
        const QWidget *page = TabPrograms->currentWidget();
        navigation_.TabProgramsChange(page ? page->objectName() : QString());
        if (TimerRepaint)
            TimerRepaint->start();
    });
    connect(&navigation_, &Navigation::selectTab, this, &Tmain::selectTab);
    // On each tabLeft signal, the payment binding leaves its tab and the strip returns to the
    // central column.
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

void Tmain::wireOrder() {
    auto *orderTab = TabPrograms->findChild<OrderTab *>();
    auto *pane = new GoodsPane(order_, ops_, orderTab->goodsArea());
    orderTab->goodsArea()->layout()->addWidget(pane);
    // The keypad window is laid out against the window's geometry at each request for a quantity.
    connect(pane, &GoodsPane::quantityRequested, this, [this] { Calculat->VvodKolZaia(geometry()); });
    windowLayout_.watchTabs(*TabPrograms);
    listControls_ = new GoodsListControls(state_, order_.model, ops_, *pane->list(), *TabPrograms, this);
    connect(listControls_, &GoodsListControls::sizesChanged, this, [this] { windowLayout_.GlobOpredSize(); });
    // Restored panels can change the strip's holder, so the strip is laid out again.
    connect(&listControls_->scrollMode(), &ScrollMode::panelsRestored, this, [this] { CreateCalcPanel(); });
    auto *basket = orderTab->findChild<QCheckBox *>(ControlNames::SwitchAllSklad);
    connect(basket, &QCheckBox::toggled, this, [this](bool on) { order_.goods.SwitchAllSkladSwitch(on); });

    // Three order buttons share the bar with four others: smaller type keeps their captions whole.
    findChild<QWidget *>(ControlNames::PanelKnops)
        ->setStyleSheet(QStringLiteral("QPushButton { font-size: 10pt; padding: 2px 1px; }"));
    // Buttons are found by objectName anywhere under the window, including those on the toolbars.
    auto button = [this](const QString &name) { return findChild<QPushButton *>(name); };
    connect(button(ControlNames::ButtonCancelZaia), &QPushButton::clicked, this,
            [this] { ops_.ButtonCancelZaiaClick(); });
    connect(button(ControlNames::ButtonSummaInfo), &QPushButton::clicked, this,
            [this] { order_.lines.ButtonSummaInfoClick(); });
    connect(button(ControlNames::ButtonViewDoc), &QPushButton::clicked, this,
            [this] { ops_.ButtonViewDocClick(); });
    // Here the order button goes through the Operations callback ButtOKClick.
    connect(button(ControlNames::ButtOK), &QPushButton::clicked, this, [this] { ops_.ButtOKClick(); });
    QPushButton *debt = button(ControlNames::ButInfoDolg);
    connect(debt, &QPushButton::clicked, this, [this, debt] { showClientPopup(reports_, debt); });

    // The reference stays valid for the connections below because order_ lives as long as the
    // window.
    KeypadInput &keypad = order_.keypad;
    connect(panelCalc_, &PanelCalc::typed, this,
            [&keypad](const QString &h) { keypad.bCalc_Click(h, KeypadSource::Strip); });
    connect(panelCalc_, &PanelCalc::cleared, this, [&keypad] { keypad.bxDelete(KeypadSource::Strip); });
    connect(panelCalc_, &PanelCalc::backspace, this, [&keypad] { keypad.buttonBackSpace_Click(); });
    connect(panelCalc_, &PanelCalc::stepped, this, [&keypad](const QString &h) { keypad.menuPlus_Click(h); });
    // This acts only on the order tab; elsewhere the check waits in the view state for
    // CreateCalcPanel.
    ops_.CheckKlavaVisibleChange = [this](bool checked) {
        const QWidget *page = TabPrograms->currentWidget();
        if (!page || page->objectName() != ControlNames::TabZaiav)
            return;
        CreateCalcPanel();
        state_.view.setVisible(ControlNames::PanelCalc, checked);
    };
}

void Tmain::wireDialogForm() {
    UniDialogs &dialogs = stages_.dialogs;
    connect(&dialogs, &UniDialogs::formShown, this, [this, &dialogs](UniForm *form) {
        // operator[] adds a null entry for a form seen for the first time; that entry gets its
        // widget below, and later showings reuse it.
        TFUni *&w = formWidgets_[form];
        if (!w)
            w = new TFUni(dialogs, *form, this);
        // The window darkens behind the form; a form shown again over its shadow keeps it.
        if (!w->isVisible())
            shadow_->ShowShadow();
        // The form covers the window's whole client area; FormResize keeps this after every
        // resize.
        w->setGeometry(rect());
        w->show();
        // Raising keeps the form above the tabs, the strip and the shadow.
        w->raise();
    });
    connect(&dialogs, &UniDialogs::formHidden, this, [this](UniForm *form) {
        if (TFUni *w = formWidgets_.value(form))
            w->hide();
        // Hiding any form takes the shadow away, even when that form never got a widget.
        shadow_->ShadowHide();
    });
    // The form goes right after: its widget goes first, never inside its own handlers (a form is
    // freed by the disposal timer or by the stock check's end).
    connect(&dialogs, &UniDialogs::formFreed, this,
            [this](UniForm *form) { delete formWidgets_.take(form); });
    // Only the widget of the form now current is hidden; the shadow goes in any case.
    ops_.ShadowHide = [this] {
        if (TFUni *w = dialogForm())
            w->hide();
        shadow_->ShadowHide();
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
    // There is no widget when no form is current, or when the current form has not yet been shown.
    UniForm *form = stages_.dialogs.FUni();
    return form ? formWidgets_.value(form) : nullptr;
}

void Tmain::CreateCalcPanel() {
    if (!state_.view.isChecked(ControlNames::CheckKlavaVisible)) {
        state_.view.setVisible(ControlNames::PanelCalc, false);
        return;
    }
    // The strip is as wide as what holds it: the window, or the payment tab's amount area.
    const QWidget *holder = panelCalc_->parentWidget();
    // For example, the strip under the payment amount area, 400 wide, in a 600 by 960 window is
    // laid out for QSize(400, 960); with no holder, the window's width is used.
    panelCalc_->CreateCalcPanel(QSize(holder ? holder->width() : width(), height()), state_.PanelCalcTag);
}

void Tmain::resizeEvent(QResizeEvent *event) {
    // The base class runs first, so the new geometry is in place before FormResize reads it.
    QMainWindow::resizeEvent(event);
    FormResize();
}

void Tmain::FormResize() {
    shadow_->FormResize();
    // Every form's widget follows the window's size, whether shown or hidden.
    for (TFUni *w : std::as_const(formWidgets_))
        w->setGeometry(rect());
    search_->FormFindRazmer();
    stages_.dialogs.relayout();
    const QWidget *page = TabPrograms->currentWidget();
    const QString name = page ? page->objectName() : QString();
    // The strip is laid out only on the order and payment tabs.
    if (name == ControlNames::TabZaiav || name == ControlNames::TabOpl)
        CreateCalcPanel();
    // The keypad window is sized again only while it is visible.
    if (Calculat->isVisible())
        Calculat->CalculatRazmer(geometry());
    login_->FLoginRazmer();
    // The proportions come last, after the overlays and the strip have their new sizes.
    windowLayout_.GlobOpredSize();
}

void Tmain::TimerRepaintTimer() {
    // Stopped first, so each start gives exactly one relayout; a start while waiting restarts the
    // 100 ms wait.
    TimerRepaint->stop();
    FormResize();
    update();
}

void Tmain::keyReleaseEvent(QKeyEvent *event) {
    // Keys the navigation handles are accepted and go no further; all other keys go to the base
    // class.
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
    // FormShow is given whether the window is visible. It answers with a tab to select, empty for
    // none, and whether the showing goes on.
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
    // The repaint timer runs the first full layout 100 ms from now.
    TimerRepaint->start();
    // The counters show from the start, not only after the first exchange.
    ops_.RefreshInfoOtprav();
    scanner_->setUp();
    // Each colouring enlarges the type: once a run is enough.
    if (!buttonsColoured_) {
        buttonsColoured_ = true;
        if (auto *ok = findChild<QPushButton *>(ControlNames::ButtOK))
            ColorFonButt(ok, 20, QColor::fromRgba(0xFF8FBC8F));
        if (auto *sync = findChild<QPushButton *>(ControlNames::ButtonSinchr))
            ColorFonButt(sync, 10, QColor::fromRgba(0xFFFFA500));
        if (auto *stamp = findChild<QLabel *>(ControlNames::LabelSinchr))
            ColorLabel(stamp, -20, QColor::fromRgba(0xFF0000FF));
    }
    // Without personal login, the close timer starts right away.
    if (!state_.VxodPersona) {
        startCloseTimer();
        return;
    }
    // Personal login first: without it the window keeps no tabs and the close timer ends the program.
    login_->open(QString(), [this](qint64 tag) {
        // LoginPad::Success gives 1 and any other tag gives 2; with 2 the tabs are disabled and
        // hidden.
        state_.ProverVxodPersona = tag == LoginPad::Success ? 1 : 2;
        if (state_.ProverVxodPersona == 2) {
            state_.view.setEnabled(ControlNames::TabPrograms, false);
            state_.view.setVisible(ControlNames::TabPrograms, false);
        }
        // The resize round trip makes the window lay itself out again with its tabs changed.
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

void Tmain::closeEvent(QCloseEvent *event) {
    // The window is going: why the settings could not be saved is read before it goes.
    if (!startup_.FormClose())
        boxes_->waitUntilAllClosed();
    // The base class then handles the close event as usual.
    QMainWindow::closeEvent(event);
}

void Tmain::closeMainWindow() {
    close();
}

void Tmain::showAlertOk(const QString &pmessage, const QString &title) {
    // The title and message become one text with a blank line between them, shown in the same
    // information box as errors.
    showAlertEr(title + QStringLiteral("\r\n\r\n") + pmessage);
}

void Tmain::showAlertEr(const QString &pmessage) {
    // The queue builds the box by calling this factory with the window; the message is captured by
    // value.
    boxes_->post([pmessage](QWidget *window) {
        auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Kavrio"), pmessage,
                                    QMessageBox::Ok, window);
        box->setObjectName(WidgetNames::AlertBox);
        return box;
    });
}

void Tmain::askQuestion(const QString &text, QuestionKind kind, int defaultResult,
                        std::function<void(int)> onAnswer) {
    // Any kind other than Warning gets the question icon.
    const auto icon = kind == QuestionKind::Warning ? QMessageBox::Warning : QMessageBox::Question;
    // Any default other than ResultYes makes No the default button.
    const auto defaultButton = defaultResult == ResultYes ? QMessageBox::Yes : QMessageBox::No;
    boxes_->post(
        [text, icon, defaultButton](QWidget *window) {
            auto *box = new QMessageBox(icon, QStringLiteral("Kavrio"), text,
                                        QMessageBox::Yes | QMessageBox::No, window);
            box->setObjectName(WidgetNames::QuestionBox);
            box->button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
            box->button(QMessageBox::No)->setText(QStringLiteral("Нет"));
            box->setDefaultButton(defaultButton);
            return box;
        },
        [onAnswer](QMessageBox *box) {
            // Anything but a click on Yes, whether No or the box closed otherwise, answers
            // ResultNo.
            const bool yes = box->clickedButton() == box->button(QMessageBox::Yes);
            onAnswer(yes ? ResultYes : ResultNo);
        });
}

void Tmain::askText(const QString &caption, const QString &prompt, const QString &value,
                    std::function<void(bool accepted, const QString &text)> onAnswer) {
    // open() returns at once; the answer comes later through finished, with the box's text read in
    // that handler.
    auto *box = new InputBox(caption, prompt, value, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QDialog::finished, this,
            [box, onAnswer](int result) { onAnswer(result == QDialog::Accepted, box->text()); });
    box->open();
}

void Tmain::breathe() {
    // Pending events, paints among them, run here while the logic is busy and has the thread.
    QCoreApplication::processEvents();
}
