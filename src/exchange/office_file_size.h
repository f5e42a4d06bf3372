#pragma once
// How large a file from the office may be. A goods reference of a few megabytes is a big one; the
// caps only keep a broken or hostile server from filling the disk, or the memory of the loader,
// which reads a reference whole.
#include <QString>

// Any one file, fetched or unpacked from spr.zip; the text reader refuses larger ones anyway.
constexpr quint64 MaxOfficeFileBytes = quint64(256) << 20;
// All files of spr.zip together.
constexpr quint64 MaxOfficeArchiveBytes = quint64(512) << 20;

// "3 МБ", "12 КБ", "700 байт", for messages to the agent.
QString sizeText(quint64 bytes);
