#pragma once
// A client's record may list the goods groups open to the client, or those blocked for it, after
// these words.
#include <QString>

namespace ClientGroupLists {
inline const QString Access = QStringLiteral("Доступ.группы:");
inline const QString Block = QStringLiteral("Блокировать.группы:");
} // namespace ClientGroupLists
