#pragma once
// The settings file "kavrio.ini" in the documents folder, read and written whole.
#include <QString>

struct AppState;

QString settingsFilePath();
// The whole text; a missing file is empty text.
QString readSettingsText();
bool saveSettingsText(const QString &text, QString *error = nullptr);

// Reads (vid false) or writes (vid true) one key straight in the file; the file is saved back in
// both cases and TextNastrIni follows it. A read returns the value, "" when missing.
QString RecReadParamNastr(AppState &state, bool vid, const QString &pSec, const QString &pKey,
                          const QString &pPar);
