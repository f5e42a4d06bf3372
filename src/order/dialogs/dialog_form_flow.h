#pragma once
// The universal dialog form's life and handlers: created on demand by an opener, shown over the
// main window, closed by its OK button, and freed by the disposal timer, which resumes the order
// flow after the date and note dialogs. The openers of the order flow, the basket and the
// payment kinds fill it here too. Nothing here uses widgets: the widget TFUni follows the signals.
#include "dialog_form.h"
#include "money.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

struct AppState;
struct Operations;
class DisposalQueue;
class Feedback;
class OrderEditing;
class QuestionDispatcher;

class UniDialogs : public QObject {
    Q_OBJECT
public:
    static const QString Token; // " FUni "

    UniDialogs(AppState &state, Feedback &feedback, Operations &ops, QuestionDispatcher &dispatcher,
               OrderEditing &editing, DisposalQueue &disposal);
    ~UniDialogs() override;

    // The open form, nullptr when none: one that is closing waits for the timer, but is gone here.
    UniForm *FUni() const { return form_.get(); }
    bool exists() const { return form_ != nullptr; }
    // The open form, created when there is none.
    UniForm &create();
    // Sizes the form to 90 % of the main window, centred; the OK button a third of its width.
    void fUniRazmer();
    // Gives the form the main window's whole area and its OK button widthFraction of it.
    void fillMainWindow(double buttonWidthFraction);
    void show();
    // The main window turned or changed size: the open form follows it.
    void relayout();

    // The form's handlers.
    void ButtonOkClick();
    void ListViewAllChange(int index);
    void ViewZakazHTM(int index);
    void ComboBoxOnChange(int index);
    void RadioButtonRaspredOplatOnChange();
    // What the agent changes in the form's controls.
    void setMemoText(const QString &text);
    void setCalendarDate(const QDate &date);
    void checkRadio(const QString &name);
    void removeBasketItem(int row);

    // Closes the open form: the close and hide handlers run, and the timer frees it.
    void close();
    // The agent leaves the form without acting: nothing is repeated, no date or note is taken and
    // the placing stops with the order on screen, no payment kind is chosen.
    void leave();
    // Hides and frees the open form at once, without the close handler (the stock check's end).
    void freeNow();

    // The openers.
    void DialogSelDate();
    void DialogPrimZakaz();
    // lPlat: the amounts to distribute, one per line.
    void formirRaspredOplDialog(const QString &lPlat);
    // The basket of the order being built ("Документ").
    void ButtonViewDocClick();

signals:
    void formShown(UniForm *form);
    void formHidden(UniForm *form);
    // The form object goes right after this signal.
    void formFreed(UniForm *form);

private:
    void FormShow(UniForm &form);
    void FormClose(UniForm &form);
    void FormHide(UniForm &form);
    void TimerNILFormTimer();
    // The order flow's dialogs: label on top, the form above the main window, button "Подтвердить".
    UniForm &orderFlowDialog(const QString &mode, const QString &info);
    [[nodiscard]] bool confirmDate(UniForm &form);
    void repeatOrder(const QString &orderText);
    void fillFromOrder(const QString &orderText);
    void reconcileBasket(const UniForm &form);
    // The basket's items, its total, and whether any line counts.
    bool buildBasket(QVector<UniListItem> *items, Money *total);

    AppState &state_;
    Feedback &feedback_;
    Operations &ops_;
    QuestionDispatcher &dispatcher_;
    OrderEditing &editing_;
    DisposalQueue &disposal_;
    std::unique_ptr<UniForm> form_;
    std::vector<std::unique_ptr<UniForm>> closed_;
};
