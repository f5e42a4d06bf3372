#pragma once
// The client menu PopupKl: opened at the debt button ButInfoDolg with the entries the logic gives
// for the current client; a tapped entry goes back to the logic.
class QWidget;
class Reports;

void showClientPopup(Reports &reports, QWidget *debtButton);
