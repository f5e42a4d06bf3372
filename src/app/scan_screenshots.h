#pragma once
// For the screenshot mode: goods of a group other than the shown one brought up by a scan, a
// quantity typed into its row, the basket, and the order placed, its goods line saved beside the
// pictures: the row, the basket and the file show one quantity and one price.
#include <QString>

class Tmain;

void takeScanScreenshots(Tmain &window, const QString &folder);
