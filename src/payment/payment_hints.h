#pragma once
// What the payment tab's controls paint over their content while there is nothing to show yet or
// the content is covered, and when the keypad takes keys. The widgets paint these; tests read them.
#include <QColor>
#include <QString>

struct AppState;

struct PaymentHint {
    bool shown = false;
    QString text;
    int fontPercent = 100; // of the control's font size
    bool italic = false;
    bool wordWrap = false;
    QColor textColor;
    QColor background;
};

// The list of open documents while it is closed: the documents checked, or what to do when none is.
PaymentHint bindingListHint(const AppState &state);
// The client box while no client is chosen.
PaymentHint clientBoxHint(const AppState &state);
// The amount field while two or more documents are checked: each is paid in full.
PaymentHint amountFieldHint(const AppState &state);

// Two or more documents are checked.
bool multiBinding(const AppState &state);
// The keypad types the amount when a client is chosen, no more than one document is checked and
// payments are not restricted to bound documents.
bool paymentKeypadEnabled(const AppState &state);
