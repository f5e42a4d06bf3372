#pragma once
// The one owner of the order in progress between the first key and the office. Every change the
// agent makes reaches it at once and is on disk, in the draft of its company, before the change
// returns to the screen; a reload or another company sets the order aside and brings it back;
// placing records the order's file in the draft before the file is created, so a kill at any
// moment neither loses the order nor places it twice. A draft never becomes an order by itself.
#include "order_draft.h"

#include <QHash>
#include <QStringList>

struct AppState;
class Feedback;
class GoodsList;
class GoodsListModel;
class OrderLines;
class OrderSession;

class OrderKeeper {
public:
    OrderKeeper(AppState &state, Feedback &feedback, GoodsListModel &model, OrderLines &lines,
                GoodsList &goods, OrderSession &session);

    // The order changed: its draft is written now, unless it already says the same.
    void changed();
    // The main window's timer: a load just finished brings the order back; a change no path
    // reported (there should be none) reaches the draft at most a tick later.
    void tick();
    // The references are about to be loaded again, or another company is chosen: the order leaves
    // the screen, kept on disk and in memory for its company, and the next tick after the load
    // brings back the order of the company then chosen.
    void setAside();
    // The references of the company now chosen are loaded: its order comes back, with the prices
    // those references give. False when there was none to bring back.
    bool bringBack();
    // Placing: the name of the order file goes into the draft before the file is created. False,
    // with the reason, when it could not be written; the order must not be placed then.
    [[nodiscard]] bool recordPlacing(const QString &fileName, bool collection, QString *error);
    // The order file could not be created: the order stays in progress.
    void placingFailed();
    // The order file exists: the draft goes, and nothing of the order still on the screen is kept
    // again before the screen empties for the next one (ended).
    void placed();
    // The order is placed or cancelled: its draft goes.
    void ended();
    // Tells the agent, once, where the orders of other companies wait.
    void tellWaitingElsewhere();
    // What the screen holds: the saved lines with the rows typed and not saved yet over them.
    OrderDraft current() const;

private:
    // The draft to bring back for the company now chosen: the one set aside in this run, else its
    // file (or the first version's file in the work folder). False when there is none or it is
    // unusable, the agent told why.
    bool takeDraft(OrderDraft *draft, int *dropped, QString *source);
    // The draft's order was placed already: its file exists (or its lines in the collection file).
    // Half an order in collection mode (its archive copy without its lines) is removed on the way.
    bool placedAlready(const OrderDraft &draft);
    // A draft that cannot be read goes under another name, the agent told why and where: the next
    // change writes the order on the screen in its place.
    void keepUnread(const QString &path, const QString &why);
    bool fill(const OrderDraft &draft, int dropped);
    void drop(const QString &path, const QString &why);
    // Writes the draft unless the file already says the same; false with the file and the reason.
    bool store(const OrderDraft &draft, QString *error);
    // store, the agent told once while it keeps failing.
    bool write(const OrderDraft &draft);

    AppState &state_;
    Feedback &feedback_;
    GoodsListModel &model_;
    OrderLines &lines_;
    GoodsList &goods_;
    OrderSession &session_;
    QHash<QString, OrderDraft> aside_; // by company: the orders set aside in this run
    QStringList written_;              // what the draft of writtenFor_ says on disk
    QString writtenFor_;
    QString placing_; // the order file being created, while it is
    bool placingCollection_ = false;
    bool quiet_ = false;  // the screen is being filled or emptied by the keeper itself
    bool closed_ = false; // the order on the screen is placed; the screen has not emptied yet
    bool loaded_ = false;
    bool failing_ = false;
    bool toldElsewhere_ = false;
};
