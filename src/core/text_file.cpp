/*
 * Reads whole text files into strings or line tables and writes them back in windows-1251 through
 * writeFileAtomic. Reading checks existence, kind and size before taking the bytes, then strips a
 * UTF-8 mark, cuts at the first NUL and decodes. A TextRead records the outcome, and the output
 * arguments are left alone when it is not Ok, except in the first-line reader, which clears its
 * line first. readFirstTextLine alone reads in chunks and stops early.
 */
#include "text_file.h"

#include "atomic_write.h"
#include "codepage.h"
#include "kvutil.h"
#include "system_error_text.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

const QByteArray Utf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

TextRead readBytes(const QString &path, QByteArray *bytes) {
    TextRead read;
    const QFileInfo info(path);
    // An absent file is Missing, and every other failure below keeps the default Failed status.
    if (!info.exists()) {
        read.status = TextRead::Status::Missing;
        read.error = systemErrorText(ENOENT);
        return read;
    }
    if (info.isDir()) {
        read.error = systemErrorText(EISDIR);
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error =
            file.error() == QFileDevice::PermissionsError ? systemErrorText(EACCES) : file.errorString();
        return read;
    }
    read.fileSize = file.size();
    // The size is checked before reading, so an oversized file is never loaded.
    if (read.fileSize > MaxTextFileSize) {
        read.error = systemErrorText(EFBIG);
        return read;
    }
    *bytes = file.readAll();
    // A short read counts as a failure too, and the partial bytes are dropped.
    if (file.error() != QFileDevice::NoError || bytes->size() != read.fileSize) {
        read.error = file.errorString().isEmpty() ? systemErrorText(EIO) : file.errorString();
        bytes->clear();
        return read;
    }
    read.status = TextRead::Status::Ok;
    return read;
}

// The text part of the bytes: after a UTF-8 mark, before the first NUL.
QByteArrayView textPart(const QByteArray &bytes, TextRead *read) {
    QByteArrayView view(bytes);
    if (view.startsWith(Utf8Mark)) {
        read->utf8 = true;
        view = view.sliced(Utf8Mark.size());
    }
    const qsizetype nul = view.indexOf('\0');
    if (nul >= 0) {
        read->cutAtNul = true;
        view = view.first(nul);
    }
    // The mark counts as read: the mark followed by "AB", a NUL and "C" gives the view "AB" and
    // bytesRead 5.
    read->bytesRead = view.size() + (read->utf8 ? Utf8Mark.size() : 0);
    return view;
}

} // namespace

TextRead readTextFile(const QString &path, QString *text) {
    QByteArray bytes;
    TextRead read = readBytes(path, &bytes);
    if (!read.ok())
        return read;
    const QByteArrayView view = textPart(bytes, &read);
    *text = decodeText(view, read.utf8);
    return read;
}

TextRead readTextLines(const QString &path, QStringList *lines) {
    LineTable table;
    TextRead read = readTextLines(path, &table);
    if (read.ok())
        *lines = table.toStringList();
    return read;
}

TextRead readTextLines(const QString &path, LineTable *lines) {
    QByteArray bytes;
    TextRead read = readBytes(path, &bytes);
    if (!read.ok())
        return read;
    const QByteArrayView text = textPart(bytes, &read);
    *lines = LineTable::split(bytes, text, read.utf8);
    return read;
}

TextRead readFirstTextLine(const QString &path, QString *line) {
    line->clear();
    TextRead read;
    const QFileInfo info(path);
    if (!info.exists()) {
        read.status = TextRead::Status::Missing;
        read.error = systemErrorText(ENOENT);
        return read;
    }
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        read.error = info.isDir() ? systemErrorText(EISDIR) : file.errorString();
        return read;
    }
    read.fileSize = file.size();
    // The file is read 64 KiB at a time, so a large file is read only as far as its first
    // non-blank line.
    constexpr qint64 Chunk = qint64(64) * 1024;
    QByteArray current; // the line read so far
    bool blank = true;
    bool ended = false; // the first line with more than blanks has its break, or a NUL came
    for (bool head = true; !ended && !file.atEnd(); head = false) {
        QByteArray chunk = file.read(Chunk);
        if (file.error() != QFileDevice::NoError) {
            read.error = file.errorString();
            return read;
        }
        // Only the first chunk can carry the mark.
        if (head && chunk.startsWith(Utf8Mark)) {
            read.utf8 = true;
            chunk.remove(0, Utf8Mark.size());
        }
        for (const char c : std::as_const(chunk)) {
            if (c == '\0')
                read.cutAtNul = true;
            // A break ends the line only once the line holds more than blanks, and a break after
            // blanks alone discards them and starts again: "  ", CR LF, " ab", CR LF gives " ab",
            // with its leading space kept.
            if (c == '\0' || ((c == '\r' || c == '\n') && !blank)) {
                ended = true;
                break;
            }
            if (c == '\r' || c == '\n') {
                current.clear();
                continue;
            }
            current.append(c);
            // Bytes above 127 count as non-blank, since the test is on the unsigned value.
            blank = blank && static_cast<unsigned char>(c) <= ' ';
        }
    }
    // A file of blanks only, or one whose first non-blank text comes after a NUL, leaves the line
    // empty with status Ok.
    if (!blank)
        *line = decodeText(current, read.utf8);
    read.status = TextRead::Status::Ok;
    return read;
}

TextRead readUtf8Lines(const QString &path, QStringList *lines) {
    QByteArray bytes;
    TextRead read = readBytes(path, &bytes);
    if (!read.ok())
        return read;
    // There is no NUL cut here, so bytesRead is the whole file size, mark included.
    if (bytes.startsWith(Utf8Mark))
        bytes.remove(0, Utf8Mark.size());
    read.bytesRead = read.fileSize;
    *lines = kvSplitLines(QString::fromUtf8(bytes));
    return read;
}

namespace {
QByteArray cp1251Lines(const QStringList &lines) {
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QString &line : lines) {
        appendCp1251(bytes, line);
        bytes.append("\r\n", 2);
    }
    return bytes;
}
// A table in windows-1251 is written as it stands, line by line.
QByteArray cp1251Lines(const LineTable &lines) {
    QByteArray bytes;
    if (lines.isEmpty())
        return bytes;
    bytes.reserve(lines.byteSize() + lines.size());
    QString line;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A UTF-8 table is decoded and re-encoded line by line, reusing one string, while a
        // windows-1251 table has its bytes copied without decoding.
        if (lines.isUtf8()) {
            lines.lineInto(i, &line);
            appendCp1251(bytes, line);
        } else {
            bytes.append(lines.rawLine(i));
        }
        bytes.append("\r\n", 2);
    }
    return bytes;
}
} // namespace

bool writeTextTable(const QString &path, const LineTable &lines, QString *error) {
    return writeFileAtomic(path, cp1251Lines(lines), error);
}

bool writeTextLines(const QString &path, const QStringList &lines, QString *error) {
    return writeFileAtomic(path, cp1251Lines(lines), error);
}

bool writeNewTextLines(const QString &path, const QStringList &lines, QString *error, bool *taken) {
    // Writes the same bytes as writeTextLines, in CreateNew mode.
    return writeFileAtomic(path, cp1251Lines(lines), error, WriteMode::CreateNew, taken);
}

bool writeTextFile(const QString &path, const QString &text, QString *error) {
    // No breaks are added, and the text is converted as it stands.
    return writeFileAtomic(path, toCp1251(text), error);
}
