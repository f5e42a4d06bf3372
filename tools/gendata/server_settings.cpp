/*
 * Builds the settings section, starting the numbering at the open documents' middle value.
 */
#include "server_settings.h"

#include <algorithm>

QStringList serverSettingsLines(std::vector<qint64> documentNumbers) {
    qint64 start = 5000;
    if (!documentNumbers.empty()) {
        const auto middle = documentNumbers.begin() + documentNumbers.size() / 2;
        std::nth_element(documentNumbers.begin(), middle, documentNumbers.end());
        // The vector is a by-value copy, so reordering is harmless. Rounds down to hundreds,
        // minimum 100: 12345 gives 12300, and none gives 5000.
        start = std::max<qint64>(100, *middle / 100 * 100);
    }
    return {QStringLiteral("[Главные]"),
            QStringLiteral("Начало основной нумерации=") + QString::number(start),
            QStringLiteral("Организация=ООО «Северная торговая компания»")};
}
