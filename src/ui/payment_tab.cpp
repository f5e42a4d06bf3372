/*
 * Builds the payment tab: a row with the client box, bound to the state's client entry, and a
 * magnifier button beside it, and below it an empty payment area with a margin-free vertical
 * layout, which others fill through paymentArea().
 */
#include "payment_tab.h"

#include "app_state.h"
#include "combo_binding.h"
#include "control_names.h"
#include "magnifier_button.h"
#include "widget_names.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

PaymentTab::PaymentTab(AppState &state, QWidget *parent) : QWidget(parent) {
    setObjectName(ControlNames::TabOpl);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto *klient = new QComboBox(this);
    klient->setObjectName(WidgetNames::ComboMoney_klient);
    bindComboBox(klient, state.ComboMoney_klient);
    auto *klientRow = new QHBoxLayout;
    // Stretch 1 gives the client box all the row's width the magnifier leaves.
    klientRow->addWidget(klient, 1);
    klientRow->addWidget(makeMagnifierButton(ControlNames::SBFindKlOpl, this));
    layout->addLayout(klientRow);

    paymentArea_ = new QWidget(this);
    paymentArea_->setObjectName(WidgetNames::PaymentArea);
    auto *area = new QVBoxLayout(paymentArea_);
    area->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 lets the payment area take the height left under the client row.
    layout->addWidget(paymentArea_, 1);
}
