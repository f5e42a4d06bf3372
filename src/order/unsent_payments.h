#pragma once
// Payments of earlier days that a synchronisation dropped from the outbox unsent (the setting that
// sends only today's payments): their names are kept in a list in the archive folder, so the cash
// register report can say which payments the office never received.
#include <QSet>
#include <QString>
#include <QStringList>

// The list "neotprav.txt" in the archive folder.
QString unsentPaymentsPath(const QString &archiveFolder);
QSet<QString> readUnsentPayments(const QString &archiveFolder);
// Adds the names to the list; false with the reason when it cannot be read whole or written.
[[nodiscard]] bool addUnsentPayments(const QString &archiveFolder, const QStringList &names, QString *error);
