#pragma once
// The payment being entered on the payment tab: the client it is for, that client's open documents
// corrected by today's payments, and the document bound last.
#include <QString>

// The amount field holds at most this many characters, typed on the keypad or the keyboard.
constexpr int EditMoneySummaMaxLength = 10;

struct PaymentData {
    QString N_KLAllOpl;           // client number of the payment client
    QString fOplcurrKl_DolgRasch; // "-;" and the open documents, each followed by ";"; empty when none
    QString prNomer, prData;      // the bound document
    QString prSumma;              // its amount to pay (the entry's amount with the sign inverted)
    int LabelFormOplPrivTag = 0;  // 1 when every open document is checked
    // The payment kinds chosen for the amounts of this payment: "amount;code" + CR LF per amount.
    QString button_money_okTagString;
    bool paymentRunning = false; // ProcOplata writes: the tab is locked until it is done
};
