#pragma once
// Placing the order the agent has built: the order file in the work folder (or appended to the
// collection file), the last-order file, the archive copy, the local export copy, the local stock,
// a new empty order and the hand-over to sending.
#include <QString>
#include <QStringList>

struct AppState;
class Feedback;
class JobQueue;
class OrderEditing;
class Progress;
class References;

class OrderWriter {
public:
    OrderWriter(AppState &state, Feedback &feedback, Progress &progress, JobQueue &jobs,
                OrderEditing &editing, References &references);

    void RecOK();
    // Starts the upload of one written document.
    void OtpravZaiavThread(const QString &path);

private:
    // What one placing writes: the names of its files and their texts.
    struct PlacedOrder {
        QString kind, suffix;
        QStringList goodsLines;
        QString stamp, fileName;
        QString orderFile; // in the work folder
        QString archive;   // the year's archive folder
        QString archiveCopy;
        bool collection = false; // appended to the collection file instead of an order file
        QString target;          // the order file or the collection file
        QString oneZ;            // the last-order file
        QStringList fileSt;      // the target's text: the collection so far and the order
        QStringList fileStOneZ;  // the order alone: last-order file, archive and export copies
    };

    // The steps of RecOK, in their order; a step that returns false has stopped the placing and
    // told the agent why.
    [[nodiscard]] bool takeOrderLines(PlacedOrder *order);
    [[nodiscard]] bool nameFiles(PlacedOrder *order);
    [[nodiscard]] bool readCollection(PlacedOrder *order);
    [[nodiscard]] bool removeLastOrderFile(const PlacedOrder &order);
    void buildTexts(PlacedOrder *order);
    [[nodiscard]] bool writeFiles(const PlacedOrder &order);
    void writeExportCopy(const PlacedOrder &order);
    // Lowers the local stock, records the local name lists and opens a new empty order.
    void startNewOrder();
    // The upload, unless the order waits in the work folder or the collection file.
    void handOver(const PlacedOrder &order);
    // Unlocks the order screen for the next client.
    void closeOrder();
    // Fetches the references after an order when the connection asks for it.
    void refreshReferences();

    void report(int position, const QString &text, int max = 700);
    void failStop(const QString &message, const QString &title);
    // The order could not be written: the agent is told why, and it stays on screen to be placed again.
    void notSaved(const QString &reason);
    void rememberNote(const QString &note);
    void keepOrderOnScreen();
    // The name of this second is taken by an order not sent yet.
    void nameTaken(const QString &fileName);
    struct FileToWrite {
        QString path;
        QStringList lines;
        bool created = false; // a document: never written over a file of its name
    };
    [[nodiscard]] static bool writeOne(const FileToWrite &file, QString *error, bool *taken);
    // Writes both files or neither; the reason when not, with *taken set when a name was taken.
    [[nodiscard]] QString writePair(const FileToWrite &first, const FileToWrite &second, bool *taken);
    [[nodiscard]] bool saveCopy(const QString &path, const QStringList &lines, const QString &what);
    void copyReferencesFromLocalFolder();

    AppState &state_;
    Feedback &feedback_;
    Progress &progress_;
    JobQueue &jobs_;
    OrderEditing &editing_;
    References &references_;
};
