#pragma once
// The numbering pop-up over the order button: one entry per numbering; closing it without a
// choice does nothing.
#include <QStringList>
#include <functional>

class QWidget;

void popupMenuOK(QWidget *window, const QStringList &items, const std::function<void(int)> &chosen);
