#pragma once
// The result list of the search window: a view over the indices of the found entries, so a search
// over a hundred thousand goods resets one vector instead of building a row object per entry. All
// rows share one height and font size. A goods entry is shown as its name and, apart, its price;
// the view gets a cut of each, as an office name may run to megabytes.
#include <QAbstractListModel>
#include <QColor>
#include <QStringList>
#include <QVector>

class FindResultsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        EntryRole = Qt::UserRole + 1, // index of the entry among all entries
        FontSizeRole,                 // pixel size of the row's font
        PriceRole,                    // goods: the price after PriceMark, cut for the screen
    };
    // A goods entry reads its name, this mark and its price.
    static const QString PriceMark;

    explicit FindResultsModel(QObject *parent = nullptr);

    // All entries and, per entry, its colour (invalid: the list's own); an empty colour list
    // colours nothing. With priced, each entry ends in PriceMark and its price, which the row shows
    // apart from the name. Nothing is found until setFound.
    void setEntries(const QStringList &entries, const QVector<QColor> &colors, bool priced = false);
    void setFound(const QVector<int> &found);
    int entryAt(int row) const { return row >= 0 && row < found_.size() ? found_.at(row) : -1; }
    const QStringList &entries() const { return entries_; }

    // The font of every row, and its height (0: from the font).
    void setRowLook(double fontSize, int rowHeight);
    double fontSize() const { return fontSize_; }
    int rowHeight() const { return rowHeight_; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    // Where an entry's price mark stands, or -1.
    qsizetype priceMarkAt(int entry) const;

    QStringList entries_;
    QVector<QColor> colors_;
    QVector<int> found_;
    double fontSize_ = 16;
    int rowHeight_ = 0;
    bool priced_ = false;
};
