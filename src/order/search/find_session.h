#pragma once
// One search of the search window, without the window: the entries it searches, the typing delay,
// the found list, the chosen entry, confirming, and the zoom of the result list. A choice is applied
// by the entry's goods line or client row, so two goods or clients of one name stay apart.
//
// The entries are gathered (every group priced first for all goods) in slices of the screen's
// thread, so the window shows at once over 100,000 goods: what does not fit the first slice goes on
// between the screen's events, and a search asked for meanwhile runs once all entries are in.
#include "find_results_model.h"
#include "progress.h"
#include "search_index.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <memory>

struct AppState;
class FavouriteCodes;
class ClientPrices;
class GoodsList;
class GoodsListModel;
class GoodsReference;

// What the search reaches of the order screen.
struct FindModules {
    GoodsList &goodsList;
    GoodsListModel &goodsRows;
    GoodsReference &goods;
    ClientPrices &prices;
};

enum class FindKind { Tovar, Klient };
// What a confirmed search changed: nothing, the goods list's chosen row, or a client box.
enum class FindChoice { None, Goods, Client };

class FindSession : public QObject {
    Q_OBJECT
public:
    static constexpr int TimerInterval = 200; // ms
    static constexpr int TagIdle = 50;        // a fresh window waits for typing
    static constexpr int TagSearch = 5;       // ticks after the last keystroke
    static constexpr int TagWrap = 500;       // an idle window counts on from TagIdle
    static constexpr int TagOpening = 4;      // the opening search runs on the first tick
    static constexpr int MaxQueryLength = 50;
    static constexpr int MinRowHeight = 6;
    static constexpr int MaxRowHeight = 150;
    static constexpr double EditFontSize = 15.6;
    static constexpr int SliceMs = HalfFrameMs;

    // SBFindClick: the entries for the button (SBFindTov goods, else clients). Goods with the
    // switch on price every group first; the current group is then the last one priced. The first
    // slice runs here; with sliceMs 0 every slice does one step (a group, or a share of the lines).
    FindSession(AppState &state, FindModules modules, const QString &button, QObject *parent = nullptr,
                int sliceMs = SliceMs);
    // The entries are freed on a pool thread.
    ~FindSession() override;

    // Whether entries are still being gathered; the result list shows none until they are all in.
    bool building() const { return stage_ != Stage::Ready; }
    // Gathers what is left at once.
    void finishBuilding();

    FindKind VidPoisk() const { return kind_; }
    const QStringList &ar() const { return ar_; }
    // Per entry: its goods line or client row.
    const QVector<int> &entryLines() const { return lines_; }
    FindResultsModel &results() { return results_; }
    // Ticks every TimerInterval once the window shows; tests call TimerFindTimer themselves.
    QTimer &TimerFind() { return timer_; }
    int timerTag() const { return tag_; }

    QString caption() const { return caption_; }
    QString countText() const { return countText_; } // "к-во: " all "  /  " found
    QString LabelInfoPos() const { return infoPos_; }
    QString LabelFindDopInfo() const { return dopInfo_; }
    double editFontSize() const { return editFontSize_; }
    int selectedRow() const { return selected_; }
    int tag() const { return windowTag_; }
    bool VarFormShow() const { return shown_; }

    // The search field changed.
    void EditFindChange(const QString &text);
    void TimerFindTimer();
    // Runs the search over the typed text now, or once every entry is in.
    void Find();
    // The agent chose a row of the result list (-1: none).
    void ListRezChange(int row);
    // Double click, "ok", long or double tap: the choice is to be applied when the window hides.
    void confirm();
    void setShown(bool shown) { shown_ = shown; }
    // The window closed: the timer stops and a search already queued is dropped.
    void close();
    // The window hides: with the window tag 1 the chosen entry is applied to the order tab's
    // goods list or client box, or to the payment tab's client box.
    FindChoice FormHide(bool paymentTabActive);
    // A pinch step or Ctrl+wheel: one pixel more or less of row height.
    void ListBoxZoomFont(bool grow);

signals:
    void changed(); // a caption, label or the edit font changed

private:
    enum class Stage { Pricing, Listing, Ready };

    void buildSlice();
    // One step of the gathering; false once it is done.
    bool buildStep();
    // The next share of the goods lines or client rows; false when none is left.
    bool listGoods();
    bool listClients();
    bool listShownGroup();
    void addEntry(const QString &text, int line);
    void built();
    // The count so far while the agent waits for a search.
    void showGathering();
    bool chooseGoodsLine(int line);
    void priceGroup(const QString &group);
    void applyRowLook(double storedHeight);

    AppState &state_;
    FindModules modules_;
    FindKind kind_;
    QStringList ar_;
    QVector<int> lines_; // per entry: its goods line or client row
    SearchIndex index_;
    FindResultsModel results_;
    QTimer timer_;
    QTimer buildTimer_;
    Stage stage_ = Stage::Listing; // all goods price every group first
    int sliceMs_;
    int nextGroup_ = 0; // pricing: the next group of ar_gr
    int nextLine_ = 0;  // listing: the next goods line, goods row or client row
    bool allGoods_ = false;
    bool findWhenBuilt_ = false;
    QVector<QColor> colors_;
    std::unique_ptr<FavouriteCodes> favourites_;
    QString query_;
    QString caption_, countText_, infoPos_, dopInfo_;
    double editFontSize_ = EditFontSize;
    int tag_ = TagIdle;
    int windowTag_ = 0;
    int selected_ = -1;
    bool shown_ = false;
    bool closed_ = false;
};
