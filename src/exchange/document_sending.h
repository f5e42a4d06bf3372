#pragma once
// The waiting documents on their way to the office over a connection of their own, while the
// screen's thread goes on (a synchronisation fetches the references meanwhile).
#include "office_session.h"

#include <QFuture>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

// What the connections of a sending leave to tell once it ended.
struct SenderReport {
    // The temporary file a server that refuses renames and deletions kept.
    QString temporaryLeft;
    // Documents sent but not deleted from the outbox, with the reason.
    QStringList notRemoved;
};

struct DocumentSending {
    DocumentSending() = default;
    // The sending refers to this object until it ends.
    ~DocumentSending() { done.waitForFinished(); }
    DocumentSending(const DocumentSending &) = delete;
    DocumentSending &operator=(const DocumentSending &) = delete;

    bool started() const { return office != nullptr; }

    std::unique_ptr<OfficeSession> office;
    QFuture<void> done;
    // Turns true as the last document went (or failed): a connection beside it is then no use.
    std::atomic<bool> finished{false};
    // Written by the sending, read once it is done.
    bool sent = false;
    SenderReport report;
    // Another session of the exchange already told the agent the connection failed.
    bool connectionTold = false;
};
