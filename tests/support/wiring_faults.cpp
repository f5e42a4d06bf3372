#include "wiring_faults.h"

#include "wiring_fault.h"

#include <QtTest>

namespace {
QStringList caught;

void failTheRunningTest(const QString &fault) {
    const QByteArray text = "wiring fault: " + fault.toUtf8();
    // Outside a test function (a window closing after the last one) there is no test to fail.
    if (QTest::currentTestFunction())
        QTest::qFail(text.constData(), __FILE__, __LINE__);
    else
        qFatal("%s", text.constData());
}

void catchFault(const QString &fault) {
    caught << fault;
}

// Installed before main runs, so no test can miss it.
const WiringFaultHandler installed = setWiringFaultHandler(failTheRunningTest);
} // namespace

WiringFaultCatcher::WiringFaultCatcher() {
    caught.clear();
    setWiringFaultHandler(catchFault);
}

WiringFaultCatcher::~WiringFaultCatcher() {
    setWiringFaultHandler(failTheRunningTest);
}

QStringList WiringFaultCatcher::faults() const {
    return caught;
}
