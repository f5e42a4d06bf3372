/*
 * Builds the payment tab as a scrolling page with these parts: the client box with its find
 * button, a tappable binding label, the documents box, an amount area, and a bar with cancel and
 * OK. The amount area holds a large amount field above a slot for the keypad. The field and the
 * view state's EditMoney_summa text mirror each other: typing writes the state, and a state change
 * writes back into the field with its signals blocked. A hidden touch area is kept over the
 * field's geometry after each show and resize. Opening the documents list emits documentsOpened,
 * and closing it after a choice emits documentsClosed.
 */
#include "payment_tab.h"

#include "app_state.h"
#include "combo_binding.h"
#include "control_names.h"
#include "magnifier_button.h"
#include "payment_data.h"
#include "payment_widgets.h"
#include "proportions.h"
#include "scrolling_page.h"
#include "widget_names.h"
#include "widget_style.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Bar buttons ignore their width hint, so the layout's stretch factors alone split the bar. Their
// height follows their hint but is at least TouchFloor.
QPushButton *barButton(const QString &caption, const QString &name, QWidget *parent) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumHeight(TouchFloor);
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return b;
}
} // namespace

PaymentTab::PaymentTab(AppState &state, QWidget *parent) : QWidget(parent), state_(state) {
    setObjectName(ControlNames::TabOpl);
    // With the keypad under the amount the tab is taller than a window lying on its side.
    auto *layout = scrollingPageLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    auto *klientLabel = new QLabel(QStringLiteral("Клиент (покупатель)"), this);
    klientLabel->setObjectName(ControlNames::LabelNameKlOplata);
    takeGivenWidth(klientLabel);
    layout->addWidget(klientLabel);

    // The hint is computed from the state whenever it is asked for, through a lambda that captures
    // the state by reference.
    klient_ = new HintComboBox([&state] { return clientBoxHint(state); }, this);
    klient_->setObjectName(WidgetNames::ComboMoney_klient);
    klient_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    klient_->setMinimumHeight(TouchFloor);
    bindComboBox(klient_, state.ComboMoney_klient);
    auto *klientRow = new QHBoxLayout;
    klientRow->addWidget(klient_, 1);
    klientRow->addWidget(makeMagnifierButton(ControlNames::SBFindKlOpl, this));
    layout->addLayout(klientRow);

    auto *binding = new TapLabel(QStringLiteral("Привязка"), this);
    binding->setObjectName(ControlNames::LabelFormOplPriv);
    takeGivenWidth(binding);
    binding->setMinimumHeight(TouchFloor);
    layout->addWidget(binding);
    // A tap on the binding label asks for the summary, as does a gesture on the touch area over
    // the amount field.
    connect(binding, &TapLabel::tapped, this, &PaymentTab::summaryRequested);

    documents_ = new HintComboBox([&state] { return bindingListHint(state); }, this);
    documents_->setObjectName(WidgetNames::ComboPrivMoney);
    documents_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    documents_->setMinimumHeight(TouchFloor);
    bindComboBox(documents_, state.ComboPrivMoney);
    layout->addWidget(documents_);
    // Opening the list clears the choice flag, so only an activation during this opening counts
    // when the list closes.
    connect(documents_, &HintComboBox::popupShown, this, [this] {
        documentChosen_ = false;
        emit documentsOpened();
    });
    connect(documents_, qOverload<int>(&QComboBox::activated), this, [this] { documentChosen_ = true; });
    // The list closes before the chosen item is announced: the closing step comes after it.
    connect(documents_, &HintComboBox::popupHidden, this, [this] {
        // A zero-delay timer lets activated, which follows popupHidden, set the flag first. A list
        // closed without a choice emits nothing.
        QTimer::singleShot(0, this, [this] {
            if (!documentChosen_)
                return;
            // The flag is cleared before emitting, so one choice gives exactly one
            // documentsClosed.
            documentChosen_ = false;
            emit documentsClosed();
        });
    });

    paymentArea_ = new QWidget(this);
    paymentArea_->setObjectName(WidgetNames::PaymentArea);
    auto *area = new QVBoxLayout(paymentArea_);
    area->setContentsMargins(0, 0, 0, 0);
    amount_ = new HintLineEdit([&state] { return amountFieldHint(state); }, paymentArea_);
    amount_->setObjectName(ControlNames::EditMoney_summa);
    amount_->setMaxLength(EditMoneySummaMaxLength);
    // Only digits, commas and minus signs pass, in any order and number.
    amount_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9,]*")), amount_));
    amount_->setPlaceholderText(QStringLiteral("введите сумму"));
    amount_->setAlignment(Qt::AlignCenter);
    amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QFont big(QStringLiteral("Tahoma"));
    big.setPointSize(50);
    amount_->setFont(big);
    amount_->setStyleSheet(QStringLiteral("font-size: 50pt;"));
    // The field's height is fixed at twice the pixel size that 50-point Tahoma resolves to.
    amount_->setFixedHeight(2 * QFontInfo(big).pixelSize());
    area->addWidget(amount_);
    // holdKeypad places the keypad here, between the field and the stretch that keeps both at the
    // top of the area.
    keypadSlot_ = new QVBoxLayout;
    keypadSlot_->setContentsMargins(0, 0, 0, 0);
    area->addLayout(keypadSlot_);
    area->addStretch(1);
    layout->addWidget(paymentArea_, 1);

    // Lies over the field, at its size and place.
    auto *touch = new TouchArea(amount_, paymentArea_);
    touch->setObjectName(ControlNames::RectangleSummaOpl);
    // The touch area is created hidden; coverAmountField keeps its geometry matched to the field.
    touch->hide();
    touchArea_ = touch;
    connect(touch, &TouchArea::gesture, this, &PaymentTab::summaryRequested);

    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto *cancel = barButton(QStringLiteral("Отмена (к Заявке)"), WidgetNames::button_money_cancel, bar);
    auto *ok = barButton(QStringLiteral("ОК (оплата)"), DialogNames::button_money_ok, bar);
    ok->setEnabled(false);
    // Half of the bar each.
    row->addWidget(cancel, 1);
    row->addWidget(ok, 1);
    layout->addWidget(bar);
    connect(cancel, &QPushButton::clicked, this, &PaymentTab::cancelClicked);
    connect(ok, &QPushButton::clicked, this, &PaymentTab::okClicked);

    // The field and the logic's amount mirror each other; the hints follow what they paint from.
    connect(amount_, &QLineEdit::textEdited, this,
            [this](const QString &text) { state_.view.setText(ControlNames::EditMoney_summa, text); });
    // Each view-state change names a control. This tab reacts only to the amount, the keypad panel
    // and the binding label.
    connect(&state.view, &ViewState::changed, this, [this](const QString &name) {
        if (name == ControlNames::EditMoney_summa)
            followAmount();
        // The field takes typing exactly when the keypad does: one rule for both.
        if (name == ControlNames::PanelCalc)
            amount_->setReadOnly(!state_.view.isEnabled(ControlNames::PanelCalc));
        if (name == ControlNames::LabelFormOplPriv || name == ControlNames::EditMoney_summa)
            amount_->update();
    });
    // A change of client or of document repaints all three hinted widgets, so their hints are
    // recomputed from the new choice.
    for (ChoiceBox *box : {&state.ComboMoney_klient, &state.ComboPrivMoney})
        connect(box, &ChoiceBox::currentIndexChanged, this, [this] {
            klient_->update();
            documents_->update();
            amount_->update();
        });
    // A check mark changes what the closed list and the field show.
    connect(state.ComboPrivMoney.model(), &QAbstractItemModel::dataChanged, this, [this] {
        documents_->update();
        amount_->update();
    });
}

// The state's text is written into the field only when it differs. That spares a setText, which
// would move the cursor, when the field already shows the text after the user's own edit has
// echoed back through changed.
void PaymentTab::followAmount() {
    const QString text = state_.view.text(ControlNames::EditMoney_summa);
    if (amount_->text() == text)
        return;
    // With signals blocked, setText announces nothing to the field's listeners.
    const QSignalBlocker block(amount_);
    amount_->setText(text);
}

// Puts the keypad under the amount field and above the area's stretch.
void PaymentTab::holdKeypad(QWidget *keypad) {
    keypadSlot_->addWidget(keypad);
}

// Copies the field's geometry to the touch area and raises it, so it lies over the field.
void PaymentTab::coverAmountField() {
    touchArea_->setGeometry(amount_->geometry());
    touchArea_->raise();
}

void PaymentTab::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // On a show the layout may not have placed the field yet, so copying its geometry waits for
    // the event loop.
    QTimer::singleShot(0, this, &PaymentTab::coverAmountField);
}

void PaymentTab::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // After the layout has placed the field.
    QTimer::singleShot(0, this, &PaymentTab::coverAmountField);
}
