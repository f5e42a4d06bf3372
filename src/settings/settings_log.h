#pragma once
// The log of the settings layer, "kavrio.settings": what went wrong unseen by the agent (a folder not
// made, a descriptor line passed over), for whoever reads the log later.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSettings)
