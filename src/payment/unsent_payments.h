#pragma once
// Payments of earlier days that a synchronisation dropped from the outbox unsent (the setting that
// sends only today's payments): their names are kept in a list in the archive folder, so the cash
// register report can say which payments the office never received.
#include <QSet>
#include <QString>
#include <QStringList>

// A name and its line break take under 30 bytes: a list of a megabyte names tens of thousands of
// payments, more than an agent drops in a working life. A larger list is damaged; it is refused
// rather than read, which would hold the screen still for seconds.
constexpr qint64 MaxUnsentPaymentsBytes = qint64(1) << 20;

// The list "neotprav.txt" in the archive folder.
QString unsentPaymentsPath(const QString &archiveFolder);
// The names in the list, none when there is no list; false with the file and the reason when it
// cannot be read.
[[nodiscard]] bool readUnsentPayments(const QString &archiveFolder, QSet<QString> *names, QString *error);
// Adds the names to the list; false with the reason when it cannot be read whole or written.
[[nodiscard]] bool addUnsentPayments(const QString &archiveFolder, const QStringList &names, QString *error);
