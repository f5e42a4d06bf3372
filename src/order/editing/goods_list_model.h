#pragma once
// The goods list of the order tab: one row per goods item of the shown group (or of the basket),
// each with the named values the order code reads and writes and the look the list draws.
#include "goods_row_look.h"

#include <QAbstractListModel>
#include <QColor>
#include <QString>
#include <QVector>

// What the keypad goes on from for a quantity shown: a bare 0 (a scan's, or one saved) is only a
// start, so the first digit typed replaces it rather than follow it as "05".
inline QString typedSoFar(const QString &zaiav) {
    return zaiav == QLatin1String("0") ? QString() : zaiav;
}

struct GoodsRow {
    // The price shown and the price saved, from one text.
    void setPrice(const QString &text);

    int line = -1; // line of the goods file
    // The named values
    QString name, edinic, ost, OstStroka, cena, shifr_r, zaiav, zaiav_st;
    // The price as its source spells it ("25,5"): what the order line takes when the row is saved,
    // so the line counts the price cena shows.
    QString priceText;
    bool edited = false; // the quantity changed since the list was last saved into the order lines
    // The look
    QString text;     // name with its unit
    QString detail;   // stock, price and, once ordered, the order line
    QColor nameColor; // invalid: the list's own text colour
    QColor detailColor{DetailPlainColor};
    bool detailBold = false;
    int height = cLISTTOVROWHEIGHT;
    double fontSize = cLISTTOVFONTSIZE;
    double detailFontSize = cLISTTOVDETAILFONTSIZE;
};

class GoodsListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        // The named values, also reachable by their names through roleNames()
        NameRole = Qt::UserRole + 1,
        EdinicRole,
        OstRole,
        OstStrokaRole,
        CenaRole,
        ShifrRole,
        ZaiavRole,
        ZaiavStRole,
        EditMarkRole,
        // The look; the display role and DetailRole give a cut of a long text, as the list shows it
        DetailRole,
        DetailColorRole,
        DetailBoldRole,
        RowHeightRole,
        FontSizeRole,
        DetailFontSizeRole,
        LineRole,
        // Width of the detail block, the same on every row (0: the list's own choice)
        DetailWidthRole,
    };

    explicit GoodsListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rows_.size(); }
    bool hasRow(int i) const { return i >= 0 && i < rows_.size(); }
    const GoodsRow &row(int i) const { return rows_.at(i); }
    // A named value ("name", "zaiav" ...) of a row as text ("edit" as "true" or "false"); empty for
    // an unknown row or name.
    QString value(int i, const QString &key) const;
    [[nodiscard]] bool setValue(int i, const QString &key, const QString &text);
    // First row showing the goods code, -1 when none.
    int findCode(const QString &shifr_r) const;

    void clear();
    void setRows(QVector<GoodsRow> rows);
    int append(const GoodsRow &r);

    // The settings rows are redrawn with (the saved row height, decimals of weight goods).
    void setLook(const RowLookSettings &look) { look_ = look; }
    const RowLookSettings &look() const { return look_; }
    // Width of the detail block, 0 for the list's own choice.
    double detailWidth() const { return detailWidth_; }
    void setDetailWidth(double width);

    // Sets the quantity of a row and redraws it; edited marks it for the next save.
    void setZaiav(int i, const QString &zaiav, const QString &zaiav_st, bool edited);
    // A saved order line shown again in a row: its quantity and, when the line holds one, the price
    // it counts (empty: the row keeps its own).
    struct Restored {
        int row = -1;
        QString zaiav;
        QString priceText;
    };
    // Puts saved quantities back into rows, redrawing each, as one change.
    void restoreZaiav(const QVector<Restored> &saved);
    bool anyEdited() const;
    // The list has been saved: no row is edited any more but the rows in keep, which found no line.
    void clearEditFlags(const QVector<int> &keep = {});
    // Recomputes the detail block, its colour and the row height from the row's values.
    void redraw(int i);
    // New type sizes and heights for every row at once (a zoom step), as one change.
    struct RowSize {
        int height = 0;
        double fontSize = 0;
        double detailFontSize = 0;
    };
    void setRowSizes(const QVector<RowSize> &sizes);

    // The row the list shows as chosen, -1 when none. It is the current row (CurIndexTovar) that
    // the keypad, "+" and "-" act on: one state, so keys never change a row the agent cannot see
    // chosen.
    int selectedRow() const { return selected_; }
    void setSelectedRow(int i);

signals:
    void selectedRowChanged(int row);
    // The agent changed a row's quantity (a key, the quantity window, a scan, the search).
    void zaiavEdited();
    void detailWidthChanged();

private:
    void applyLook(GoodsRow &r) const;

    QVector<GoodsRow> rows_;
    RowLookSettings look_;
    double detailWidth_ = 0;
    int selected_ = -1;
};
