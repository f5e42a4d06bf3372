// The order tab wired to its logic: the goods pane and its list controls, the order buttons, the
// keypad strip and window, and placing an order as a job.
#include "client_popup.h"
#include "control_names.h"
#include "goods_list_controls.h"
#include "goods_pane.h"
#include "job_names.h"
#include "keypad_strip.h"
#include "main_window.h"
#include "menu_ok.h"
#include "order_tab.h"
#include "quantity_window.h"

#include <QCheckBox>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Builds the goods pane into the order tab's goods area and hands its list to the list controls.
// It needs the order tab already added to TabPrograms, and it needs panelCalc_ and Calculat
// already made, because their signals and VvodKolZaia are used below.
void Tmain::wireOrder() {
    auto *orderTab = TabPrograms->findChild<OrderTab *>();
    auto *pane = new GoodsPane(order_, ops_, orderTab->goodsArea());
    orderTab->goodsArea()->layout()->addWidget(pane);
    // The keypad window is laid out against the main window's geometry as it stands at each
    // request for a quantity.
    connect(pane, &GoodsPane::quantityRequested, this, [this] { Calculat->VvodKolZaia(geometry()); });
    windowLayout_.watchTabs(*TabPrograms);
    listControls_ = new GoodsListControls(state_, order_.model, ops_, *pane->list(), *TabPrograms, this);
    // A change of the list's sizes reruns the whole proportion pass, so the bars and the banner
    // follow the new list sizes.
    connect(listControls_, &GoodsListControls::sizesChanged, this, [this] { windowLayout_.GlobOpredSize(); });
    // Restored panels may have moved the strip's holder, so the keypad strip is placed and laid
    // out again.
    connect(&listControls_->scrollMode(), &ScrollMode::panelsRestored, this, [this] { CreateCalcPanel(); });
    auto *basket = orderTab->findChild<QCheckBox *>(ControlNames::SwitchAllSklad);
    connect(basket, &QCheckBox::toggled, this, [this](bool on) { order_.goods.SwitchAllSkladSwitch(on); });

    auto button = [this](const QString &name) { return findChild<QPushButton *>(name); };
    connect(button(ControlNames::ButtonCancelZaia), &QPushButton::clicked, this,
            [this] { ops_.ButtonCancelZaiaClick(); });
    connect(button(ControlNames::ButtonSummaInfo), &QPushButton::clicked, this,
            [this] { order_.lines.ButtonSummaInfoClick(); });
    connect(button(ControlNames::ButtonViewDoc), &QPushButton::clicked, this,
            [this] { ops_.ButtonViewDocClick(); });
    // In this wiring the order button goes straight to the placing stage.
    connect(button(ControlNames::ButtOK), &QPushButton::clicked, this, [this] { stages_.placing.press(); });
    QPushButton *debt = button(ControlNames::ButInfoDolg);
    // The debt button is captured by pointer so that the client popup opens over that button.
    connect(debt, &QPushButton::clicked, this, [this, debt] { showClientPopup(reports_, debt); });

    // The reference stays valid for the lambdas below because order_ is a member that lives as
    // long as the window they are connected to.
    KeypadInput &keypad = order_.keypad;
    connect(panelCalc_, &PanelCalc::typed, this,
            [&keypad](const QString &h) { keypad.bCalc_Click(h, KeypadSource::Strip); });
    connect(panelCalc_, &PanelCalc::cleared, this, [&keypad] { keypad.bxDelete(KeypadSource::Strip); });
    connect(panelCalc_, &PanelCalc::backspace, this, [&keypad] { keypad.buttonBackSpace_Click(); });
    connect(panelCalc_, &PanelCalc::stepped, this, [&keypad](const QString &h) { keypad.menuPlus_Click(h); });
    // On any page but the order tab nothing happens here. The check stays in the view state, and
    // CreateCalcPanel reads it the next time it runs.
    ops_.CheckKlavaVisibleChange = [this](bool checked) {
        const QWidget *page = TabPrograms->currentWidget();
        if (!page || page->objectName() != ControlNames::TabZaiav)
            return;
        CreateCalcPanel();
        state_.view.setVisible(ControlNames::PanelCalc, checked);
    };
}

void Tmain::wireOrderPlacing() {
    // The writer's RecOK runs between starting and stopping the busy animation on the tabs.
    // pSleepIndik is called both before and after the animation starts.
    jobs_.registerJob(JobNames::PlaceOrder, [this](const QString &) {
        progress_.pSleepIndik();
        progress_.EnabledAnimaIndik(ControlNames::TabPrograms);
        progress_.pSleepIndik();
        writer_.RecOK();
        progress_.DisabledAnimaIndik();
    });
    // The numbering pop-up opens over the order button; closing it without a choice does nothing.
    ops_.showMenuOK = [this] {
        // Choosing the i-th entry of state_.menuOKItems passes i to menuOKChange.
        popupMenuOK(this, state_.menuOKItems, [this](int i) { stages_.placing.menuOKChange(i); });
    };
}

void Tmain::CreateCalcPanel() {
    // With the keyboard check off, the strip is hidden and no layout is computed.
    if (!state_.view.isChecked(ControlNames::CheckKlavaVisible)) {
        state_.view.setVisible(ControlNames::PanelCalc, false);
        return;
    }
    // On the order tab the keypad stands beside the goods list lying, above the toolbar upright.
    auto *orderTab = TabPrograms->findChild<OrderTab *>();
    // Only on the order tab does this method move the strip. On the payment tab it stays where
    // enterPaymentTab put it.
    if (TabPrograms->currentWidget() == orderTab) {
        if (lying())
            orderTab->holdKeypad(panelCalc_);
        else
            keypadToCentral();
    }
    const QWidget *holder = panelCalc_->parentWidget();
    // In the order tab's side column the strip is built as a block, and no size is taken from the
    // window.
    if (holder == orderTab->sideColumn()) {
        panelCalc_->CreateCalcBlock(state_.PanelCalcTag);
        return;
    }
    // The strip is as wide as what holds it: the window, or the payment tab's amount area.
    panelCalc_->CreateCalcPanel(QSize(holder ? holder->width() : width(), height()), state_.PanelCalcTag);
}

// Nothing moves when the strip is already in the central widget, so repeated calls leave a single
// position.
void Tmain::keypadToCentral() {
    QWidget *central = centralWidget();
    if (panelCalc_->parentWidget() == central)
        return;
    auto *layout = static_cast<QVBoxLayout *>(central->layout());
    // Inserting at the bottom toolbar's index pushes the toolbar down one place and leaves the
    // strip right above it. This relies on the central layout being the QVBoxLayout built in the
    // constructor.
    layout->insertWidget(layout->indexOf(findChild<QWidget *>(ControlNames::ToolBarBottom)), panelCalc_);
}
