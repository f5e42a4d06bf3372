/*
 * Opens the client menu under the debt button's bottom-left corner, with one entry for each string
 * from ButInfoDolgClick. A tapped entry's text goes to PopupKlChange, and the menu deletes itself
 * once closed.
 */
#include "client_popup.h"

#include "control_names.h"
#include "reports.h"

#include <QMenu>

void showClientPopup(Reports &reports, QWidget *debtButton) {
    auto *menu = new QMenu(debtButton);
    menu->setObjectName(ControlNames::PopupKl);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const QString &item : reports.ButInfoDolgClick())
        menu->addAction(item, &reports, [&reports, item] { reports.PopupKlChange(item); });
    menu->popup(debtButton->mapToGlobal(QPoint(0, debtButton->height())));
}
