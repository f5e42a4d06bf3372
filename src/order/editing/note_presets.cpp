/*
 * Reads the presets file into a list of non-blank lines, sorted without regard to case and capped
 * at NotePresetsMax. It also cleans a note so that no separator or control character is left in it
 * and every character fits windows-1251. A missing file gives an empty list with no error; any
 * other read failure carries its error text and no lines.
 */
#include "note_presets.h"

#include "codepage.h"
#include "kvutil.h"
#include "text_file.h"

#include <algorithm>

NotePresets loadNotePresets(const QString &path) {
    NotePresets presets;
    QStringList lines;
    const TextRead read = readTextLines(path, &lines);
    if (read.missing())
        return presets;
    if (!read.ok()) {
        presets.error = read.error;
        return presets;
    }
    for (const QString &line : lines) {
        // The cap is checked before each line is appended, so at most NotePresetsMax lines are
        // kept, and lines past that point are not looked at.
        if (presets.lines.size() >= NotePresetsMax)
            break;
        // Only the test uses the trimmed text: a kept line keeps its own leading and trailing
        // blanks.
        if (!kvTrim(line).isEmpty())
            presets.lines << line;
    }
    std::sort(presets.lines.begin(), presets.lines.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return presets;
}

QString cleanNote(const QString &text) {
    QString cleaned;
    cleaned.reserve(text.size());
    // Marks separators seen since the last kept character. One blank is written only before the
    // next kept character and only once something is kept, so ";;a(b)" becomes "a b" with no blank
    // at either end.
    bool blank = false;
    for (const QChar c : text) {
        // The control characters include those of 128 to 159: byte 0x98 of windows-1251 reads as one.
        const bool separator = c.category() == QChar::Other_Control || c == QLatin1Char(';') ||
                               c == QLatin1Char('|') || c == QLatin1Char('{') || c == QLatin1Char('}') ||
                               c == QLatin1Char('(') || c == QLatin1Char(')') || c.isSpace();
        if (separator) {
            blank = true;
            continue;
        }
        if (blank && !cleaned.isEmpty())
            cleaned += QLatin1Char(' ');
        blank = false;
        cleaned += c;
    }
    // The order file holds windows-1251: the agent sees the note as the office will read it.
    return kvTrim(fromCp1251(toCp1251(cleaned.left(NoteMaxLength))));
}
