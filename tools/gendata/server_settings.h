#pragma once
// The office's settings file: one memo-INI section "Главные".
#include <QStringList>
#include <QtGlobal>
#include <vector>

// The main numbering starts near the middle of the open documents, so some bound payments
// fall below it and some above.
QStringList serverSettingsLines(std::vector<qint64> documentNumbers);
