#pragma once
// The screenshot mode's pictures of the settings: the password box with its keypad, then both
// settings tabs built from the demo's descriptors.
#include <QString>

class Tmain;

void takeSettingsScreenshots(Tmain &window, const QString &folder);
