/*
 * Locates "kavrio.ini" in the documents folder and reads or saves its whole text.
 * RecReadParamNastr reads or writes one key straight in the file. It saves the file back in both
 * cases and copies the text into state.TextNastrIni.
 */
#include "settings_file.h"

#include "app_state.h"
#include "kvutil.h"
#include "paths.h"
#include "text_file.h"

#include <QFileInfo>

QString settingsFilePath() {
    return joinPath(documentsFolder(), QStringLiteral("kavrio.ini"));
}

QString readSettingsText() {
    QString text;
    // A failed read gives an empty string, so a missing file and an unreadable one look the same.
    if (!readTextFile(settingsFilePath(), &text))
        return QString();
    return text;
}

bool saveSettingsText(const QString &text, QString *error) {
    return writeTextFile(settingsFilePath(), text, error);
}

QString RecReadParamNastr(AppState &state, bool vid, const QString &pSec, const QString &pKey,
                          const QString &pPar) {
    QString text = readSettingsText();
    QString result;
    // Only a write changes the text; a read saves it back as it was read.
    if (vid)
        text = SuperMemoIniWriteString(text, pSec, pKey, pPar);
    else
        result = SuperMemoIniReadString(text, pSec, pKey, QString());
    saveSettingsText(text);
    state.TextNastrIni = text;
    return result;
}
