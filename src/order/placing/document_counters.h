#pragma once
// The outbox and the archive as the agent sees them: how many documents were written today and
// how many still wait to be sent, and putting back into the outbox what the office has not confirmed.
#include <QDate>
#include <QString>
#include <QStringList>

struct AppState;
class Progress;

struct DocumentCounts {
    int iZ = 0;    // orders waiting in the work folder
    int iK = 0;    // payments waiting
    int iZall = 0; // orders archived today
    int iKall = 0; // payments archived today
};

// Document file names are stamp + "." + the entity code; payments begin with "K".
bool isPaymentFile(const QString &name);
// The "MMDD" a document name carries: orders from its first character, payments from its second.
QString documentDay(const QString &name);

DocumentCounts countDocuments(const QString &workFolder, const QString &archiveFolder,
                              const QString &KodFileEx, const QDate &today);

// Once per work folder and run: removes the temporary files a killed writer left in the work and
// archive folders, and gives each waiting document without an archive copy its copy (a program
// killed between the two writes of an order). Returns the number of copies made. Only documents
// the program wrote are counted or copied (outbox_files.h).
int sweepWorkFolder(AppState &state);

// Sweeps the work folder the first time it is counted; recounts and shows "Заявки сегодня: ..." on
// LabelInfoSinhr, red from ten waiting documents on.
void RefreshInfoOtprav(AppState &state, Progress &progress);

// Copies back into the work folder today's and yesterday's orders and today's payments of the
// archive that repDost.txt does not list, never over anything standing at their names; returns the
// names copied.
QStringList ProverDostavkaCopy(const AppState &state, const QDate &today);
