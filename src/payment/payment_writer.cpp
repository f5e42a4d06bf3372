#include "payment_writer.h"

#include "app_state.h"
#include "clock.h"
#include "control_names.h"
#include "debt_entries.h"
#include "feedback.h"
#include "job_names.h"
#include "job_queue.h"
#include "kvutil.h"
#include "operations.h"
#include "paths.h"
#include "payment_binding.h"
#include "payment_file.h"
#include "payment_log.h"
#include "question_dispatcher.h"
#include "remove_file.h"
#include "text_file.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString CRLF = QStringLiteral("\r\n");
const QString TotalPattern = QStringLiteral("# ### ##0.00");
const QString OverBound = QStringLiteral("Сумма ввода больше суммы привязки!");
const QString OtherSign = QStringLiteral("Сумма ввода другого знака, чем сумма привязки!");

// The kinds the settings offer: "code,name"; a line without a code offers none.
bool kindsInUse(const QStringList &ListRaspredOplat) {
    for (const QString &line : ListRaspredOplat)
        if (line.contains(QLatin1Char(',')) && !kvTrim(kvSplit(line, QLatin1Char(','), 0)).isEmpty())
            return true;
    return false;
}

QString documentText(const QString &nomer, const QString &data) {
    return QStringLiteral("документ ") + nomer + QLatin1Char(' ') + data;
}
} // namespace

PaymentWriter::PaymentWriter(AppState &state, Feedback &feedback, Operations &ops,
                             QuestionDispatcher &dispatcher, JobQueue &jobs, PaymentBinding &binding)
    : state_(state), feedback_(feedback), ops_(ops), dispatcher_(dispatcher), jobs_(jobs), binding_(binding) {
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &PaymentWriter::writeNext);
}

bool PaymentWriter::collect(std::deque<Pending> *payments) const {
    const QString field = state_.view.text(ControlNames::EditMoney_summa);
    const QList<int> checked = binding_.checkedItems();
    const bool multi = checked.size() >= 2;
    for (int item : checked) {
        const QString entry = binding_.entryOf(item);
        const DebtEntry e = parseDebtEntry(entry);
        Pending p;
        p.bound = true;
        p.nomer = e.nomer;
        p.data = e.data;
        p.boundAmount = amountToPay(entry);
        // With several documents each is paid in full; with one the typed amount is paid.
        p.amount = multi ? p.boundAmount : field;
        payments->push_back(p);
    }
    if (checked.isEmpty() && validAmount(field)) {
        Pending p;
        p.amount = field;
        payments->push_back(p);
    }
    for (const Pending &p : *payments) {
        const QString why = refusalOf(p, state_.N_KLAllOpl);
        if (!why.isEmpty()) {
            feedback_.showAlertEr(why);
            return false;
        }
    }
    return !payments->empty();
}

QString PaymentWriter::refusalOf(const Pending &p, const QString &client) {
    if (!validClientNumber(client))
        return QStringLiteral("Оплата не записана: номер клиента \"") + client +
               QStringLiteral("\" не целое число больше 0.");
    Money bound = 0;
    if (p.bound && (p.nomer.isEmpty() || p.data.isEmpty() || !validAmount(p.boundAmount, &bound)))
        return QStringLiteral("Оплата не записана: в справочнике у документа \"") + p.nomer +
               QLatin1Char(' ') + p.data + QStringLiteral("\" нет номера, даты или суммы.");
    Money amount = 0;
    if (!validAmount(p.amount, &amount))
        return QStringLiteral("Оплата не записана: сумма \"") + p.amount + QStringLiteral("\" не число.");
    if (!p.bound)
        return QString();
    // A debt takes a payment, a credit a refund, and neither more than it is.
    const QString which = QStringLiteral(" (") + p.amount + QStringLiteral(", ") +
                          documentText(p.nomer, p.data) + QStringLiteral(")");
    if ((amount < 0) != (bound < 0))
        return OtherSign + which;
    if ((amount < 0 ? amount < bound : amount > bound))
        return OverBound + which;
    return QString();
}

void PaymentWriter::button_money_okClick() {
    if (running_)
        return;
    std::deque<Pending> payments;
    if (!collect(&payments))
        return;
    // Kinds chosen for an attempt never confirmed are no choice for this one.
    state_.button_money_okTagString.clear();
    if (kindsInUse(state_.ListRaspredOplat)) {
        QString amounts;
        for (const Pending &p : payments)
            amounts += p.amount + CRLF;
        ops_.formirRaspredOplDialog(amounts);
        return;
    }
    askConfirmation(payments);
}

void PaymentWriter::kindsChosen(const QString &kinds) {
    state_.button_money_okTagString = kinds;
    if (running_ || kinds.isEmpty())
        return;
    std::deque<Pending> payments;
    if (!collect(&payments))
        return;
    askConfirmation(payments);
}

void PaymentWriter::askConfirmation(const std::deque<Pending> &payments) {
    QString list;
    Money total = 0;
    for (const Pending &p : payments) {
        list += p.amount + CRLF;
        total = MoneyAdd(total, StrToMoney(p.amount));
    }
    dispatcher_.ask(QuestionTexts::PlacePayment + QStringLiteral("? ") + CRLF + list + CRLF +
                    QStringLiteral("Сумма всего: ") + FormatMoney(TotalPattern, total));
}

