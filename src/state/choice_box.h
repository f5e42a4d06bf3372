#pragma once
// A drop-down box as the logic sees it: its items (a model the widget displays, so single entries
// can carry a colour), the selected index and the integer tag some boxes use as a guard.
#include "choice_list_model.h"

#include <QObject>
#include <QStringList>

class ChoiceBox : public QObject {
    Q_OBJECT
public:
    explicit ChoiceBox(QObject *parent = nullptr);

    QAbstractItemModel *model() { return &model_; }
    int count() const { return model_.rowCount(); }
    QString itemText(int index) const;
    const QStringList &items() const { return model_.texts(); }
    int findText(const QString &text) const; // exact, case-sensitive; -1 when absent

    void clear();
    void setItems(const QStringList &items);
    void append(const QString &item);
    void appendAll(const QStringList &items);
    void setItemColor(int index, const QColor &color);
    void setItemText(int index, const QString &text);
    // Check marks, for boxes whose items are ticked one by one (the payment's open documents).
    void setItemChecked(int index, bool checked);
    bool isItemChecked(int index) const;

    int currentIndex() const { return current_; }
    QString currentText() const { return itemText(current_); }
    // Selecting, by the program as by the user, announces the change.
    void setCurrentIndex(int index);

    int tag = 0;

signals:
    void currentIndexChanged(int index);

private:
    ChoiceListModel model_;
    int current_ = -1;
};
