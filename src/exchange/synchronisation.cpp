// "Обновить": everything waiting goes to the office, fresh references come back and are loaded.
#include "app_state.h"
#include "clock.h"
#include "control_names.h"
#include "date_stamp.h"
#include "document_counters.h"
#include "document_sending.h"
#include "exchange.h"
#include "exchange_log.h"
#include "feedback.h"
#include "job_names.h"
#include "job_queue.h"
#include "kvutil.h"
#include "operations.h"
#include "outbox_files.h"
#include "paths.h"
#include "progress.h"
#include "remove_file.h"
#include "text_file.h"
#include "unsent_payments.h"

namespace {
const QString &syncButton = ControlNames::ButtonSinchr;

// The last word of a synchronisation: what did not go and why, what did not come.
QString outcomeText(qsizetype unsent, const QString &why, const QStringList &notReceived) {
    QStringList missing;
    if (unsent > 0)
        missing << QStringLiteral("НЕ отправлено документов: %1").arg(unsent) +
                       (why.isEmpty() ? QString() : QStringLiteral(" (") + why + QLatin1Char(')'));
    if (!notReceived.isEmpty())
        missing << QStringLiteral("НЕ получены: ") + notReceived.join(QStringLiteral(", "));
    return missing.isEmpty() ? QStringLiteral("данные загружены успешно")
                             : QStringLiteral("данные загружены, ") + missing.join(QStringLiteral("; "));
}
} // namespace

void Exchange::ButtonSinchrClick() {
    const ChoiceBox &connections = state_.ComboUrLic;
    if (connections.currentIndex() < 0)
        return;
    // The box is being refilled (settings reload): the choice is not settled yet.
    if (connections.currentIndex() != 0 && connections.tag == 1)
        return;
    // A disabled button means a synchronisation is already on its way.
    if (!state_.view.isEnabled(syncButton))
        return;
    state_.view.setEnabled(syncButton, false);
    progress_.pSleepIndik();
    progress_.EnabledAnimaIndik(ControlNames::TabPrograms);
    jobs_.post(JobNames::Synchronise);
}

void Exchange::SinchrALL() {
    if (kvTrim(state_.KodFileEx).isEmpty()) {
        feedback_.showAlertEr(QStringLiteral("Не указан КОД оператора!, необходима настройка"));
        return;
    }
    BusyScope busy(busy_);
    progress_.indikAllinfo(QStringLiteral("синхронизация началась..."));
    progress_.pSleepIndik();
    ProverDostavkaCopy(state_, clockNow().date());

    const QStringList waiting = waitingDocuments();
    // The documents go first; the references come down beside them while they are on their way.
    // When the server could not be reached for the upload, the download would only fail the same
    // way a second time, with the same message.
    DocumentSending sending;
    const bool reached = waiting.isEmpty() || startSending(waiting, &sending);
    progress_.pSleepIndik();
    removePreviousArchive();
    if (reached)
        pFTPLoadDownloadAllFiles(&sending);
    else
        markNoReferencesReceived();
    static_cast<void>(finishSending(sending));
    const QStringList notReceived = notReceived_;
    qsizetype unsent = 0;
    for (const QString &name : waiting)
        unsent += isDocumentFile(joinPath(state_.PathSaveNowZ, name)) ? 1 : 0;

    progress_.indikAllinfo(QStringLiteral("синхронизация завершилась"));
    progress_.pSleepIndik();
    state_.allZagruz = false;
    ops_.ZapolnProgZaiav();
    // The failures themselves were shown when they happened and overwritten since: the last word
    // names what did not go and what did not come.
    progress_.indikAllinfo(outcomeText(unsent, sending.report.stopped, notReceived));
    progress_.pSleepIndik();
}

QStringList Exchange::waitingDocuments() {
    const QString work = state_.PathSaveNowZ;
    const QString today = dayStamp(clockNow().date());
    QStringList names;
    QStringList dropped;
    for (const QString &name : documentFiles(work, state_.KodFileEx)) {
        // A payment of an earlier day is not sent when only today's payments may go.
        if (state_.kassaOnlyToDay && isPaymentFile(name) && documentDay(name) != today)
            dropped << name;
        else
            names << name;
    }
    if (!dropped.isEmpty())
        dropUnsentPayments(dropped);
    return names;
}

void Exchange::dropUnsentPayments(const QStringList &names) {
    const QString work = state_.PathSaveNowZ;
    const QString archive = joinPath(work, state_.pReservMail);
    // The list goes first: a payment is only taken out of the outbox once the report can name it.
    QString error;
    if (!addUnsentPayments(archive, names, &error)) {
        feedback_.showAlertOk(QStringLiteral("Оплаты прошлых дней остались в папке отправки: не удалось "
                                             "записать список неотправленных ") +
                                  error,
                              QStringLiteral("Ошибка!"));
        return;
    }
    QStringList told;
    for (const QString &name : names) {
        told << unsentPaymentText(work, name);
        if (!removeFile(joinPath(work, name), &error))
            qCWarning(lcExchange).noquote() << "an old payment was not removed:" << name << error;
    }
    feedback_.showAlertOk(QStringLiteral("Оплаты прошлых дней не отправлены в офис: отправляются только "
                                         "оплаты сегодняшнего дня (настройка \"Отправка заявок оплаты только "
                                         "сегодняшний день\"). Передайте их в офис другим путем.\r\n") +
                              told.join(QStringLiteral("\r\n")),
                          QStringLiteral("Оплаты не отправлены"));
}

// "20.12 K1220140509.001: Иванов ИП, 700" from the payment file of the outbox.
QString Exchange::unsentPaymentText(const QString &work, const QString &name) const {
    QStringList lines;
    static_cast<void>(readTextLines(joinPath(work, name), &lines));
    const QString header = lines.value(0);
    const QString number = kvSplit(kvSplit(header.mid(1), QLatin1Char(';'), 0), QLatin1Char('-'), 0);
    bool isNumber = false;
    const int row = state_.ar_sprKlIndex.value(number.toInt(&isNumber), -1);
    const QString client =
        isNumber && row >= 0 && row < state_.ar_sprKl.size() ? state_.ar_sprKl.at(row)[0] : number;
    const QString day = documentDay(name);
    return day.mid(2, 2) + QLatin1Char('.') + day.left(2) + QLatin1Char(' ') + name + QStringLiteral(": ") +
           client + QStringLiteral(", ") + lines.value(1);
}

void Exchange::removePreviousArchive() {
    const QString archive = joinPath(state_.PathSaveNowZ, QStringLiteral("spr.zip"));
    QString error;
    // Only an archive that came in this exchange is unpacked, so one left here does no harm.
    if (!removeFile(archive, &error))
        qCWarning(lcExchange).noquote() << "the previous spr.zip was not removed:" << archive << error;
}

void Exchange::LoadSpr() {
    BusyScope busy(busy_);
    const QString started = QStringLiteral("синхронизация началась...");
    progress_.indikAllinfo(started);
    showSprInfo(started);
    progress_.pSleepIndik();
    removePreviousArchive();
    pFTPLoadDownloadAllFiles();
    progress_.pSleepIndik();
    const QString finished = state_.ButtonSinchrTag == 0
                                 ? QStringLiteral("синхронизация завершилась, данные не обновлены")
                                 : QStringLiteral("синхронизация завершилась");
    progress_.indikAllinfo(finished);
    showSprInfo(finished);
}

void Exchange::showSprInfo(const QString &text) {
    // The stock check's dialog shows the progress here and waits for one of the two final texts.
    state_.view.setText(DialogNames::LabelInfoProverOst, text);
}
