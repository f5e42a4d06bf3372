#pragma once
// The pages of one day built from the archive's documents: the orders with all their lines, the
// orders as a list with their sending state, and the payments (cash register).
#include "delivery_report.h"
#include "text_file.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

struct AppState;
class Feedback;
class NameLookup;

enum class DayReportKind { Orders, OrderList, CashRegister };

struct DayReportSource {
    QString archiveFolder; // the chosen day's year
    QString workFolder;    // the outbox and repDost.txt
    QString KodFileEx;
    QString operatorName;
    QDate day;
};

// The documents of the day for that report, sorted (letter case ignored), which is their order of
// writing; names must end with "." and the entity's code in its exact case.
QStringList dayDocuments(DayReportKind kind, const DayReportSource &source);

// One document of the day as read, for the screen's thread to tell what went wrong with it.
struct DayFile {
    QString name;
    TextRead read;
    QStringList lines;
};

// What a day's page is built from, all of it files: read off the screen's thread.
struct DaySources {
    QVector<DayFile> files;
    QSet<QString> waiting;   // names still in the outbox
    DeliveryReport delivery; // the office's confirmations (the order list)
    QSet<QString> unsent;    // today's payments dropped unsent (the register)
    QString unsentError;     // why that list could not be read
};

// Touches no state: empty files when the day has no document.
DaySources readDaySources(DayReportKind kind, const DayReportSource &source);

// The page's lines; empty when the day has no document. A file that cannot be read is told to the
// agent and left out; the rest is reported.
QStringList buildDayReport(DayReportKind kind, const DayReportSource &source, const DaySources &sources,
                           NameLookup &names, AppState &state, Feedback &feedback);
// The same, reading the sources on the way.
QStringList buildDayReport(DayReportKind kind, const DayReportSource &source, NameLookup &names,
                           AppState &state, Feedback &feedback);
