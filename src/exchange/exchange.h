#pragma once
// The exchange with the office: sending the waiting orders and payments, fetching the references,
// and the synchronisation that does both. Its jobs run one after the other on the user-interface
// thread (JobQueue: JobNames::Synchronise, LoadReferences and the uploads); every transfer runs on a
// pool thread meanwhile, so the screen stays alive.
#include "office_session.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

struct AppState;
struct DocumentSending;
struct Operations;
struct SenderReport;
class SendingQueue;
class Feedback;
class FtpSession;
class JobQueue;
class Progress;

// What the personal download found.
enum class PersonalDownload {
    Fetched,     // the agent's clients file is in the work folder
    NotFound,    // the server has no such folder or no clients file in it
    Refused,     // the clients file came empty, malformed or too large; the device's file stays
    Unreachable, // no server answered, the login was refused, or the connection broke
};

class Exchange {
public:
    // Beside the references while spr.zip is unpacked.
    static const QString StagingFolder;

    Exchange(AppState &state, Feedback &feedback, Progress &progress, JobQueue &jobs, Operations &ops);

    // Time-outs of every exchange (tests shorten them).
    void setLimits(const ExchangeLimits &limits) { limits_ = limits; }
    const ExchangeLimits &limits() const { return limits_; }

    // Server choice (server_choice.h) with this module's limits.
    [[nodiscard]] bool multiConnectFTP();
    [[nodiscard]] std::unique_ptr<FtpSession> ConnectMH();

    // Sends one document file of the work folder and deletes it once the server has it under its
    // final name. A call made while another exchange runs is queued behind it. Only a failure
    // before the transfer (no server, connection, folder) opens a box; a broken transfer is told
    // in the status line.
    void pFTPLoadUploadOneFile(const QString &FilenameIst);
    // Sends the named files of the work folder in order, over two connections when that pays,
    // deleting each once sent; the first failure stops, leaving it and the rest for the next time.
    // False when the server could not be reached or the connection failed.
    [[nodiscard]] bool pFTPLoadUploadFiles(const QStringList &pFiles);
    // Fetches the references into the work folder and sets ButtonSinchrTag (1: the exchange ran
    // to its end) and, once all of them came, their office time under the synchronise button.
    // Beside documents still being sent the references come over a second connection when the
    // sending takes long enough for that to pay, else (or when the server gives none soon) after
    // the documents, over their connection.
    void pFTPLoadDownloadAllFiles(DocumentSending *beside = nullptr);

    // The "Обновить" button: disables itself, shows the busy indicator and starts the job.
    void ButtonSinchrClick();
    // Uploads every waiting document, re-queues what the office has not confirmed, fetches and
    // reloads the references.
    void SinchrALL();
    // Fetches the references only, for the stock check.
    void LoadSpr();
    // Fetches the agent's own clients file from the personal folder pFolder (below the download
    // folder) into the work folder; a file that does not come whole, or comes empty or malformed,
    // leaves the old one (Refused, *refusal says why). Shows no message but the server choice's.
    PersonalDownload pFTPLoginPersonal(const QString &pFolder, QString *refusal = nullptr);

    bool isBusy() const { return busy_ > 0; }

private:
    // Counts the exchanges under way on the call stack (a synchronisation holds its upload and download).
    class BusyScope {
    public:
        explicit BusyScope(int &busy) : busy_(busy) { ++busy_; }
        ~BusyScope() { --busy_; }
        BusyScope(const BusyScope &) = delete;
        BusyScope &operator=(const BusyScope &) = delete;

    private:
        int &busy_;
    };

    void registerJobs();
    void ThSinhroFTPSpr();
    void ThSinhroFTPOneZaia(const QString &jobName);
    void ThSinhroFTPLoginPersonal();
    [[nodiscard]] bool deferWhileBusy(const QString &jobName);
    QStringList waitingDocuments();
    // pFTPLoadUploadFiles in two halves, so that the download can run between them: connects and
    // starts sending (false when the server could not be reached; nothing started when its folder
    // could not be entered), then waits for the end and tells the outcome.
    [[nodiscard]] bool startSending(const QStringList &pFiles, DocumentSending *sending);
    [[nodiscard]] bool finishSending(DocumentSending &sending);
    // The sending itself, on its pool thread: over two connections when that pays.
    void sendAll(FtpSession &s, const QString &work, const QStringList &pFiles, DocumentSending *sending);
    // One connection's share of the documents, calling afterEach after each one sent; false, with
    // *failed named, at the first that did not go. Off the user-interface thread.
    bool sendFrom(FtpSession &s, const QString &work, SendingQueue &queue, SenderReport *report,
                  QString *failed, const std::function<void()> &afterEach = {});
    // The second connection, while the first still has documents to send; what it could not send
    // it hands back to the first.
    void helpSending(FtpSession &second, const QString &folder, const QString &work, SendingQueue &queue,
                     const std::atomic<bool> *firstDone, SenderReport *report);
    // The download's connection (see pFTPLoadDownloadAllFiles).
    [[nodiscard]] bool openForDownload(OfficeSession &office, DocumentSending *beside);
    // Payments of earlier days leave the outbox unsent, listed for the cash register report, and the
    // agent is told which.
    void dropUnsentPayments(const QStringList &names);
    QString unsentPaymentText(const QString &work, const QString &name) const;
    // Before a download: an archive of an earlier one is not unpacked again.
    void removePreviousArchive();
    // The outcome of a download that has not reached the server: tag 0, no reference received.
    void markNoReferencesReceived();
    // The references that did not come.
    QStringList fetchReferences(OfficeSession &office, const QString &workFolder);
    // False when the listing's time could not be read because the connection failed. *stamp gets
    // the server's time of the references as it gave it ("YYYYMMDDHHMMSS", UTC).
    [[nodiscard]] bool readReferenceStamp(OfficeSession &office, const QStringList &lines,
                                          bool machineReadable, std::optional<QString> *stamp);
    [[nodiscard]] bool unpackReferences(const QString &workFolder);
    // Shows the server's time t of the references under the synchronise button and keeps it with
    // the connection.
    void showReferenceTime(const QString &t);
    void showSprInfo(const QString &text);

    AppState &state_;
    Feedback &feedback_;
    Progress &progress_;
    JobQueue &jobs_;
    Operations &ops_;
    ExchangeLimits limits_;
    int busy_ = 0;
    // The references the last download went for and did not get, by their names in the work folder
    // (spr.zip for the archive); all of them when it did not reach the server.
    QStringList notReceived_;
};
