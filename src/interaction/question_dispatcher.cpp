/*
 * Asks the agent the program's yes/no questions and acts on the answers. Each question is
 * identified by its text: styleOf picks the dialog kind and default button from it, and
 * AsinDialogRez, called with the same text when feedback reports the result, decides what happens.
 * Some questions are matched by exact text and some by containment, so a caller may add words
 * around the order and payment questions. Declining the date or note question sets state flags and
 * calls ops_.ButtOKClick again.
 */
#include "question_dispatcher.h"

#include "app_state.h"
#include "job_names.h"
#include "job_queue.h"
#include "settings_file.h"
#include <utility>

const QString QuestionTexts::CancelOrder = QStringLiteral("Вы действительно хотите отменить заявку?");
const QString QuestionTexts::SelectDate = QStringLiteral("Выбрать дату заказа(доставки)?");
const QString QuestionTexts::CreateNote = QStringLiteral("Создать примечание к заказу ?");
const QString QuestionTexts::PlaceOrder = QStringLiteral("оформить заявку?");
const QString QuestionTexts::ExitProgram = QStringLiteral("Выйти из программы?");
const QString QuestionTexts::ExitWithOrder = QStringLiteral(
    "Заявка не оформлена. Выйти из программы?\r\nОна сохранится и откроется при следующем запуске.");
const QString QuestionTexts::PlacePayment = QStringLiteral("Оформить оплату");
const QString QuestionTexts::Logout = QStringLiteral("Вы действительно хотите выйти?");
const QString QuestionTexts::UpdateProgram = QStringLiteral("Обновить программу?");

QuestionDispatcher::QuestionDispatcher(AppState &state, Feedback &feedback, Operations &ops, JobQueue &jobs)
    : state_(state), feedback_(feedback), ops_(ops), jobs_(jobs) {}

QuestionDispatcher::Style QuestionDispatcher::styleOf(const QString &text) {
    using Q = QuestionTexts;
    // Matching by containment runs before the exact checks below, so any text holding the order or
    // payment question gets a Yes default.
    if (text == Q::SelectDate || text.contains(Q::PlaceOrder) || text.contains(Q::PlacePayment))
        return {QuestionKind::Confirmation, ResultYes};
    if (text == Q::CreateNote)
        return {QuestionKind::Confirmation, ResultNo};
    // Logging out and exiting with an unplaced order default to No; every other question not
    // matched above is a warning defaulting to Yes.
    if (text == Q::Logout || text == Q::ExitWithOrder)
        return {QuestionKind::Warning, ResultNo};
    return {QuestionKind::Warning, ResultYes};
}

void QuestionDispatcher::ask(const QString &text) {
    const Style style = styleOf(text);
    // The text is captured so that the answer, whenever it comes, is routed back to AsinDialogRez
    // by that same text.
    feedback_.askQuestion(text, style.kind, style.defaultResult,
                          [this, text](int result) { AsinDialogRez(text, result); });
}

void QuestionDispatcher::ask(const QString &text, std::function<void(int)> then) {
    const Style style = styleOf(text);
    feedback_.askQuestion(text, style.kind, style.defaultResult,
                          [this, text, then = std::move(then)](int result) {
                              AsinDialogRez(text, result);
                              if (then)
                                  then(result);
                          });
}

void QuestionDispatcher::AsinDialogRez(const QString &NameDialog, int AResult) {
    using Q = QuestionTexts;
    const bool yes = AResult == ResultYes;
    if (NameDialog == Q::CancelOrder) {
        if (yes)
            ops_.initNewZaiavk();
    } else if (NameDialog == Q::SelectDate) {
        // KeyFormPrimOK is reset on either answer; declining also clears Dat1Sel and marks the
        // date step as done before ButtOKClick is tried again.
        state_.KeyFormPrimOK = false;
        if (yes) {
            ops_.DialogSelDate();
        } else {
            state_.Dat1Sel = QDate();
            state_.KeyFormDatSel = true;
            ops_.ButtOKClick();
        }
    } else if (NameDialog == Q::CreateNote) {
        // The date step counts as done on either answer; declining the note also clears its text
        // and marks the note step done before ButtOKClick runs again.
        state_.KeyFormDatSel = true;
        if (yes) {
            ops_.DialogPrimZakaz();
        } else {
            state_.TextPrimZakaz.clear();
            state_.KeyFormPrimOK = true;
            ops_.ButtOKClick();
        }
    } else if (NameDialog.contains(Q::PlaceOrder)) {
        // Placing the order is posted as a job rather than run here, so it waits its turn behind
        // any job already queued.
        if (yes)
            jobs_.post(JobNames::PlaceOrder);
    } else if (NameDialog == Q::ExitProgram || NameDialog == Q::ExitWithOrder) {
        if (yes)
            feedback_.closeMainWindow();
    } else if (NameDialog.contains(Q::PlacePayment)) {
        if (yes)
            ops_.ProcOplata();
    } else if (NameDialog == Q::Logout) {
        // A login left in the file would let the next start in without it: the window stays, with
        // the reason on the screen, until both are cleared.
        if (yes && RecWriteParamNastr(state_, feedback_, SettingsKeys::Key::kvlogin, QString()) &&
            RecWriteParamNastr(state_, feedback_, SettingsKeys::Key::kvPassw, QString()))
            feedback_.closeMainWindow();
    }
}
