#pragma once
// The log of the payment layer, "kavrio.payment": what went wrong unseen by the agent (a payment
// file of today that could not be read), for whoever reads the log later.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPayment)
