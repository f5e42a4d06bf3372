// The windows-1251 reader and writer. Any bytes as a file: both readers agree, and the text written
// back gives the same bytes. Any text (the input read as UTF-8): written and read back it is
// unchanged, but for "?" in place of each character windows-1251 cannot hold.
#include "codepage.h"
#include "fuzz_support.h"
#include "kvutil.h"
#include "text_file.h"

#include <QSet>

namespace {

const QByteArray Utf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

QString filePath() {
    return scratchFolder() + QStringLiteral("/text.txt");
}

QByteArray fileBytes() {
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        propertyFailed("a written file can be opened");
    return file.readAll();
}

void readAnyBytes(const QByteArray &bytes) {
    putFile(filePath(), bytes);
    QString text;
    const TextRead whole = readTextFile(filePath(), &text);
    QStringList lines;
    const TextRead byLine = readTextLines(filePath(), &lines);
    check(whole.ok() && byLine.ok(), "a file is read");
    check(lines == kvSplitLines(text), "the line reader gives the lines of the text");
    LineTable table;
    const TextRead compact = readTextLines(filePath(), &table);
    check(compact.ok() && compact.utf8 == byLine.utf8 && compact.bytesRead == byLine.bytesRead,
          "the compact reader reads as the line reader");
    check(table.toStringList() == lines && table == LineTable(lines),
          "the compact reader gives the same lines");
    if (!lines.isEmpty()) {
        const qsizetype middle = lines.size() / 2;
        QStringList changed = lines;
        changed[middle] = lines.last() + QStringLiteral("Ж");
        check(table.replaced({{middle, changed.at(middle)}}).toStringList() == changed,
              "a replaced line changes only that line");
    }
    QString first;
    check(readFirstTextLine(filePath(), &first).ok(), "a file's head is read");
    QString expected;
    for (const QString &line : std::as_const(lines))
        if (!kvTrim(line).isEmpty()) {
            expected = line;
            break;
        }
    check(first == expected, "the head read finds the first line with more than blanks");

    const bool utf8 = bytes.startsWith(Utf8Mark);
    const QByteArray body = utf8 ? bytes.mid(Utf8Mark.size()) : bytes;
    const qsizetype nul = body.indexOf('\0');
    check(whole.utf8 == utf8 && whole.cutAtNul == (nul >= 0), "the reader says how it read");
    check(whole.fileSize == bytes.size() &&
              whole.bytesRead == (nul < 0 ? bytes.size() : nul + (utf8 ? Utf8Mark.size() : 0)),
          "the reader counts what it read");
    if (utf8)
        return;
    // Every byte is a character of windows-1251, so the text goes back to the bytes it came from.
    check(writeTextFile(filePath(), text), "a text is written");
    check(fileBytes() == body.left(nul < 0 ? body.size() : nul), "a text read and written keeps its bytes");
}

bool representable(char16_t c) {
    static const QSet<char16_t> characters = [] {
        QSet<char16_t> set;
        for (const char16_t c : cp1251Table())
            set.insert(c);
        return set;
    }();
    return characters.contains(c);
}

// The line as read back: one "?" for every character windows-1251 cannot hold, a surrogate pair
// being one character.
QString asStored(const QString &line) {
    QString stored;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c.isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate()) {
            ++i;
            stored += QLatin1Char('?');
        } else {
            stored += representable(c.unicode()) ? c : QLatin1Char('?');
        }
    }
    return stored;
}

void writeAnyText(const QByteArray &bytes) {
    QStringList lines;
    for (const QString &line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        QString clean = line;
        clean.remove(QLatin1Char('\r')).remove(QChar(0));
        lines << clean;
    }
    check(writeTextTable(filePath(), LineTable(lines)), "a table of lines is written");
    const QByteArray fromTable = fileBytes();
    check(writeTextLines(filePath(), lines), "lines are written");
    check(fileBytes() == fromTable, "a table is written as its lines are");
    QStringList expected;
    for (const QString &line : lines)
        expected << asStored(line);
    // A file beginning with the bytes of a UTF-8 mark ("п»ї" in windows-1251) is taken for UTF-8.
    if (expected.value(0).startsWith(QStringLiteral("п»ї")))
        return;
    QStringList read;
    check(readTextLines(filePath(), &read).ok(), "written lines are read");
    check(read == expected, "lines written are read back", expected.join(QLatin1Char('\n')));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes = inputBytes(data, size);
    readAnyBytes(bytes);
    writeAnyText(bytes);
    return 0;
}
