#include "report_log.h"

// Defines the report log category, with info messages and above on and debug off.
Q_LOGGING_CATEGORY(lcReport, "kavrio.report", QtInfoMsg)
