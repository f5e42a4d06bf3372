#pragma once
// The log of the ui layer, "kavrio.ui": what went wrong unseen by the agent (a file left
// behind, a name nobody knows), for whoever reads the log later.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcUi)
