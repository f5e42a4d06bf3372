#pragma once
// A fault in how the program is put together rather than in the agent's data: a control or a job
// nobody knows by that name, an operation nobody carries out. The program goes on and writes it in
// its log; the tests install a handler that makes it the failure of the test that ran into it.
#include <QLoggingCategory>
#include <QString>

// A layer's category as Q_DECLARE_LOGGING_CATEGORY declares it (lcState ...).
using LogCategory = const QLoggingCategory &(*)();

// Logs the fault in category (once per run, however often it recurs) and hands it to the handler.
void reportWiringFault(LogCategory category, const QString &fault);
// Something a part of the program still to come will carry out was asked for: logged once per run,
// no fault.
void reportNotBuiltYet(LogCategory category, const QString &what);

using WiringFaultHandler = void (*)(const QString &fault);
// Installs handler (nullptr: none) and returns the one it replaces.
WiringFaultHandler setWiringFaultHandler(WiringFaultHandler handler);
