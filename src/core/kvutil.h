#pragma once
// Text utilities every parser of the system goes through: separated records and the memo-INI store.
#include <QChar>
#include <QString>
#include <QStringList>

// The system's decimal mark, whatever the process locale.
constexpr QChar DecimalSeparator = QLatin1Char(',');

QString kvSplit(const QString &inStroka, QChar Delim, quint16 isplit);
QStringList StrokCombo(const QString &istok, QChar Delim);
QStringList rSplit(const QString &SplitText, QChar Delim);
bool IsDigit(const QString &text);
QString Replicate(const QString &InString, int len);
QString StringReplaceListAll(const QString &InString, const QString &SRSpis);

// Trims every character with a code of 32 or below from both ends.
QString kvTrim(const QString &text);
// Yes/no settings: true exactly when the trimmed, upper-cased value is "ДА".
bool kvIsYes(const QString &value);
QString kvYesNo(bool value);
// Splits text into lines at CR, LF or CR LF; a final break adds no line; a NUL ends the text.
QStringList kvSplitLines(const QString &text);

QString SuperMemoIniReadString(const QString &text, const QString &section, const QString &Key,
                               const QString &Default);
QStringList SuperMemoIniReadSection(const QString &text, const QString &section);
QString SuperMemoIniWriteString(const QString &text, const QString &section, const QString &Key,
                                const QString &TextKey);
