#pragma once
// The documents of one sending, taken in order by the connections that send them. Thread-safe.
#include <QMutex>
#include <QString>
#include <QStringList>
#include <optional>

class SendingQueue {
public:
    explicit SendingQueue(QStringList names) : names_(std::move(names)) {}

    // The next document: one handed back first, then the list in order; none once the list ran out
    // or the sending was stopped.
    std::optional<QString> take();
    // A connection that could not send name hands it back, for another to send.
    void giveBack(const QString &name);
    // The sending failed: the documents not yet taken wait for the next time.
    void stop();
    // The documents not yet taken.
    qsizetype left();

private:
    QMutex mutex_;
    QStringList names_;
    qsizetype next_ = 0;
    QStringList handedBack_;
    bool stopped_ = false;
};
