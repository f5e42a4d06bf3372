#pragma once
// A client's past orders from the archive: this year's folder and last year's, so the first days
// of a year still show the regular client's orders.
#include <QString>
#include <QStringList>
#include <QVector>

struct AppState;
class Feedback;

struct HistoryEntry {
    QString name; // the file name
    QString text; // the whole order
};

struct OrderHistory {
    QVector<HistoryEntry> entries; // the client's orders, newest first
};

// The archive folders to read, oldest first.
QStringList historyFolders(const AppState &state);
// The orders of client number N_KLAll (with or without a personal code after it); payments never.
// An unreadable file is told to the agent and left out.
OrderHistory readOrderHistory(AppState &state, Feedback &feedback, const QString &N_KLAll);
// What the list shows for an order: the file name and its start time, or the name alone when the
// header carries none.
QString historyCaption(const HistoryEntry &entry);
