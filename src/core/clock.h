#pragma once
// The one source of the current time, so tests can stand on any day.
#include <QDateTime>
#include <functional>

QDateTime clockNow();
// Tests pin the clock; an empty function returns to the real time.
void setClockForTests(std::function<QDateTime()> source);
