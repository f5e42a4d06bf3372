#pragma once
// The items of a drop-down box: texts, and a colour or a check mark on the few items that carry
// one. A box of 20,000 clients is one list of strings, not 20,000 items with their own role maps.
#include <QAbstractListModel>
#include <QColor>
#include <QHash>
#include <QStringList>

class ChoiceListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // The text (display and edit roles), the colour as a brush (foreground role) and the check
    // state, the last two only for items given one.
    QVariant data(const QModelIndex &index, int role) const override;

    const QStringList &texts() const { return texts_; }
    void clear();
    void append(const QStringList &texts);
    void setText(int row, const QString &text);
    void setColor(int row, const QColor &color);
    void setChecked(int row, bool checked);
    bool isChecked(int row) const { return checks_.value(row, false); }

private:
    void changed(int row, int role);

    QStringList texts_;
    QHash<int, QColor> colors_;
    QHash<int, bool> checks_;
};
