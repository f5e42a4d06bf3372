/*
 * Formats a byte count in whole megabytes, kilobytes or bytes, rounding down.
 */
#include "office_file_size.h"

QString sizeText(quint64 bytes) {
    if (bytes >= (quint64(1) << 20))
        return QStringLiteral("%1 МБ").arg(bytes >> 20);
    if (bytes >= 1024)
        return QStringLiteral("%1 КБ").arg(bytes >> 10);
    return QStringLiteral("%1 байт").arg(bytes);
}
