/*
 * Turns an errno value into a message: a plain Russian phrase for common disk and file failures
 * followed by the system's own text in parentheses, or that text alone for other codes.
 */
#include "system_error_text.h"

#include <cerrno>
#include <cstring>

namespace {

QString plainWords(int code) {
    switch (code) {
    case ENOSPC:
        return QStringLiteral("нет места на диске");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("превышена квота диска");
#endif
    case EACCES:
    case EPERM:
        return QStringLiteral("нет доступа к файлу");
    case EROFS:
        return QStringLiteral("диск доступен только для чтения");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("папка не найдена");
    case EIO:
        return QStringLiteral("ошибка чтения или записи диска");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("файл занят другой программой");
    case EISDIR:
        return QStringLiteral("на месте файла находится папка");
    case EFBIG:
        return QStringLiteral("файл слишком большой");
    default:
        return QString();
    }
}

} // namespace

QString systemErrorText(int errnoCode) {
    // strerror's text is in the local 8-bit encoding and is decoded as such.
    const QString system = QString::fromLocal8Bit(std::strerror(errnoCode));
    const QString words = plainWords(errnoCode);
    return words.isEmpty() ? system : words + QStringLiteral(" (") + system + QLatin1Char(')');
}
