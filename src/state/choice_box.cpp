/*
 * Keeps a box's items in its ChoiceListModel and its selection in current_; item edits pass
 * straight to the model, and every change of selection goes through setCurrentIndex.
 */
#include "choice_box.h"

ChoiceBox::ChoiceBox(QObject *parent) : QObject(parent) {}

QString ChoiceBox::itemText(int index) const {
    // Out-of-range indexes, -1 included, give an empty string, so currentText() is empty while
    // nothing is selected.
    return model_.texts().value(index);
}

int ChoiceBox::findText(const QString &text) const {
    return int(model_.texts().indexOf(text));
}

void ChoiceBox::clear() {
    model_.clear();
    setCurrentIndex(-1);
}

void ChoiceBox::setItems(const QStringList &items) {
    clear();
    appendAll(items);
}

void ChoiceBox::append(const QString &item) {
    model_.append({item});
}

void ChoiceBox::appendAll(const QStringList &items) {
    model_.append(items);
}

void ChoiceBox::setItemColor(int index, const QColor &color) {
    model_.setColor(index, color);
}

void ChoiceBox::setItemText(int index, const QString &text) {
    model_.setText(index, text);
}

void ChoiceBox::setItemChecked(int index, bool checked) {
    model_.setChecked(index, checked);
}

bool ChoiceBox::isItemChecked(int index) const {
    return model_.isChecked(index);
}

void ChoiceBox::setCurrentIndex(int index) {
    // An index past the items becomes -1, so 5 on a box of 3 clears the selection; an unchanged
    // index emits nothing.
    if (index < -1 || index >= model_.rowCount())
        index = -1;
    if (index == current_)
        return;
    current_ = index;
    emit currentIndexChanged(index);
}
