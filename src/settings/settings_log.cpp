/*
 * Defines the settings log category; debug messages stay off unless enabled.
 */
#include "settings_log.h"

Q_LOGGING_CATEGORY(lcSettings, "kavrio.settings", QtInfoMsg)
