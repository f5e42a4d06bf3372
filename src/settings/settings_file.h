#pragma once
// The settings file "kavrio.ini" in the documents folder, read and written whole. A file that
// exists but was not read whole is never replaced: writing it back would lose what was not read.
#include "settings_keys.h"
#include "text_file.h"

#include <QString>

struct AppState;
class Feedback;

QString settingsFilePath();
// The whole text; a missing file is empty text.
[[nodiscard]] TextRead readSettingsText(QString *text);
// The text to change and write back: false when the file may not be rewritten, *why says so.
[[nodiscard]] bool readSettingsForRewrite(QString *text, QString *why);
[[nodiscard]] bool saveSettingsText(const QString &text, QString *error = nullptr);

// Reads (vid false) or writes (vid true) one key straight in the file; the file is saved back in
// both cases and TextNastrIni follows it. A read returns the value, "" when missing. A file that
// cannot be read whole or written is kept as it is and the agent is told why.
QString RecReadParamNastr(AppState &state, Feedback &feedback, bool vid, const QString &pSec,
                          const QString &pKey, const QString &pPar);
QString RecReadParamNastr(AppState &state, Feedback &feedback, bool vid, SettingsKeys::Key key,
                          const QString &pPar);
// The write of RecReadParamNastr, saying whether it was done: false when the file could not be read
// whole or written (the agent has been told why); it then stays as it was.
[[nodiscard]] bool RecWriteParamNastr(AppState &state, Feedback &feedback, const QString &pSec,
                                      const QString &pKey, const QString &pPar);
[[nodiscard]] bool RecWriteParamNastr(AppState &state, Feedback &feedback, SettingsKeys::Key key,
                                      const QString &pPar);
