#pragma once
// Every test executable fails the running test on a wiring fault (a control or job nobody knows by
// that name, an operation nobody carries out), naming it. A test that provokes one on purpose
// collects it with a WiringFaultCatcher instead.
#include <QStringList>

class WiringFaultCatcher {
public:
    WiringFaultCatcher();
    ~WiringFaultCatcher();
    WiringFaultCatcher(const WiringFaultCatcher &) = delete;
    WiringFaultCatcher &operator=(const WiringFaultCatcher &) = delete;

    // The faults reported since the catcher was made, in order.
    QStringList faults() const;
};
