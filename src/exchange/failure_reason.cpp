#include "failure_reason.h"

QString failureReason(FtpSession::Error kind, const QString &detail) {
    using Error = FtpSession::Error;
    switch (kind) {
    case Error::Connect:
        return QStringLiteral("связь с сервером прервалась");
    case Error::Login:
        return QStringLiteral("сервер не принял логин или пароль");
    case Error::Timeout:
        return QStringLiteral("сервер не ответил вовремя");
    case Error::TooSlow:
        // The session says in Russian which file crawled and how slowly.
        return QStringLiteral("передача слишком медленная: ") + detail;
    case Error::TooLarge:
    case Error::Security: // the session says in Russian what did not check out
        return detail;
    case Error::Refused:
        return QStringLiteral("сервер отказал");
    case Error::Unsupported:
        return QStringLiteral("сервер не знает команды");
    case Error::Transfer:
        return QStringLiteral("передача файла оборвалась");
    case Error::Local:
        return QStringLiteral("файл на устройстве не прочитан: ") + detail;
    case Error::GivenUp:
    case Error::None:
        break;
    }
    return QStringLiteral("ошибка обмена с сервером");
}
