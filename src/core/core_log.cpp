/*
 * Defines the core logging category, with info messages and above shown by default.
 */
#include "core_log.h"

Q_LOGGING_CATEGORY(lcCore, "kavrio.core", QtInfoMsg)
