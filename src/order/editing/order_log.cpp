/*
 * Defines the order log category, enabled from info messages upward.
 */
#include "order_log.h"

Q_LOGGING_CATEGORY(lcOrder, "kavrio.order", QtInfoMsg)
