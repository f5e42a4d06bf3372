// Sending the documents of the work folder, which doubles as the outbox: a file is deleted only
// once the server holds it under its final name, so a failure loses nothing.
#include "app_state.h"
#include "control_names.h"
#include "document_counters.h"
#include "document_sending.h"
#include "exchange.h"
#include "failure_reason.h"
#include "feedback.h"
#include "job_names.h"
#include "off_thread.h"
#include "outbox_files.h"
#include "paths.h"
#include "progress.h"
#include "remove_file.h"
#include "sending_queue.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaObject>
#include <thread>

namespace {
// Another connection pays when many documents are left and sending them takes well longer than
// logging in: over a mobile link a document costs about what a login does, on a near server a
// login may cost dozens. A short list keeps the order of one connection.
constexpr qsizetype sharedFrom = 8;

bool worthSharing(qsizetype left, qint64 perDocumentUs, qint64 loginUs) {
    return left + 1 >= sharedFrom && left * perDocumentUs > 2 * loginUs;
}

// No document of the system is empty: an empty file in the outbox is what a full disk left of one
// in an earlier version, and the office must not take it for the agent's document.
bool isEmptyDocument(const QString &path) {
    return QFileInfo(path).size() == 0;
}

QString emptyDocumentText(const QString &path) {
    return QStringLiteral("пустой файл не отправлен: ") + path;
}

// A document the office has, still in the outbox, would go a second time at the next
// synchronisation: the agent is told in a box, whatever else the screen shows meanwhile.
QString notRemovedText(const QString &path, const QString &error) {
    return QStringLiteral(
               "Файл заявки отправлен, но не удален из папки отправки и будет отправлен еще раз: ") +
           path + QStringLiteral(": ") + error;
}

// Where renames are refused, a transfer that broke may leave half a document under the name the
// office takes documents by; it was deleted unless the server would not let it be. The office
// must hear of it before it takes the half for the whole.
QString partialLeftText(const QString &name) {
    return QStringLiteral("На сервере осталась неполная копия документа ") + name +
           QStringLiteral(": передача оборвалась, а удалить копию сервер не дал. Сообщите в офис; документ "
                          "будет отправлен еще раз и заменит ее.");
}

// A server that lets files be put but neither renamed nor deleted keeps the first temporary copy
// of an exchange; the agent can ask the office to clear it.
QString temporaryLeftText(const QString &temporary) {
    return QStringLiteral("на сервере остался временный файл: ") + temporary;
}
} // namespace

void Exchange::pFTPLoadUploadOneFile(const QString &FilenameIst) {
    if (!isDocumentFile(FilenameIst) || deferWhileBusy(JobNames::upload(FilenameIst)))
        return;
    if (isEmptyDocument(FilenameIst)) {
        progress_.indikAllinfo(emptyDocumentText(FilenameIst));
        return;
    }
    BusyScope busy(busy_);
    progress_.indikAllinfo(QStringLiteral("соединение с сервером FTP.. "));
    OfficeSession office(state_, feedback_, progress_, limits_, OfficeSession::Status::Indicator);
    // The agent may be typing the next order: a transfer that breaks off says so in the status
    // line, not in a box, whatever broke it, and no failure leaves the line saying it connects. The
    // file waits for the next synchronisation.
    const QString failed = QStringLiteral("ошибка отправки: ") + FilenameIst;
    if (!office.open() || !office.enterFolder(state_.FolderUploadFTP)) {
        progress_.indikAllinfo(failed);
        return;
    }
    const QString name = QFileInfo(FilenameIst).fileName();
    if (!office.run([&](FtpSession &s) { return s.upload(FilenameIst, name); })) {
        progress_.indikAllinfo(failed);
        if (!office.ftp().partialLeft().isEmpty())
            feedback_.showAlertEr(partialLeftText(office.ftp().partialLeft()));
        return;
    }
    progress_.indikAllinfo(QStringLiteral("файл заявки отправлен успешно"));
    QString error;
    if (!removeFile(FilenameIst, &error))
        feedback_.showAlertEr(notRemovedText(FilenameIst, error));
    progress_.indikAllinfo(QStringLiteral("Файл заявки отправлен: ") + FilenameIst);
    if (!office.ftp().temporaryLeft().isEmpty())
        progress_.indikAllinfo(temporaryLeftText(office.ftp().temporaryLeft()));
    office.end();
    RefreshInfoOtprav(state_, progress_);
}

bool Exchange::pFTPLoadUploadFiles(const QStringList &pFiles) {
    BusyScope busy(busy_);
    DocumentSending sending;
    if (!startSending(pFiles, &sending))
        return false;
    return finishSending(sending);
}

bool Exchange::startSending(const QStringList &pFiles, DocumentSending *sending) {
    auto office = std::make_unique<OfficeSession>(state_, feedback_, progress_, limits_,
                                                  OfficeSession::Status::MainLine);
    if (!office->open()) {
        sending->report.stopped = office->failure();
        return false;
    }
    if (!office->enterFolder(state_.FolderUploadFTP)) {
        sending->report.stopped = office->failure();
        return !office->unreachable();
    }
    sending->office = std::move(office);
    sending->connections = state_.ftpConnections;
    FtpSession &s = sending->office->ftp();
    const QString work = state_.PathSaveNowZ;
    sending->done =
        startOffUiThread([this, sending, &s, work, pFiles] { sendAll(s, work, pFiles, sending); });
    return true;
}

