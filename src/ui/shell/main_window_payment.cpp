// The payment tab wired to its logic: its buttons, the list of documents, the summary, and the
// keypad strip, which stands under the amount field while the tab is active.
#include "control_names.h"
#include "keypad_strip.h"
#include "main_window.h"
#include "payment_tab.h"
#include "widget_names.h"

#include <QTabWidget>
#include <QVBoxLayout>

void Tmain::wirePayment() {
    auto *tab = TabPrograms->findChild<PaymentTab *>();
    connect(tab, &PaymentTab::okClicked, this, [this] { paymentWriter_.button_money_okClick(); });
    connect(tab, &PaymentTab::cancelClicked, this, [this] { ops_.ButtZaiavClick(); });
    connect(tab, &PaymentTab::summaryRequested, this, [this] { paymentBinding_.messPrivSumm(); });
    connect(tab, &PaymentTab::documentsOpened, this, [this] { paymentBinding_.ComboPrivMoneyPopup(); });
    connect(tab, &PaymentTab::documentsClosed, this, [this] { paymentBinding_.ComboPrivMoneyClosePopup(); });
    ops_.ProcOplata = [this] { paymentWriter_.ProcOplata(); };
    ops_.button_money_okClick = [this](const QString &kinds) { paymentWriter_.kindsChosen(kinds); };
}

void Tmain::enterPaymentTab() {
    TabPrograms->findChild<PaymentTab *>()->holdKeypad(panelCalc_);
    paymentBinding_.enterTab();
    CreateCalcPanel();
    state_.view.setVisible(ControlNames::PanelCalc, state_.view.isChecked(ControlNames::CheckKlavaVisible));
}

void Tmain::leavePaymentTab() {
    paymentBinding_.leaveTab();
    keypadToCentral();
}
