#pragma once
// The list of the universal dialog form: the basket's ordered goods or the client's past orders.
// Each item has a main text, a right-hand detail and named values ("shifr_r", "kol", "cena",
// "name"); a marked item (short on the office's stock) shows bold and red.
#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <QVector>

struct UniListItem {
    QString text;
    QString detail;
    QHash<QString, QString> values;
    bool marked = false;
};

class UniListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { DetailRole = Qt::UserRole + 1, MarkedRole, ValuesRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    int count() const { return items_.size(); }
    const UniListItem &item(int i) const { return items_.at(i); }
    // A named value of an item; empty for an unknown item or name.
    QString value(int i, const QString &key) const;
    void clear();
    void append(UniListItem item);
    void setItems(QVector<UniListItem> items);
    // The item the agent chose, -1 when none.
    int selected() const { return selected_; }
    void setSelected(int i) { selected_ = i >= 0 && i < items_.size() ? i : -1; }

private:
    QVector<UniListItem> items_;
    int selected_ = -1;
};
