#pragma once
// For the screenshot mode: puts a demo day of orders and payments into the archive when today has
// none, builds each report and the client's order history, and saves a picture of each.
#include <QString>

class Tmain;

void takeReportScreenshots(Tmain &window, const QString &folder);
