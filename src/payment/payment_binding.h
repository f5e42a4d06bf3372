#pragma once
// Binding a payment to the client's open documents on the payment tab: choosing the client, the
// list of open documents (corrected by today's payments) with its check marks, the binding label
// and its total, and the summary of the checked documents. Nothing here uses widgets: the list is
// the ChoiceBox ComboPrivMoney, the rest goes through ViewState.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

struct AppState;
class Feedback;

class PaymentBinding : public QObject {
    Q_OBJECT
public:
    PaymentBinding(AppState &state, Feedback &feedback);

    // The payment tab became active, or another tab did.
    void enterTab();
    void leaveTab();

    void ComboMoney_klientChange();
    void ProcRepriviaz();
    // The chosen item of the list changed (the box announces it).
    void ComboPrivMoneyChange(int index);
    void ComboPrivMoneyClosePopup();
    void ComboPrivMoneyPopup();
    void messPrivSumm();

    // The archive folder the payments' copies go to and are read back from.
    QString archiveFolder() const;
    // The list items (1..n) that are checked, in list order.
    QList<int> checkedItems() const;
    // The entry of a list item as fOplcurrKl_DolgRasch holds it.
    QString entryOf(int item) const;

    // The OK button and the keypad follow the amount field and the binding.
    void refreshControls();
    // The payment writer locks the tab while it writes, and unlocks it.
    void setLocked(bool locked);

private:
    void toggle(int item);
    // The amount field shows the amount to pay of the one checked document, else stays empty.
    void showCheckedAmount();
    void bindTo(const QString &entry);
    void applyKeypadRule();

    AppState &state_;
    Feedback &feedback_;
    // fOplcurrKl_DolgRasch split once: item i of the list is entry i.
    QStringList entries_;
    bool onTab_ = false;
};
