#pragma once
// The note of an order: the presets offered from "DopolnKL.txt" (the office may write that file
// too, so it is read as outside input) and the cleaning of the chosen or typed text, which goes
// into the order header between separators.
#include <QString>
#include <QStringList>

// The memo takes at most this many characters, and a preset is cut to it when chosen.
constexpr int NoteMaxLength = 100;
// Presets beyond this many are not offered; a real file holds a few dozen.
constexpr int NotePresetsMax = 20000;

struct NotePresets {
    QStringList lines; // sorted without regard to case, empty lines left out
    QString error;     // why the file could not be read; empty when it was read or is missing
};

// Reads the presets file of the work folder; a missing file gives no presets and no error.
NotePresets loadNotePresets(const QString &path);
// Line breaks and every other control character, ";", "|", braces and parentheses become blanks,
// blank runs become one, the ends are trimmed, the text is cut to NoteMaxLength, and a character
// windows-1251 cannot hold becomes "?".
QString cleanNote(const QString &text);
