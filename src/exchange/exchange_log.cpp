/*
 * Defines the exchange's logging category, with info messages and above shown by default.
 */
#include "exchange_log.h"

Q_LOGGING_CATEGORY(lcExchange, "kavrio.exchange", QtInfoMsg)
