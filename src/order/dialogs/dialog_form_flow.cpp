/*
 * Runs the universal dialog form from creation to freeing. An opener fills the form from create,
 * and show applies the mode's look before formShown reaches the widget. close runs the close
 * handler, moves the form into closed_, signals formHidden, runs the hide handler and queues the
 * token. The timer then frees every closed form and resumes the order flow once when a date or
 * note form was not left. freeNow skips all of this.
 */
#include "dialog_form_flow.h"

#include "app_state.h"
#include "atomic_write.h"
#include "clock.h"
#include "dialog_names.h"
#include "disposal_queue.h"
#include "feedback.h"
#include "note_presets.h"
#include "operations.h"
#include "order_editing.h"
#include "paths.h"
#include "text_file.h"

#include <cmath>

namespace {
const QColor RepeatButtonTint = QColor::fromRgba(0xFF8FBC8F);
} // namespace

const QString UniDialogs::Token = QStringLiteral(" FUni ");

UniDialogs::UniDialogs(AppState &state, Feedback &feedback, Operations &ops, QuestionDispatcher &dispatcher,
                       OrderEditing &editing, DisposalQueue &disposal)
    : state_(state), feedback_(feedback), ops_(ops), dispatcher_(dispatcher), editing_(editing),
      disposal_(disposal) {
    // Each close appends this token; the queue then calls TimerNILFormTimer, which frees what
    // close set aside.
    disposal_.registerToken(Token, [this] { TimerNILFormTimer(); });
}

UniDialogs::~UniDialogs() = default;

UniForm &UniDialogs::create() {
    if (!form_)
        form_ = std::make_unique<UniForm>();
    return *form_;
}

void UniDialogs::fUniRazmer() {
    if (!form_)
        return;
    const QRect main = feedback_.windowRect();
    // With a window of 1000 by 600, the form is 900 by 540 at 50, 30, leaving equal margins on
    // each side.
    const int width = int(std::lround(main.width() * 0.9));
    const int height = int(std::lround(main.height() * 0.9));
    form_->bounds = QRect(int(std::lround((main.width() - width) / 2.0)),
                          int(std::lround((main.height() - height) / 2.0)), width, height);
    form_->ButtonOk.widthFraction = 1.0 / 3;
    form_->announce();
}

void UniDialogs::fillMainWindow(double buttonWidthFraction) {
    if (!form_)
        return;
    form_->bounds = QRect(QPoint(0, 0), feedback_.windowRect().size());
    form_->ButtonOk.widthFraction = buttonWidthFraction;
    form_->announce();
}

void UniDialogs::relayout() {
    if (!form_)
        return;
    // Basket and history keep the centred 90 % box; the others fill the window and keep the button
    // width they were given.
    if (form_->VidForm == UniModes::Basket || form_->VidForm == UniModes::History)
        fUniRazmer();
    else
        fillMainWindow(form_->ButtonOk.widthFraction);
}

void UniDialogs::show() {
    if (!form_)
        return;
    FormShow(*form_);
    emit formShown(form_.get());
}

void UniDialogs::FormShow(UniForm &form) {
    form.VarFormShow = true;
    // The basket gets the captionless closing button and a list that fills the form. History gets
    // an enlarged, tinted repeat button, a 30 % list and the browser. Payment kind starts with no
    // kinds chosen.
    if (form.VidForm == UniModes::Basket) {
        form.ButtonOk.plain = false;
        form.ButtonOk.text.clear();
        form.listHeightPercent = 0;
    } else if (form.VidForm == UniModes::History) {
        form.ButtonOk.plain = true;
        form.ButtonOk.text = QStringLiteral("повторить заказ");
        form.ButtonOk.scale = 1.1;
        form.ButtonOk.tint = RepeatButtonTint;
        form.listHeightPercent = 30;
        form.browserVisible = true;
    } else if (form.VidForm == UniModes::PaymentKind) {
        form.Tag.clear();
    }
    form.announce();
}

void UniDialogs::ButtonOkClick() {
    if (!form_)
        return;
    UniForm &form = *form_;
    const QString &mode = form.VidForm;
    if (mode == UniModes::History && form.ListViewAll.count() > 0) {
        const int chosen = form.ListViewAll.selected();
        // The list and ar_Uni are separate vectors, so the chosen row is checked against ar_Uni.
        // With no choice, nothing is repeated, and the form still closes.
        if (chosen >= 0 && chosen < form.ar_Uni.size())
            repeatOrder(form.ar_Uni.at(chosen)[1]);
    } else if (mode == UniModes::PaymentKind) {
        form.Tag.clear();
        // Tag gets the hint of each checked radio, in the order the radios were added, each
        // followed by CR LF.
        for (const UniControl &c : form.controls())
            if (c.kind == UniControl::Kind::Radio && c.checked)
                form.Tag += c.hint + QStringLiteral("\r\n");
    } else if (mode == UniModes::SelectDate) {
        // A rejected date returns before close, so the form stays open for another choice.
        if (!confirmDate(form))
            return;
    } else if (mode == UniModes::Note) {
        if (const UniControl *memo = form.control(DialogNames::MemoPrimZakaz))
            state_.TextPrimZakaz = memo->text;
        state_.TextPrimZakaz = cleanNote(state_.TextPrimZakaz);
        state_.KeyFormPrimOK = true;
    }
    editing_.keeper.changed();
    close();
}

