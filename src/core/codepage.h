#pragma once
// The system's single-byte code page: windows-1251.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>

using Cp1251Table = std::array<char16_t, 256>;
// The character of every byte.
const Cp1251Table &cp1251Table();

QString fromCp1251(QByteArrayView bytes);
// Decodes into out, which has room for one character per byte.
void decodeCp1251Into(QByteArrayView bytes, QChar *out);
// Whether windows-1251 holds every character of text, so that it comes back unchanged.
bool holdsInCp1251(QStringView text);
// Characters windows-1251 cannot hold become "?".
QByteArray toCp1251(const QString &text);
void appendCp1251(QByteArray &out, QStringView text);
