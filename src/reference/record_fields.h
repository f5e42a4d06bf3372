#pragma once
// Reading the office's separated records without copying: fields as views into the line, and the
// numbers that name goods and clients.
#include <QByteArrayView>
#include <QChar>
#include <QStringView>
#include <QtGlobal>

// A character of a line read as text, or a byte of one read as windows-1251 or ASCII bytes.
inline char16_t codeUnit(QChar c) {
    return c.unicode();
}
inline char16_t codeUnit(char c) {
    return char16_t(uchar(c));
}

// Field index of a record cut at delim, counted from 0; empty beyond the last field (as kvSplit).
QStringView fieldAt(QStringView line, QChar delim, int index);
// The same of a line's bytes: the office's separators are one byte in both encodings of its files.
QByteArrayView fieldAt(QByteArrayView line, char delim, int index);
// Everything after the index-th delim (the fields from index + 1 on); empty when there are fewer.
QStringView afterField(QStringView line, QChar delim, int index);
// A signed 32-bit decimal integer (optional sign, digits only); 0 for any other text.
qint32 toInt32Or0(QStringView text);
// The same of bytes: the digits and signs are one byte in both encodings of the office's files.
qint32 toInt32Or0(QByteArrayView text);
// The number of a goods code: its 4th to 13th characters as an integer; 0 means no number.
qint32 codeNumber(QStringView code);
