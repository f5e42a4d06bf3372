/*
 * Defines the interaction category; debug messages stay off unless logging rules enable them.
 */
#include "interaction_log.h"

Q_LOGGING_CATEGORY(lcInteraction, "kavrio.interaction", QtInfoMsg)
