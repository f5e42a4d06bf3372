// The two dialogs of the order flow: the delivery date and the note. Confirming either closes the
// form, and the disposal timer runs the order button's handler again for the next stage.
#include "app_state.h"
#include "clock.h"
#include "dialog_form_flow.h"
#include "dialog_names.h"
#include "feedback.h"
#include "note_presets.h"

UniForm &UniDialogs::orderFlowDialog(const QString &mode, const QString &info) {
    UniForm &form = create();
    form.VidForm = mode;
    form.stayOnTop = true;
    form.listVisible = false;
    form.sumVisible = false;
    form.ButtonOk.plain = true;
    form.ButtonOk.text = QStringLiteral("Подтвердить");
    fillMainWindow(0.35);
    UniControl label;
    label.name = DialogNames::LabelInfoTop;
    label.text = info;
    label.hint = info;
    form.addControl(label);
    return form;
}

void UniDialogs::DialogSelDate() {
    state_.Dat1Sel = QDate();
    UniForm &form = orderFlowDialog(UniModes::SelectDate,
                                    QStringLiteral("Выберите дату доставки и нажмите \"Подтвердить\""));
    UniControl calendar;
    calendar.name = DialogNames::Dat1Sel;
    calendar.kind = UniControl::Kind::Calendar;
    calendar.area = UniControl::Area::Fill;
    calendar.date = clockNow().date();
    form.addControl(calendar);
    show();
}

void UniDialogs::DialogPrimZakaz() {
    state_.TextPrimZakaz.clear();
    const QString path = state_.PathSaveNowZ + QStringLiteral("DopolnKL.txt");
    const NotePresets presets = loadNotePresets(path);
    // Without its presets the dialog still takes a typed note; the agent learns why the list is empty.
    if (!presets.error.isEmpty())
        feedback_.showAlertEr(QStringLiteral("Не удалось прочитать файл ") + path + QStringLiteral(": ") +
                              presets.error);
    UniForm &form =
        orderFlowDialog(UniModes::Note, QStringLiteral("Выберите или введите примечание к заказу"));
    UniControl list;
    list.name = DialogNames::ComboBoxPrimZakaz;
    list.kind = UniControl::Kind::PresetList;
    list.items = presets.lines;
    form.addControl(list);
    UniControl memo;
    memo.name = DialogNames::MemoPrimZakaz;
    memo.kind = UniControl::Kind::Memo;
    memo.area = UniControl::Area::Fill;
    memo.maxLength = NoteMaxLength;
    form.addControl(memo);
    show();
}
