#pragma once
// How the office cuts its records into fields: goods, prices, documents and the day's files at ';',
// a client's record at '|'.
#include <QChar>

namespace FieldSeparators {
constexpr QChar Record = QLatin1Char(';');
constexpr QChar Client = QLatin1Char('|');
} // namespace FieldSeparators
