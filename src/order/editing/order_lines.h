#pragma once
// The order being built is the table ar_rez, one row per line of the goods file. The goods list
// shows one group at a time; its typed quantities are saved into the table when the agent leaves
// the group, asks for the sum, views or places the order, and put back when the group shows again.
#include "goods_list_model.h"
#include "order_draft.h"

#include <QHash>
#include <functional>

struct AppState;

class OrderLines {
public:
    OrderLines(AppState &state, GoodsListModel &list);

    // Saves the changed rows of the list into the order lines and recomputes SummaZaiavka. par
    // searches the whole table (as does the basket); otherwise only the shown group's lines.
    void UpdateAr_Rez(bool par);
    // Puts the saved quantities of the shown group back into its rows.
    void UpdateFromAr_Rez();
    bool IsEmptyAr_rez() const;
    // The first typed quantity starts the order: the client is locked and the start time taken.
    void ListTovar_ColorOst();
    // Starts the order whether or not a row is chosen (a repeated order fills lines the list may
    // not show yet).
    void startOrder();
    // The order changed beside the rows' quantities (it started, a scan added a line): its keeper
    // is told.
    void changed() const {
        if (changed_)
            changed_();
    }
    void setChangedHook(std::function<void()> hook) { changed_ = std::move(hook); }
    // Redraws the current row (the chosen one) and shows it in the status and quantity labels.
    void refreshListTovarRow();
    // The button "Сумма".
    void ButtonSummaInfoClick();

    // Fills the first order line of each code with its price and quantity, the goods' name with
    // them (a repeated order, a draft brought back); returns how many lines were filled.
    int fillByCode(const QVector<OrderDraft::Line> &wanted);
    // The first order line of every wanted code, in one pass over the order lines; -1 for a code
    // no line has.
    QHash<QString, int> firstLines(const QVector<OrderDraft::Line> &wanted) const;

    // Line of the group line of a group, -1 when the group is unknown.
    int groupLine(const QString &group) const;
    bool basketShown() const;

private:
    // The row's goods line still holds its code: the line the row was made from.
    bool ownLine(const GoodsRow &r) const;

    AppState &state_;
    GoodsListModel &list_;
    std::function<void()> changed_;
};

// "Сумма текущей заявки:  " and the total, as the status label shows it; for a total at a limit of
// Money, which no real order reaches, a short message instead of a wrong figure.
QString orderTotalText(Money SummaZaiavka);
