#pragma once
// Carrying out a payment: the OK step (amounts, payment kinds, confirmation), then one payment
// file per amount into the outbox and the archive, the upload, and the summary. The files are
// written one after the other from the event loop: a name already taken waits for the clock's next
// second on a timer, so the screen stays alive, and the tab stays locked until the last is done.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>

struct AppState;
struct Operations;
class Feedback;
class JobQueue;
class PaymentBinding;
class QuestionDispatcher;

class PaymentWriter : public QObject {
    Q_OBJECT
public:
    PaymentWriter(AppState &state, Feedback &feedback, Operations &ops, QuestionDispatcher &dispatcher,
                  JobQueue &jobs, PaymentBinding &binding);

    // The OK button.
    void button_money_okClick();
    // The payment-kind dialog closed with its choice ("amount;code" + CR LF per amount, empty when
    // none was made).
    void kindsChosen(const QString &kinds);
    // The agent confirmed: writes every payment of the tab.
    void ProcOplata();
    bool running() const { return running_; }

signals:
    // A payment waits for the clock's next second, its name being taken.
    void waitingForName();
    // The last payment of a run is written or refused and the summary is out.
    void finished();

private:
    struct Pending {
        QString amount;
        bool bound = false;
        QString nomer, data, boundAmount;
    };
    enum class Outcome { Written, Refused, Later };

    // The amounts the tab pays, one per payment; false when there is nothing to pay, or when one
    // cannot be paid, which the agent is told.
    [[nodiscard]] bool collect(std::deque<Pending> *payments) const;
    void askConfirmation(const std::deque<Pending> &payments);
    void writeNext();
    Outcome moneyZaiav(const Pending &payment, QString *result);
    // Why a payment cannot be written at all; empty when it can.
    static QString refusalOf(const Pending &payment, const QString &client);
    void finish();

    AppState &state_;
    Feedback &feedback_;
    Operations &ops_;
    QuestionDispatcher &dispatcher_;
    JobQueue &jobs_;
    PaymentBinding &binding_;

    // Where and how this run writes, taken with the rest: choosing another legal entity meanwhile
    // does not send these payments into its folder.
    struct Target {
        QString outbox, archive, KodFileEx, serverSettings;
        bool OnlyKassaAvto = false;
        bool otpravkaFTP = false;
    };

    bool running_ = false;
    std::deque<Pending> queue_;
    Target target_;
    QString client_;
    QStringList kinds_;
    QString summary_;
    QStringList refused_;
    qint64 total_ = 0;
    int written_ = 0;
    QTimer retry_;
};
