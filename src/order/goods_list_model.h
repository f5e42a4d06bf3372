#pragma once
// The goods list of the order tab: one row per goods item of the shown group (or of the basket),
// each with the named values the order code reads and writes and the look the list draws.
#include "goods_row_look.h"

#include <QAbstractListModel>
#include <QColor>
#include <QString>
#include <QVector>

struct GoodsRow {
    int line = -1; // line of the goods file
    // The named values
    QString name, edinic, ost, OstStroka, cena, shifr_r, zaiav, zaiav_st;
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
    // Puts saved quantities back into rows (row, quantity), redrawing each, as one change.
    void restoreZaiav(const QVector<QPair<int, QString>> &quantities);
    // The list has been saved: no row is edited any more.
    void clearEditFlags();
    // Recomputes the detail block, its colour and the row height from the row's values.
    void redraw(int i);
    // New type sizes and heights for every row at once (a zoom step), as one change.
    struct RowSize {
        int height = 0;
        double fontSize = 0;
        double detailFontSize = 0;
    };
    void setRowSizes(const QVector<RowSize> &sizes);

    // The row the list shows as chosen, -1 when none.
    int selectedRow() const { return selected_; }
    void setSelectedRow(int i);

signals:
    void selectedRowChanged(int row);
    void detailWidthChanged();

private:
    void applyLook(GoodsRow &r) const;

    QVector<GoodsRow> rows_;
    RowLookSettings look_;
    double detailWidth_ = 0;
    int selected_ = -1;
};
