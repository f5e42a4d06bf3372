#pragma once
// The outbox holds the documents the program wrote there: regular files named "*." + the entity's
// code. Anything else of such a name (a link, a folder, a device, a hidden file) was put there by
// someone else: it is never read, copied, counted or sent, and the log names it.
#include <QString>
#include <QStringList>

// The documents of folder by name, sorted; what bears a document's name without being one is named
// in the log and left out.
QStringList documentFiles(const QString &folder, const QString &KodFileEx);

// Whether path is a regular file itself, not a link to one.
bool isDocumentFile(const QString &path);

// Whether anything stands at path, a dangling link included.
bool nameTaken(const QString &path);
