/*
 * Defines the state layer's log category, which passes info messages and anything more severe.
 */
#include "state_log.h"

Q_LOGGING_CATEGORY(lcState, "kavrio.state", QtInfoMsg)
