#pragma once
// The screenshot mode's pictures of the login window: the PIN pad for a code, the phone and the
// PIN being typed, and the main tab before and after a personal login with the demo agent.
#include <QString>

class Tmain;

void takeLoginScreenshots(Tmain &window, const QString &folder);
