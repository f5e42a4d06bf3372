#pragma once
// The payment tab: the client box at the top, and below it the payment area that the payment
// entry fills.
#include <QWidget>

struct AppState;

class PaymentTab : public QWidget {
    Q_OBJECT
public:
    explicit PaymentTab(AppState &state, QWidget *parent = nullptr);

    QWidget *paymentArea() const { return paymentArea_; }

private:
    QWidget *paymentArea_ = nullptr;
};
