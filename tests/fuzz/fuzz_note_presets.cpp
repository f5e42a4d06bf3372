// Note presets: the input is a presets file "DopolnKL.txt" (the office may write it). The presets
// come sorted, none blank, and whatever the agent picks, once cleaned, fits the order header: at
// most the memo's length, no separator, bracket or control character, no blank at either end or
// twice in a row, and cleaning it again changes nothing. Typed text (the input as UTF-8) is
// cleaned the same way.
#include "fuzz_support.h"
#include "kvutil.h"
#include "note_presets.h"

namespace {

void checkCleaned(const QString &text) {
    const QString note = cleanNote(text);
    check(note.size() <= NoteMaxLength, "a note is no longer than the memo", note);
    bool clean = true;
    for (const QChar c : note) {
        clean = clean && c.category() != QChar::Other_Control && (c == QLatin1Char(' ') || !c.isSpace());
        clean = clean && !QStringLiteral(";|{}()").contains(c);
    }
    check(clean && !note.contains(QStringLiteral("  ")),
          "a note holds no separator, bracket, control character or blank other than single spaces", note);
    check(!note.startsWith(QLatin1Char(' ')) && !note.endsWith(QLatin1Char(' ')), "a note is trimmed", note);
    check(cleanNote(note) == note, "cleaning a note again changes nothing", note);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray input = inputBytes(data, size);
    const QString path = scratchFolder() + QStringLiteral("/DopolnKL.txt");
    putFile(path, input);
    const NotePresets presets = loadNotePresets(path);
    check(presets.lines.size() <= NotePresetsMax, "no more presets than offered");
    for (qsizetype i = 0; i < presets.lines.size(); ++i) {
        const QString &line = presets.lines.at(i);
        check(!kvTrim(line).isEmpty(), "no blank preset", line);
        check(i == 0 || presets.lines.at(i - 1).compare(line, Qt::CaseInsensitive) <= 0,
              "presets are sorted without regard to case", line);
        checkCleaned(line);
    }
    checkCleaned(QString::fromUtf8(input));
    return 0;
}
