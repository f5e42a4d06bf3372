#pragma once
// The order in progress kept on disk as a draft, so a close, a crash or a kill loses nothing: the
// company, the client, the start time, the delivery date, the note and every line with its price
// and quantity, and, while it is being placed, the name of its order file. The draft file is
// outside input when it is read back (it may be cut, damaged or written by another version): every
// field is checked, and what does not pass is left out.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

struct OrderDraft {
    struct Line {
        QString code, price, quantity;
        bool operator==(const Line &o) const {
            return code == o.code && price == o.price && quantity == o.quantity;
        }
    };
    QString connection;       // CurrSelUrConfigName
    QString client;           // N_KLAll
    QString timeStart;        // zTimeStart
    QDate date;               // Dat1Sel
    QString note;             // TextPrimZakaz
    bool noteSettled = false; // KeyFormPrimOK
    // Set just before the order file is created: the file that, once it exists, means the order
    // was placed and its draft must never come back.
    QString placing;
    bool placingCollection = false; // the order goes into the collection file, not a file of its own
    QVector<Line> lines;

    bool operator==(const OrderDraft &o) const {
        return connection == o.connection && client == o.client && timeStart == o.timeStart &&
               date == o.date && note == o.note && noteSettled == o.noteSettled && placing == o.placing &&
               placingCollection == o.placingCollection && lines == o.lines;
    }
};

// Each company keeps its own draft in the folder "chernoviki" of the documents folder, beside the
// settings: two companies may share a work folder, and nothing the office unpacks there reaches it.
QString orderDraftFolder();
QString orderDraftPath(const QString &connection);
// The draft the first version kept in the work folder, read once for its company.
QString legacyOrderDraftName();
QString legacyOrderDraftPath(const QString &workFolder);
QStringList orderDraftText(const OrderDraft &draft);

struct DraftRead {
    bool valid = false; // the file is a draft of this system at all
    OrderDraft draft;
    int droppedLines = 0; // goods lines that were not goods lines
};
// Reads a draft's lines; at most MaxDraftLines goods lines are taken.
DraftRead parseOrderDraft(const QStringList &lines);
constexpr int MaxDraftLines = 100000;
// The largest draft that is read: MaxDraftLines lines of long codes and prices take half of it.
// Restoring a draft holds the screen, about 1.5 s for one of MaxDraftLines lines; a larger file
// is no draft this program wrote, and reading it would hold the screen longer still.
constexpr qint64 MaxDraftFileBytes = qint64(8) << 20;
