#pragma once
// The log of the state layer, "kavrio.state": what went wrong unseen by the agent (a name nobody
// knows, an operation nobody carries out), for whoever reads the log later.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcState)
