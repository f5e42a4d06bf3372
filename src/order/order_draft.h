#pragma once
// The order in progress kept on disk as a draft, so a close, a crash or a kill loses nothing: the
// company, the client, the start time, the delivery date, the note and every line with its price
// and quantity. The draft file is outside input when it is read back (it may be cut, damaged or
// written by another version): every field is checked, and what does not pass is left out.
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
    QVector<Line> lines;

    bool operator==(const OrderDraft &o) const {
        return connection == o.connection && client == o.client && timeStart == o.timeStart &&
               date == o.date && note == o.note && noteSettled == o.noteSettled && lines == o.lines;
    }
};

// The file in the work folder: "chernovik.txt".
QString orderDraftPath(const QString &workFolder);
QStringList orderDraftText(const OrderDraft &draft);

struct DraftRead {
    bool valid = false; // the file is a draft of this system at all
    OrderDraft draft;
    int droppedLines = 0; // goods lines that were not goods lines
};
// Reads a draft's lines; at most MaxDraftLines goods lines are taken.
DraftRead parseOrderDraft(const QStringList &lines);
constexpr int MaxDraftLines = 100000;
