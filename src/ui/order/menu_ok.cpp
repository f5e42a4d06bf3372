/*
 * Pops up a menu of the items at the order button's top-left corner, or at the cursor if there is
 * no such button. Choosing entry i calls chosen(i), and the menu deletes itself when it closes.
 */
#include "menu_ok.h"

#include "control_names.h"

#include <QCursor>
#include <QMenu>

void popupMenuOK(QWidget *window, const QStringList &items, const std::function<void(int)> &chosen) {
    auto *menu = new QMenu(window);
    menu->setObjectName(ControlNames::menuOK);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int i = 0; i < items.size(); ++i)
        menu->addAction(items.at(i), window, [chosen, i] { chosen(i); });
    QWidget *ok = window->findChild<QWidget *>(ControlNames::ButtOK);
    menu->popup(ok ? ok->mapToGlobal(QPoint(0, 0)) : QCursor::pos());
}
