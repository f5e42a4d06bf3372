#pragma once
// Placing the order the agent has built: the order file in the work folder (or appended to the
// collection file), the last-order file, the archive copy, the local export copy, the local stock,
// a new empty order and the hand-over to sending.
#include <QString>
#include <QStringList>

struct AppState;
struct Operations;
class Feedback;
class JobQueue;
class OrderEditing;
class Progress;
class References;

class OrderWriter {
public:
    OrderWriter(AppState &state, Feedback &feedback, Progress &progress, JobQueue &jobs, Operations &ops,
                OrderEditing &editing, References &references);

    void RecOK();
    // Starts the upload of one written document.
    void OtpravZaiavThread(const QString &path);

private:
    void report(int position, const QString &text, int max = 700);
    void failStop(const QString &message, const QString &title);
    // The order could not be written: the agent is told why, and it stays on screen to be placed again.
    void notSaved(const QString &reason);
    void rememberNote(const QString &note);
    // Writes both files or neither; the reason when not.
    QString writePair(const QString &first, const QStringList &firstLines, const QString &second,
                      const QStringList &secondLines);
    bool saveCopy(const QString &path, const QStringList &lines, const QString &what);
    void copyReferencesFromLocalFolder();

    AppState &state_;
    Feedback &feedback_;
    Progress &progress_;
    JobQueue &jobs_;
    Operations &ops_;
    OrderEditing &editing_;
    References &references_;
};
