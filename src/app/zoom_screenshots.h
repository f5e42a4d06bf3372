#pragma once
// The screenshot mode's pictures of the goods list: zoomed in, with the detail-width slider, and
// in scroll mode with the panels stepped aside.
#include <QString>

class Tmain;

void takeZoomScreenshots(Tmain &window, const QString &folder);
