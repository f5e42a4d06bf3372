#pragma once
// What a provider file changes in a connection, read from the settings before and after its merge.
// The work folder and the code name the connection's documents: what lies in the outbox under the
// old names is never sent under the new ones. The FTP account only says where they go. Pure: text
// in, text out.
#include <QString>
#include <QStringList>

struct ConnectionChanges {
    QStringList naming;  // "рабочая папка: A → B", "код документов: 001 → 002"
    QStringList account; // "сервер FTP: a → b", "пароль FTP изменён", ...
};

ConnectionChanges connectionChanges(const QString &before, const QString &after, const QString &name);

// Another listed connection whose documents lie in name's work folder under name's code, so that
// each would send the other's as its own; empty when there is none.
QString sharedOutbox(const QString &settings, const QString &name);

// Whether two work folders as written in the settings are one folder.
bool sameWorkFolder(const QString &a, const QString &b);
