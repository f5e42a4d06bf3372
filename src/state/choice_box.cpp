#include "choice_box.h"

// A model without a column would get one in the middle of the first row insertion, which views
// reject; the box keeps its one column from the start.
ChoiceBox::ChoiceBox(QObject *parent) : QObject(parent) {
    model_.setColumnCount(1);
}

QString ChoiceBox::itemText(int index) const {
    if (index < 0 || index >= model_.rowCount())
        return QString();
    return model_.item(index)->text();
}

QStringList ChoiceBox::items() const {
    QStringList out;
    out.reserve(model_.rowCount());
    for (int i = 0; i < model_.rowCount(); ++i)
        out << model_.item(i)->text();
    return out;
}

int ChoiceBox::findText(const QString &text) const {
    for (int i = 0; i < model_.rowCount(); ++i)
        if (model_.item(i)->text() == text)
            return i;
    return -1;
}

void ChoiceBox::clear() {
    model_.removeRows(0, model_.rowCount());
    setCurrentIndex(-1);
}

void ChoiceBox::setItems(const QStringList &items) {
    clear();
    appendAll(items);
}

void ChoiceBox::append(const QString &item) {
    model_.appendRow(new QStandardItem(item));
}

void ChoiceBox::appendAll(const QStringList &items) {
    QList<QStandardItem *> rows;
    rows.reserve(items.size());
    for (const QString &s : items)
        rows << new QStandardItem(s);
    // One insertion for the whole list keeps a box of thousands of clients fast.
    model_.invisibleRootItem()->appendRows(rows);
}

void ChoiceBox::setItemColor(int index, const QColor &color) {
    if (QStandardItem *it = model_.item(index))
        it->setForeground(color);
}

void ChoiceBox::setItemText(int index, const QString &text) {
    if (QStandardItem *it = model_.item(index))
        it->setText(text);
}

void ChoiceBox::setItemChecked(int index, bool checked) {
    if (QStandardItem *it = model_.item(index))
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool ChoiceBox::isItemChecked(int index) const {
    const QStandardItem *it = model_.item(index);
    return it && it->checkState() == Qt::Checked;
}

void ChoiceBox::setCurrentIndex(int index) {
    if (index < -1 || index >= model_.rowCount())
        index = -1;
    if (index == current_)
        return;
    current_ = index;
    emit currentIndexChanged(index);
}
