#pragma once
// The log of the report layer, "kavrio.report".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcReport)
