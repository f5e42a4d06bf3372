/*
 * Defines the reference modules' logging category, enabled from info messages up.
 */
#include "reference_log.h"

Q_LOGGING_CATEGORY(lcReference, "kavrio.reference", QtInfoMsg)
