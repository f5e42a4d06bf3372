#pragma once
// Every text file of the system is windows-1251 with CR LF, read and written whole.
#include <QString>
#include <QStringList>

// Whole file as text; false when it cannot be read (a missing file included).
bool readTextFile(const QString &path, QString *text);
// Lines split at CR, LF or CR LF; a final break adds no line; a NUL ends the text.
bool readTextLines(const QString &path, QStringList *lines);
// CR LF after every line, the last included; atomic.
bool writeTextLines(const QString &path, const QStringList &lines, QString *error = nullptr);
// Text as it stands (already holding its CR LF breaks); atomic.
bool writeTextFile(const QString &path, const QString &text, QString *error = nullptr);
// UTF-8 files (the settings-screen descriptors), a leading BOM skipped.
bool readUtf8Lines(const QString &path, QStringList *lines);
