#pragma once
// The pages of one day built from the archive's documents: the orders with all their lines, the
// orders as a list with their sending state, and the payments (cash register).
#include <QDate>
#include <QString>
#include <QStringList>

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

// The page's lines; empty when the day has no document. A file that cannot be read is told to the
// agent and left out; the rest is reported.
QStringList buildDayReport(DayReportKind kind, const DayReportSource &source, NameLookup &names,
                           AppState &state, Feedback &feedback);
