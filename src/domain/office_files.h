#pragma once
// The names of the references the office sends, in the spelling the device keeps them under.
#include <QString>

namespace OfficeFiles {
inline const QString Clients = QStringLiteral("spr_kl.txt");
inline const QString Goods = QStringLiteral("spr_tov.txt");
inline const QString Settings = QStringLiteral("spr_nast.txt");
inline const QString Archive = QStringLiteral("spr.zip");
} // namespace OfficeFiles
