/*
 * Names of the sections and main keys of "kavrio.ini".
 */
#pragma once
// Sections and keys of "kavrio.ini".
#include <QString>

namespace SettingsKeys {
inline const QString Main = QStringLiteral("Главные");
inline const QString Browse = QStringLiteral("KVBrowse");
inline const QString Windows = QStringLiteral("Windows");
// Each connection has its own section: "A" gives "Юр.лицо A".
inline QString connectionSection(const QString &name) {
    return QStringLiteral("Юр.лицо ") + name;
}

inline const QString Connections = QStringLiteral("Юридические лица");
inline const QString DefaultConnection = QStringLiteral("Юридическое лицо по умолчанию");
} // namespace SettingsKeys
