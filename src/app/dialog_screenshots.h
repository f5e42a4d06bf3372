#pragma once
// For the screenshot mode: opens each dialog of the dialog form in turn on the demo order and
// saves a picture of the window with it.
#include <QString>

class Tmain;

void takeDialogScreenshots(Tmain &window, const QString &folder);
