/*
 * Defines the ui log category; debug messages stay off by default.
 */
#include "ui_log.h"

Q_LOGGING_CATEGORY(lcUi, "kavrio.ui", QtInfoMsg)
