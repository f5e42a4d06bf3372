#pragma once
// The goods list of the order tab: built for the chosen group and the current client, or as the
// basket of every ordered item; the group change and the lock of the order screen for a blocked
// client.
#include <QHash>
#include <QString>

struct AppState;
class ClientPrices;
class GoodsListModel;
class GoodsReference;
class OrderLines;
struct GoodsRow;

class GoodsList {
public:
    GoodsList(AppState &state, GoodsListModel &list, OrderLines &lines, GoodsReference &goods,
              ClientPrices &prices);

    // Builds the list for the group chosen in the group box from the client-priced lines.
    void refresh_ComboGrTovar();
    // Selects the row of that goods line, or appends one from the order lines; returns its index.
    int AddListTovItem(const QString &GrStroka, int iArRez);
    // The group box's change handler.
    void ComboGrTovChange();
    // The basket switch: every ordered item across groups, or back to the chosen group.
    void SwitchAllSkladSwitch(bool on);
    // true unlocks the order screen, false locks it (a client blocked for overdue payment).
    void BlockInterfaceZaiav(bool vid);
    // The agent chose a row of the list (-1: none).
    void ListTov1Change(int row);
    // Empties the list; no row is current any more.
    void clearGoodsList();
    // Range and client prices of CurrGroup.
    void priceCurrentGroup();
    // The current client's price of goods line as its group's row shows it ("0" for goods the file
    // gives no price), pricing the group when it has not been; empty when the client may not have
    // the goods.
    QString clientPrice(int line);
    // The group a goods line belongs to: the group line above it; empty when none.
    QString groupOfLine(int line) const;
    // Prices group for the current client while the list keeps showing its own group.
    void priceGroupAside(const QString &group);

private:
    GoodsRow buildRow(int line, const QString &pricedLine) const;
    // Row existing, or a row appended for the goods line when it is -1.
    int showRow(int existing, const QString &GrStroka, int iArRez);
    // The goods line the basket shows for order line j.
    QString basketLine(int j);

    AppState &state_;
    GoodsListModel &list_;
    OrderLines &lines_;
    GoodsReference &goods_;
    ClientPrices &prices_;
    QHash<QString, int> pricedByCode_; // the first priced line of each code, while a basket is built
    bool pricedByCodeBuilt_ = false;
};
