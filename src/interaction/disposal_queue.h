#pragma once
// Closed dialog windows are freed a moment after they close, never inside their own handlers: a
// closing window appends its token (" FUni ", later " FLogin ", " FFind ") and the 1 ms timer
// TimerNILForm runs the token's disposal on its next tick. The timer ticks only while a token waits.
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class DisposalQueue : public QObject {
    Q_OBJECT
public:
    DisposalQueue();

    // The disposal a token runs; a token is a name with one blank before and after it.
    void registerToken(const QString &token, std::function<void()> dispose);
    void append(const QString &token);
    // The tokens waiting, as the timer's tag text holds them.
    const QString &tag() const { return tag_; }
    bool isActive() const { return timer_.isActive(); }

    // One tick of TimerNILForm.
    void TimerNILFormTimer();

private:
    QTimer timer_;
    QString tag_;
    QList<QPair<QString, std::function<void()>>> disposals_;
};
