/*
 * Holds one replaceable time source: clockNow calls it when one is set, and falls back to the real
 * local time when it is empty.
 */
#include "clock.h"

#include <utility>

namespace {

std::function<QDateTime()> &clockSource() {
    static std::function<QDateTime()> source;
    return source;
}

} // namespace

QDateTime clockNow() {
    const auto &source = clockSource();
    return source ? source() : QDateTime::currentDateTime();
}

void setClockForTests(std::function<QDateTime()> source) {
    clockSource() = std::move(source);
}
