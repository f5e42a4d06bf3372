/*
 * Gives the quantity keypad dialog its object name and title.
 */
#include "calculat.h"

TCalculat::TCalculat(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Calculat"));
    setWindowTitle(QStringLiteral("Количество"));
}
