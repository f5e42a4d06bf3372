#pragma once
// Keeps the order in progress as a draft in the work folder, at most a tick behind the screen, and
// brings it back after the company's references are loaded again (the next start, a crash, a kill,
// a synchronisation that reloaded them). The draft goes when the order is placed or cancelled; it
// never becomes an order by itself.
#include "order_draft.h"

struct AppState;
class Feedback;
class GoodsList;
class GoodsListModel;
class OrderLines;

class OrderDraftKeeper {
public:
    OrderDraftKeeper(AppState &state, Feedback &feedback, GoodsListModel &model, OrderLines &lines,
                     GoodsList &goods);

    // The main window's timer, every second: a load just finished brings the draft back; an order
    // in progress that changed is written.
    void tick();
    // Writes the order in progress now when it changed since the last write.
    void keep();
    // Fills the screen from the draft of the company just loaded; false when there was none to use.
    bool restore();
    // What the screen holds: the saved lines with the rows typed and not saved yet over them.
    OrderDraft current() const;

private:
    void drop(const QString &why);

    AppState &state_;
    Feedback &feedback_;
    GoodsListModel &model_;
    OrderLines &lines_;
    GoodsList &goods_;
    QStringList written_;
    bool loaded_ = false;
    bool failing_ = false;
};

// The order was placed or cancelled: its draft goes. False, with the reason, when it stays.
[[nodiscard]] bool removeOrderDraft(const QString &workFolder, QString *error);
