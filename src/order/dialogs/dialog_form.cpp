/*
 * Looks up and changes the form's controls by name. Lookups walk the list in order, so with two
 * controls of one name the first is used, and an unknown name finds nullptr. Each setter emits
 * nothing when the name is unknown or the value is unchanged, so the widget hears only real
 * changes; addControl announces each new control by its name.
 */
#include "dialog_form.h"

const UniControl *UniForm::control(const QString &name) const {
    for (const UniControl &c : controls_)
        if (c.name == name)
            return &c;
    return nullptr;
}

UniControl *UniForm::find(const QString &name) {
    for (UniControl &c : controls_)
        if (c.name == name)
            return &c;
    return nullptr;
}

void UniForm::addControl(UniControl control) {
    const QString name = control.name;
    controls_.append(std::move(control));
    emit controlAdded(name);
}

void UniForm::setControlText(const QString &name, const QString &text) {
    UniControl *c = find(name);
    if (!c || c->text == text)
        return;
    // A positive maxLength cuts the text: with 3, "abcdef" is stored as "abc".
    c->text = c->maxLength > 0 ? text.left(c->maxLength) : text;
    emit controlChanged(name);
}

void UniForm::setControlDate(const QString &name, const QDate &date) {
    UniControl *c = find(name);
    if (!c || c->date == date)
        return;
    c->date = date;
    emit controlChanged(name);
}

void UniForm::setControlCurrent(const QString &name, int current) {
    UniControl *c = find(name);
    if (!c || c->current == current)
        return;
    c->current = current;
    emit controlChanged(name);
}

void UniForm::setControlChecked(const QString &name, bool checked) {
    UniControl *c = find(name);
    if (!c || c->checked == checked)
        return;
    c->checked = checked;
    emit controlChanged(name);
}

QVector<const UniControl *> UniForm::radiosOfRow(int row) const {
    QVector<const UniControl *> radios;
    for (const UniControl &c : controls_)
        if (c.kind == UniControl::Kind::Radio && c.row == row)
            radios << &c;
    return radios;
}
