#include "payment_log.h"

// Messages of info level and above are enabled by default for this category.
Q_LOGGING_CATEGORY(lcPayment, "kavrio.payment", QtInfoMsg)
