#pragma once
// Whether a goods or clients file looks like one the office exports, before it may replace the
// agent's copy: an empty file or an error page in its place would leave the agent without goods
// or clients.
#include <QStringList>

enum class ReferenceShape {
    Valid,
    Empty,      // no line holds anything but blanks
    Headerless, // the first line is not what the file starts with
};

// Blank lines before the first are allowed. The goods start with a group ("@" and its name) or
// with a goods line carrying a code (name;unit;stock;price;code...).
ReferenceShape goodsShape(const QStringList &lines);
// The clients start with a name and "|" (the agent's own file names the agent first).
ReferenceShape clientsShape(const QStringList &lines);
