#pragma once
// What the screen shows of a text. The office's files may hold a line of megabytes: no control can
// show it, and only laying it out takes seconds and a window millions of pixels wide. The data
// stays whole wherever it is kept and looked up; only what reaches the screen is cut.
#include <QString>

constexpr int DisplayTextMax = 300;

// The text itself when it has at most max characters (max >= 1), otherwise its beginning and "…"
// in max characters; a surrogate pair is never split.
QString displayText(const QString &text, int max = DisplayTextMax);
