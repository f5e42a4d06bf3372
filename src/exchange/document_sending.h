#pragma once
// The waiting documents on their way to the office over a connection of their own, while the
// screen's thread goes on (a synchronisation fetches the references meanwhile).
#include "office_session.h"

#include <QFuture>
#include <QPromise>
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
    // Documents left half-stored on the server under their final names, told as they are.
    QStringList partialLeft;
    // Why the sending stopped before the end, in the agent's words; empty when it did not.
    QString stopped;
};

struct DocumentSending {
    DocumentSending() { settled.start(); }
    // The sending refers to this object until it ends.
    ~DocumentSending() { done.waitForFinished(); }
    DocumentSending(const DocumentSending &) = delete;
    DocumentSending &operator=(const DocumentSending &) = delete;

    bool started() const { return office != nullptr; }

    std::unique_ptr<OfficeSession> office;
    // Connections the exchange may hold at once, taken from the settings when the sending starts.
    int connections = 1;
    QFuture<void> done;
    // Turns true once the first connection has nothing left to send, or failed: a connection
    // still opening beside it is then no use.
    std::atomic<bool> firstDone{false};
    // Settled after the first document, or at the end: whether what is left to send takes long
    // enough beside a login for more connections to pay (one fetching the references, and with
    // three allowed a second one sending). On a near server that is slow to log in, or where the
    // settings allow one connection, one connection does everything.
    QPromise<void> settled;
    QFuture<void> settledFuture = settled.future();
    std::atomic<bool> worthSharing{false};
    // Written by the sending, read once it is done.
    bool sent = false;
    SenderReport report;
    // Another session of the exchange already told the agent the connection failed.
    bool connectionTold = false;
};
