#pragma once
// The magnifier buttons that open the search, beside the group box and the client boxes.
#include <QString>

class QPushButton;
class QWidget;

QPushButton *makeMagnifierButton(const QString &name, QWidget *parent);
