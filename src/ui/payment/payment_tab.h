#pragma once
// The payment tab: the client label and box, the binding label and the list of open documents,
// the amount field with its touch area, the keypad when the main window lends it, and the two
// buttons at the bottom. The widgets show what the logic holds and pass the agent's doing on.
#include <QWidget>

struct AppState;
class HintComboBox;
class HintLineEdit;
class QVBoxLayout;

class PaymentTab : public QWidget {
    Q_OBJECT
public:
    explicit PaymentTab(AppState &state, QWidget *parent = nullptr);

    QWidget *paymentArea() const { return paymentArea_; }
    // Where the keypad stands while the payment tab is active: under the amount field.
    void holdKeypad(QWidget *keypad);

signals:
    void okClicked();
    void cancelClicked();
    void summaryRequested();
    void documentsOpened();
    void documentsClosed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void followAmount();
    void coverAmountField();

    AppState &state_;
    QWidget *paymentArea_ = nullptr;
    QVBoxLayout *keypadSlot_ = nullptr;
    HintComboBox *klient_ = nullptr;
    HintComboBox *documents_ = nullptr;
    // The agent chose a document in the open list. The list also closes when the tab is locked
    // (a payment being written): that closing chooses nothing and must not uncheck a document.
    bool documentChosen_ = false;
    HintLineEdit *amount_ = nullptr;
    QWidget *touchArea_ = nullptr;
};
