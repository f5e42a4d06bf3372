/*
 * Defines the logging category "kavrio.config", with info messages and above enabled by default.
 */
#include "config_log.h"

Q_LOGGING_CATEGORY(lcConfig, "kavrio.config", QtInfoMsg)
