#pragma once
// The system's single-byte code page: windows-1251.
#include <QByteArray>
#include <QString>

QString fromCp1251(const QByteArray &bytes);
// Characters windows-1251 cannot hold become "?".
QByteArray toCp1251(const QString &text);
