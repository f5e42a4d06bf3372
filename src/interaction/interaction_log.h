#pragma once
// The log of the interaction layer, "kavrio.interaction": what went wrong unseen by the agent (a job
// nobody carries out), for whoever reads the log later.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcInteraction)
