#pragma once
// A client's past orders from the archive: this year's folder and last year's, so the first days
// of a year still show the regular client's orders.
#include "text_file.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct AppState;
class Feedback;

struct HistoryEntry {
    QString name;    // the file name
    QString text;    // the whole order
    QString caption; // what the list shows for it (historyCaption)
};

struct OrderHistory {
    QVector<HistoryEntry> entries; // the client's orders, newest first
};

// The archive folders to read, oldest first.
QStringList historyFolders(const AppState &state);
// An order file that may be the client's, as read.
struct HistoryFile {
    QString path;
    HistoryEntry entry;
    TextRead read;
};
// The folders' order files whose header may name client N_KLAll, oldest first, with their captions
// made: touches no state, so it runs off the screen's thread.
QVector<HistoryFile> readHistoryFiles(const QStringList &folders, const QString &KodFileEx,
                                      const QString &N_KLAll);
// The orders of client number N_KLAll among those files (with or without a personal code after the
// number); payments never. An unreadable file is told to the agent and left out.
OrderHistory collectOrderHistory(AppState &state, Feedback &feedback, const QString &N_KLAll,
                                 const QVector<HistoryFile> &files);
// Both, for the client's orders in the archive.
OrderHistory readOrderHistory(AppState &state, Feedback &feedback, const QString &N_KLAll);
// What the list shows for an order: the file name and its start time, or the name alone when the
// header carries none.
QString historyCaption(const HistoryEntry &entry);
