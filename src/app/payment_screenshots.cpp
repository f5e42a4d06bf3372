/*
 * Shows the payment tab on the first client with at least two open documents. It picks items 1 and
 * then 2 of ComboPrivMoney through the popup handlers, saving a picture after each, and then picks
 * item 0 again. Without such a client nothing is saved.
 */
#include "payment_screenshots.h"

#include "control_names.h"
#include "debt_entries.h"
#include "main_window.h"

#include <QCoreApplication>
#include <QDir>

namespace {
void save(Tmain &window, const QString &folder, const QString &name) {
    QCoreApplication::processEvents();
    window.grab().save(QStringLiteral("%1/%2.png").arg(folder, name));
}

// The first client with two open documents or more.
int clientWithDocuments(const AppState &state) {
    // The part of field 1 before its first '|' is split into debt entries; a client counts with
    // two or more, and -1 means no client qualifies.
    for (int i = 0; i < state.ar_sprKl.size(); ++i)
        if (debtEntries(splitDebtField(state.ar_sprKl.at(i)[1].section(QLatin1Char('|'), 0, 0)).entries)
                .size() >= 2)
            return i;
    return -1;
}

void pick(Tmain &window, int item) {
    // Setting the index between the popup and close-popup handlers mimics a choice in the open
    // list, so the close handler sees the new item.
    window.payment().ComboPrivMoneyPopup();
    window.state().ComboPrivMoney.setCurrentIndex(item);
    window.payment().ComboPrivMoneyClosePopup();
}
} // namespace

void takePaymentScreenshots(Tmain &window, const QString &folder) {
    QDir().mkpath(folder);
    window.selectTab(ControlNames::TabOpl);
    window.jobs().drain();
    const int client = clientWithDocuments(window.state());
    if (client < 0)
        return;
    window.state().ComboMoney_klient.setCurrentIndex(client);
    pick(window, 1);
    save(window, folder, QStringLiteral("payment_one"));
    pick(window, 2);
    save(window, folder, QStringLiteral("payment_two"));
    // Picks the first item again before the next routine uses the window.
    pick(window, 0);
}