void PaymentWriter::ProcOplata() {
    if (running_)
        return;
    std::deque<Pending> payments;
    if (!collect(&payments))
        return;
    // What the tab shows now is what was confirmed: taken once, and the tab locked until done.
    running_ = true;
    queue_ = std::move(payments);
    client_ = state_.N_KLAllOpl;
    target_ = {state_.PathSaveNowZ,     binding_.archiveFolder(), state_.KodFileEx,
               state_.GlobTextNastrIni, state_.OnlyKassaAvto,     state_.otpravkaFTP};
    kinds_.clear();
    for (const QString &line : kvSplitLines(state_.button_money_okTagString))
        if (!line.isEmpty())
            kinds_ << line;
    summary_.clear();
    refused_.clear();
    total_ = 0;
    written_ = 0;
    binding_.setLocked(true);
    writeNext();
}

void PaymentWriter::writeNext() {
    while (!queue_.empty()) {
        QString result;
        const Outcome outcome = moneyZaiav(queue_.front(), &result);
        if (outcome == Outcome::Later) {
            // The name of this second is taken: the next second of the clock gives a free one.
            const int ms = clockNow().time().msec();
            retry_.start(qBound(50, 1000 - ms + 20, 1100));
            emit waitingForName();
            return;
        }
        if (outcome == Outcome::Written) {
            summary_ += result + CRLF;
            total_ = MoneyAdd(total_, StrToMoney(queue_.front().amount));
            ++written_;
        } else {
            refused_ << result;
        }
        queue_.pop_front();
    }
    finish();
}

PaymentWriter::Outcome PaymentWriter::moneyZaiav(const Pending &p, QString *result) {
    const QString why = refusalOf(p, client_);
    if (!why.isEmpty()) {
        *result = why;
        return Outcome::Refused;
    }
    const QString &archive = target_.archive;
    if (!QDir().mkpath(archive)) {
        *result = QStringLiteral("Оплата ") + p.amount +
                  QStringLiteral(" не записана: не удалось создать папку ") + archive;
        return Outcome::Refused;
    }
    const QString name = KassaFileName(clockNow(), target_.KodFileEx);
    const QString outbox = target_.outbox + name;
    const QString copy = joinPath(archive, name);
    // A payment of this second is written already: it is never written over.
    if (QFileInfo::exists(copy) || QFileInfo::exists(outbox))
        return Outcome::Later;

    const QString vid =
        VidNUMER(target_.OnlyKassaAvto, target_.serverSettings, p.bound ? p.nomer : QString());
    // The first kind chosen for this amount is this payment's; equal amounts take theirs in order.
    int kindLine = -1;
    for (int i = 0; i < kinds_.size(); ++i)
        if (kvSplit(kinds_.at(i), QLatin1Char(';'), 0) == p.amount) {
            kindLine = i;
            break;
        }
    const QString code = kindLine < 0 ? QString() : kvTrim(kvSplit(kinds_.at(kindLine), QLatin1Char(';'), 1));
    const QStringList lines =
        pTextFile(client_, vid, p.amount, p.bound ? p.nomer : QString(), p.bound ? p.data : QString(), code);

    // Created, never written over: another program on the folder may take the name meanwhile.
    QString error;
    bool taken = false;
    if (!writeNewTextLines(outbox, lines, &error, &taken)) {
        if (taken)
            return Outcome::Later;
        *result = QStringLiteral("Оплата ") + p.amount + QStringLiteral(" не записана: файл ") + outbox +
                  QStringLiteral(": ") + error;
        return Outcome::Refused;
    }
    const bool copied = writeNewTextLines(copy, lines, &error, &taken);
    if (!copied && taken) {
        // Another payment of this second holds the archive name: this one waits for the next second.
        QString removeError;
        if (removeFile(outbox, &removeError))
            return Outcome::Later;
        error += QStringLiteral("; ") + removeError;
    }
    if (!copied) {
        // The payment is in the outbox and goes to the office; without its copy the document is
        // still offered as open until the office sends the clients file again.
        feedback_.showAlertEr(QStringLiteral("Оплата ") + p.amount + QStringLiteral(" записана в ") + outbox +
                              QStringLiteral(", но ее копия в архиве не записана: ") + copy +
                              QStringLiteral(": ") + error +
                              QStringLiteral(".\r\nДокумент будет предлагаться к оплате снова, пока офис не "
                                             "обновит справочник: не оплачивайте его повторно."));
    }
    if (kindLine >= 0)
        kinds_.removeAt(kindLine);
    state_.button_money_okTagString = kinds_.isEmpty() ? QString() : kinds_.join(CRLF) + CRLF;
    if (target_.otpravkaFTP)
        jobs_.post(JobNames::upload(outbox));
    *result = p.amount + QLatin1Char(' ') + name;
    return Outcome::Written;
}

void PaymentWriter::finish() {
    running_ = false;
    client_.clear();
    binding_.setLocked(false);
    QString notWritten;
    if (!refused_.isEmpty())
        notWritten = QStringLiteral("Не проведено:") + CRLF + refused_.join(CRLF);
    if (written_ > 0) {
        QString text = QStringLiteral("Оплата проведена: ") + CRLF + summary_ + CRLF +
                       QStringLiteral("Итого: ") + FormatMoney(TotalPattern, total_);
        if (!notWritten.isEmpty())
            text += CRLF + CRLF + notWritten;
        feedback_.showAlertOk(text, QStringLiteral("Проведено успешно"));
    } else if (!notWritten.isEmpty()) {
        feedback_.showAlertEr(notWritten);
    }
    ops_.RefreshInfoOtprav();
    // Nothing written: the binding and the amount stay on the tab to be paid again.
    if (written_ > 0)
        binding_.ComboMoney_klientChange();
    qCInfo(lcPayment) << "payments written:" << written_ << "refused:" << refused_.size();
    emit finished();
}
