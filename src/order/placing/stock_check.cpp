/*
 * Runs the stock check before placing. formirProverOstTovDialog opens a dialog with one cancel
 * button, posts the reference download and starts the round timer. Each round redraws the waiting
 * label, and statusChanged follows the download's status label. finish is reached on the status's
 * end texts, or from round when the download never starts. finish either places the order at once,
 * opens the document view for a shortfall, or warns. Cancelling closes the form, and every
 * callback notices this through formOpen and stops.
 */
#include "stock_check.h"

#include "app_state.h"
#include "dialog_form_flow.h"
#include "dialog_names.h"
#include "feedback.h"
#include "job_names.h"
#include "job_queue.h"
#include "office_files.h"
#include "operations.h"
#include "order_editing.h"
#include "paths.h"
#include "stock_shortfall.h"

#include <QFileInfo>

namespace {
const QString Waiting = QStringLiteral("Идет проверка наличия товара на складе, подождите");
// The dots after the round count grow with the wait and start again, so a long download does not
// fill the dialog with them.
constexpr int MaxDots = 40;
} // namespace

const QString StockCheck::Started = QStringLiteral("синхронизация началась...");
const QString StockCheck::Finished = QStringLiteral("синхронизация завершилась");
const QString StockCheck::NotUpdated = QStringLiteral("синхронизация завершилась, данные не обновлены");
const QString StockCheck::Failed =
    QStringLiteral("Не получается проверить наличие остатка!, возможно нет доступа в ИНТЕРНЕТ");

StockCheck::StockCheck(AppState &state, Feedback &feedback, Operations &ops, JobQueue &jobs,
                       OrderEditing &editing, UniDialogs &dialogs)
    : state_(state), feedback_(feedback), ops_(ops), jobs_(jobs), editing_(editing), dialogs_(dialogs) {
    // With MaxRoundsBeforeStart at 500, the wait for the download to start is nominally 500 × 5 ms
    // = 2.5 s, and longer when the event loop lags.
    rounds_.setInterval(5);
    connect(&rounds_, &QTimer::timeout, this, &StockCheck::round);
    connect(&state_.view, &ViewState::changed, this, &StockCheck::statusChanged);
}

void StockCheck::formirProverOstTovDialog() {
    UniForm &form = dialogs_.create();
    form.VidForm = UniModes::StockCheck;
    form.listVisible = false;
    form.sumVisible = false;
    form.ButtonOk.plain = true;
    form.ButtonOk.text = QStringLiteral("Отменить");
    dialogs_.fillMainWindow(0.35);
    UniControl top;
    top.name = DialogNames::LabelInfoTop;
    top.text = Waiting;
    top.hint = Waiting;
    form.addControl(top);
    UniControl status;
    status.name = DialogNames::LabelInfoProverOst;
    status.alignment = Qt::AlignCenter;
    form.addControl(status);

    form_ = &form;
    round_ = 0;
    started_ = false;
    // The status of an earlier check still stands: this check waits for its own.
    state_.view.setText(DialogNames::LabelInfoProverOst, QString());
    // Reset here so that finish only trusts a goods file received during this check.
    state_.goodsFileReceived = false;
    jobs_.post(JobNames::LoadReferences);
    dialogs_.show();
    rounds_.start();
}

bool StockCheck::formOpen() const {
    // A different dialog standing in FUni counts as closed, just as a form being closed does.
    return form_ && dialogs_.FUni() == form_.data() && !form_->closing();
}

void StockCheck::stop() {
    rounds_.stop();
    form_.clear();
}

void StockCheck::round() {
    if (!formOpen()) {
        stop();
        return;
    }
    ++round_;
    const UniControl *top = form_->control(DialogNames::LabelInfoTop);
    const QString hint = top ? top->hint : Waiting;
    // The dot count is qRound(round_ / 5.0) % MaxDots: round 12 gives 2 dots, and round 198 gives
    // qRound(39.6) = 40, which wraps to 0.
    form_->setControlText(DialogNames::LabelInfoTop,
                          hint + QStringLiteral("( ") + QString::number(round_) + QStringLiteral(" )") +
                              QString(qRound(round_ / 5.0) % MaxDots, QLatin1Char('.')));
    // Only the wait for the download to begin is bounded here; the download has its own limits.
    if (!started_ && round_ >= MaxRoundsBeforeStart)
        finish(false);
}

void StockCheck::statusChanged(const QString &name) {
    // Other labels, and statuses arriving when no check is running, are ignored.
    if (name != DialogNames::LabelInfoProverOst || !rounds_.isActive())
        return;
    if (!formOpen()) {
        stop();
        return;
    }
    const QString text = state_.view.text(name);
    form_->setControlText(name, text);
    if (text == Started)
        started_ = true;
    else if (text == Finished)
        finish(state_.goodsFileReceived);
    else if (text == NotUpdated)
        finish(false);
}

void StockCheck::finish(bool downloaded) {
    // finish is reached from round and from statusChanged, so the timer is stopped first; no
    // further round can call it again.
    rounds_.stop();
    if (!formOpen()) {
        stop();
        return;
    }
    bool checked = false;
    if (downloaded) {
        const QString goodsFile = joinPath(state_.PathSaveNowZ, OfficeFiles::Goods);
        if (QFileInfo::exists(goodsFile)) {
            editing_.lines.UpdateAr_Rez(true);
            const StockComparison comparison = compareStockFile(goodsFile, state_.ar_rez);
            checked = comparison.read;
            if (checked)
                state_.ButtOKTagString =
                    comparison.shortfall.isEmpty() ? QStringLiteral("OK") : comparison.shortfall;
        }
    }
    // Released before ButtOKClick, so the placing no longer sees this check's form as open.
    form_.clear();
    if (checked && state_.ButtOKTagString == QStringLiteral("OK")) {
        ops_.ButtOKClick();
        // ButtOKClick runs while the tag reads "OK"; clearing it afterwards lets a later press
        // start without it.
        state_.ButtOKTagString.clear();
        return;
    }
    // Reached only on failure or shortfall; in the shortfall case ButtOKTagString still holds the
    // shortfall lines.
    dialogs_.freeNow();
    if (!checked)
        feedback_.showAlertEr(Failed);
    else
        dialogs_.ButtonViewDocClick();
}