void Exchange::sendAll(FtpSession &s, const QString &work, const QStringList &pFiles,
                       DocumentSending *sending) {
    SendingQueue queue(pFiles);
    SenderReport helped;
    std::unique_ptr<FtpSession> second;
    std::thread helper;
    bool settled = false;
    QElapsedTimer clock;
    clock.start();
    const auto settle = [&](bool mayShare) {
        if (settled)
            return;
        settled = true;
        if (mayShare && sending->connections > 1 &&
            worthSharing(queue.left(), clock.nsecsElapsed() / 1000, s.loginMicroseconds())) {
            sending->worthSharing = true;
            // Two senders deliver out of the order of the names: only where the office allows it.
            if (sending->connections > 2) {
                second = sending->office->newConnection();
                if (s.renamesRefused())
                    second->learnRenamesRefused();
                helper = std::thread([&, folder = s.currentDir()] {
                    helpSending(*second, folder, work, queue, &sending->firstDone, &helped);
                });
            }
        }
        sending->settled.finish();
    };
    QString failed;
    bool sent = sendFrom(s, work, queue, &sending->report, &failed, [&] { settle(true); });
    settle(false);
    // The first failure stops the sending: the rest wait for the next time.
    if (!sent)
        queue.stop();
    sending->firstDone = true;
    if (helper.joinable())
        helper.join();
    // What the second connection handed back once the first had run out.
    if (sent)
        sent = sendFrom(s, work, queue, &sending->report, &failed);
    if (sending->report.temporaryLeft.isEmpty())
        sending->report.temporaryLeft = helped.temporaryLeft;
    sending->report.notRemoved += helped.notRemoved;
    sending->report.partialLeft += helped.partialLeft;
    sending->sent = sent;
}

void Exchange::helpSending(FtpSession &second, const QString &folder, const QString &work,
                           SendingQueue &queue, const std::atomic<bool> *firstDone, SenderReport *report) {
    // Not worth waiting for once the first connection has nothing left to send.
    second.setGiveUp(firstDone);
    if (!second.connect() || !second.changeDir(folder))
        return;
    second.setGiveUp(nullptr);
    QString failed;
    // The first connection sends it, or stops with its own reason.
    if (!sendFrom(second, work, queue, report, &failed))
        queue.giveBack(failed);
    second.quit();
}

bool Exchange::sendFrom(FtpSession &s, const QString &work, SendingQueue &queue, SenderReport *report,
                        QString *failed, const std::function<void()> &afterEach) {
    while (const std::optional<QString> next = queue.take()) {
        const QString &name = *next;
        const QString path = joinPath(work, name);
        // Sent meanwhile by its own upload job.
        if (!isDocumentFile(path))
            continue;
        if (isEmptyDocument(path)) {
            QMetaObject::invokeMethod(
                &state_.view,
                [this, path] { state_.view.setText(ControlNames::LabelGlavnInfo, emptyDocumentText(path)); },
                Qt::QueuedConnection);
            continue;
        }
        if (!s.upload(path, name)) {
            *failed = name;
            if (!s.partialLeft().isEmpty())
                report->partialLeft << partialLeftText(s.partialLeft());
            report->stopped = name + QStringLiteral(": ") + failureReason(s.lastErrorKind(), s.lastError());
            return false;
        }
        if (!s.temporaryLeft().isEmpty())
            report->temporaryLeft = s.temporaryLeft();
        QString error;
        if (!removeFile(path, &error))
            report->notRemoved << notRemovedText(path, error);
        QMetaObject::invokeMethod(
            &state_.view,
            [this, name] {
                state_.view.setText(ControlNames::LabelGlavnInfo,
                                    QStringLiteral("Файл заявки отправлен: ") + name);
            },
            Qt::QueuedConnection);
        if (afterEach)
            afterEach();
    }
    return true;
}

bool Exchange::finishSending(DocumentSending &sending) {
    if (!sending.started())
        return true;
    awaitOffUiThread(sending.done);
    OfficeSession &office = *sending.office;
    // Lets the announcements still queued show before what follows them.
    progress_.pSleepIndik();
    for (const QString &text : std::as_const(sending.report.notRemoved) + sending.report.partialLeft)
        feedback_.showAlertEr(text);
    if (sending.connectionTold)
        office.connectionToldElsewhere();
    // On a stop the rest wait for next time.
    const bool reached = sending.sent || !office.connectionFailed();
    if (sending.sent) {
        state_.view.setText(ControlNames::LabelGlavnInfo, QStringLiteral("файлы отправлены успешно"));
        progress_.pSleepIndik();
    }
    // The last word of the upload: a rename refusal sends the rest directly, so at most one is left.
    if (!sending.report.temporaryLeft.isEmpty()) {
        state_.view.setText(ControlNames::LabelGlavnInfo, temporaryLeftText(sending.report.temporaryLeft));
        progress_.pSleepIndik();
    }
    office.end();
    return reached;
}
