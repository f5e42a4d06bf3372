#pragma once
// The screenshot mode's pictures of the search window: goods of the shown group found by "газ",
// one chosen, and clients found by a part of a name.
#include <QString>

class Tmain;

void takeSearchScreenshots(Tmain &window, const QString &folder);
