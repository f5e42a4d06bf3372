#pragma once
// Every text file of the system is windows-1251 with CR LF, read and written whole. A file the
// office exported in UTF-8 with a byte-order mark is recognised and read as UTF-8.
#include "line_table.h"

#include <QString>
#include <QStringList>

// What reading a file found besides its text.
struct TextRead {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Failed;
    QString error;         // why it could not be read (Failed)
    bool utf8 = false;     // began with a UTF-8 byte-order mark and was read as UTF-8
    bool cutAtNul = false; // a NUL byte ended the text before the end of the file
    qint64 bytesRead = 0;  // of the file, up to the NUL when one cut it
    qint64 fileSize = 0;

    bool ok() const { return status == Status::Ok; }
    bool missing() const { return status == Status::Missing; }
    // Written back, the file would lose what the read did not take in.
    bool partial() const { return cutAtNul; }
};

// Larger files are refused rather than read: no file of the system comes near it.
constexpr qint64 MaxTextFileSize = 256LL * 1024 * 1024;

// Whole file as text, up to the first NUL.
[[nodiscard]] TextRead readTextFile(const QString &path, QString *text);
// Lines split at CR, LF or CR LF; a final break adds no line; a NUL ends the text.
[[nodiscard]] TextRead readTextLines(const QString &path, QStringList *lines);
// The same lines held compactly, as the file's bytes: for the large references.
[[nodiscard]] TextRead readTextLines(const QString &path, LineTable *lines);
// The first line holding more than blanks (codes 0 to 32), decoded as readTextLines would, read
// only as far as that line ends; empty when the file has none. Telling a file's kind by its head
// need not decode the rest.
[[nodiscard]] TextRead readFirstTextLine(const QString &path, QString *line);
// UTF-8 files (the settings-screen descriptors), a leading BOM skipped.
[[nodiscard]] TextRead readUtf8Lines(const QString &path, QStringList *lines);

// CR LF after every line, the last included; atomic.
[[nodiscard]] bool writeTextLines(const QString &path, const QStringList &lines, QString *error = nullptr);
[[nodiscard]] bool writeTextTable(const QString &path, const LineTable &lines, QString *error = nullptr);
// A document created under its name, never over a file of that name: false with *taken set when the
// name was taken, even by a file that appeared while this one was written.
[[nodiscard]] bool writeNewTextLines(const QString &path, const QStringList &lines, QString *error,
                                     bool *taken);
// Text as it stands (already holding its CR LF breaks); atomic.
[[nodiscard]] bool writeTextFile(const QString &path, const QString &text, QString *error = nullptr);
