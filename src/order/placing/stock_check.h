#pragma once
// The stock check before an order is placed: fetches the office's references beside the agent's
// work, waiting by callback (a 5 ms round timer and the status the download writes), so the screen
// never freezes, then compares the fresh goods file with the order.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

struct AppState;
struct Operations;
class Feedback;
class JobQueue;
class OrderEditing;
class UniDialogs;
class UniForm;

class StockCheck : public QObject {
    Q_OBJECT
public:
    static const QString Started;  // "синхронизация началась..."
    static const QString Finished; // "синхронизация завершилась"
    static const QString NotUpdated; // "синхронизация завершилась, данные не обновлены"
    static const QString Failed; // the message when the stock could not be checked
    // Rounds of 5 ms the check waits for the download to start.
    static constexpr int MaxRoundsBeforeStart = 500;

    StockCheck(AppState &state, Feedback &feedback, Operations &ops, JobQueue &jobs, OrderEditing &editing,
               UniDialogs &dialogs);

    void formirProverOstTovDialog();
    bool isWaiting() const { return rounds_.isActive(); }

private:
    void round();
    void statusChanged(const QString &name);
    void finish(bool downloaded);
    // The form of this check is still open (the agent has not pressed "Отменить").
    bool formOpen() const;
    void stop();

    AppState &state_;
    Feedback &feedback_;
    Operations &ops_;
    JobQueue &jobs_;
    OrderEditing &editing_;
    UniDialogs &dialogs_;
    QPointer<UniForm> form_;
    QTimer rounds_;
    int round_ = 0;
    bool started_ = false;
};