bool UniDialogs::confirmDate(UniForm &form) {
    const UniControl *calendar = form.control(DialogNames::Dat1Sel);
    if (!calendar)
        return true;
    // The date and KeyFormDatSel are set first; a rejection clears Dat1Sel but leaves the flag
    // set. Today through today plus 30 days is accepted: day 30 passes, while day 31 or an invalid
    // date fails.
    state_.Dat1Sel = calendar->date;
    state_.KeyFormDatSel = true;
    const QDate today = clockNow().date();
    if (!calendar->date.isValid() || calendar->date < today) {
        state_.Dat1Sel = QDate();
        feedback_.showAlertEr(
            QStringLiteral("Дата не может быть раньше чем сегодня!, выберите сегодня или позднее."));
        return false;
    }
    if (calendar->date > today.addDays(30)) {
        state_.Dat1Sel = QDate();
        feedback_.showAlertEr(QStringLiteral("Ошибка выбора даты, нельзя выбрать дату позднее 30 дней!"));
        return false;
    }
    return true;
}

void UniDialogs::close() {
    if (!form_)
        return;
    FormClose(*form_);
    // The close handler may have closed the form itself (the payment flow goes on from there).
    if (!form_)
        return;
    // form_ is emptied before the signal and the hide handler, so FUni() already reports no form
    // while they run. The object lives on in closed_ until the timer.
    std::unique_ptr<UniForm> form = std::move(form_);
    form->markClosing();
    emit formHidden(form.get());
    FormHide(*form);
    closed_.push_back(std::move(form));
    disposal_.append(Token);
}

void UniDialogs::leave() {
    if (!form_)
        return;
    form_->left = true;
    // The payment goes on from the close handler, and finds no kind chosen.
    form_->Tag.clear();
    close();
}

void UniDialogs::FormClose(UniForm &form) {
    // The choice goes with the call; the OK button keeps its caption.
    if (form.VidForm == UniModes::PaymentKind)
        ops_.button_money_okClick(form.Tag);
}

void UniDialogs::FormHide(UniForm &form) {
    // A form never shown has nothing to hide: ShadowHide is not called and no basket is taken
    // back.
    if (!form.VarFormShow)
        return;
    ops_.ShadowHide();
    form.browserVisible = false;
    if (form.VidForm == UniModes::Basket)
        reconcileBasket(form);
}

// Both signals go out in order, and the form is destroyed on return. Nothing is queued, and the
// order flow is not resumed.
void UniDialogs::freeNow() {
    if (!form_)
        return;
    std::unique_ptr<UniForm> form = std::move(form_);
    emit formHidden(form.get());
    emit formFreed(form.get());
}

void UniDialogs::TimerNILFormTimer() {
    // Swapping first means that a form closed from a signal or from ButtOKClick lands in a fresh
    // closed_ and waits for the next run.
    std::vector<std::unique_ptr<UniForm>> closed;
    closed.swap(closed_);
    bool resume = false;
    for (const auto &form : closed) {
        // There is one resume for the lot: a confirmed date form beside a left note form still
        // gives a single ButtOKClick.
        resume = resume ||
                 (!form->left && (form->VidForm == UniModes::SelectDate || form->VidForm == UniModes::Note));
        emit formFreed(form.get());
    }
    closed.clear();
    if (resume)
        ops_.ButtOKClick();
}

void UniDialogs::ListViewAllChange(int index) {
    if (!form_)
        return;
    form_->ListViewAll.setSelected(index);
    if (form_->VidForm == UniModes::History && index >= 0)
        ViewZakazHTM(index);
}

void UniDialogs::ViewZakazHTM(int index) {
    if (!form_ || index < 0 || index >= form_->ar_Uni.size())
        return;
    auto &row = form_->ar_Uni[index];
    // Without a page (not built yet) the view shows an empty one.
    if (row[2].isEmpty())
        row[2] = ops_.menuOneNaklClick(QStringLiteral("View"), row[1]);
    const QString path = joinPath(state_.PathSaveNowZ, QStringLiteral("doc.htm"));
    QString error;
    if (!writeTextFile(path, row[2], &error)) {
        feedback_.showAlertEr(QStringLiteral("Ошибка при записи в файл! ") + path + QStringLiteral(": ") +
                              error);
        return;
    }
    ops_.kvFileHTMLBrowsView(path);
}

void UniDialogs::ComboBoxOnChange(int index) {
    if (!form_ || form_->VidForm != UniModes::Note)
        return;
    form_->setControlCurrent(DialogNames::ComboBoxPrimZakaz, index);
    const UniControl *presets = form_->control(DialogNames::ComboBoxPrimZakaz);
    // An index outside the presets empties the memo, and the memo's maxLength still cuts a long
    // preset.
    const QString text =
        presets && index >= 0 && index < presets->items.size() ? presets->items.at(index) : QString();
    form_->setControlText(DialogNames::MemoPrimZakaz, text);
}

void UniDialogs::setMemoText(const QString &text) {
    if (form_)
        form_->setControlText(DialogNames::MemoPrimZakaz, text);
}

void UniDialogs::setCalendarDate(const QDate &date) {
    if (form_)
        form_->setControlDate(DialogNames::Dat1Sel, date);
}
