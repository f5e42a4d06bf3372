#pragma once
// What the goods list does beyond showing rows: zoom by pinch or Ctrl and the wheel, the detail
// width by the slider or Alt and the wheel, and scroll mode with its two buttons.
#include "list_zoom.h"
#include "scroll_mode.h"

#include <QObject>
#include <QPointer>

struct AppState;
struct Operations;
class GoodsListModel;
class GoodsListView;
class QSlider;
class QTabWidget;
class QWidget;

class GoodsListControls : public QObject, private ScrollModeList {
    Q_OBJECT
public:
    GoodsListControls(AppState &state, GoodsListModel &model, Operations &ops, GoodsListView &list,
                      QTabWidget &tabs, QObject *parent = nullptr);

    ScrollMode &scrollMode() { return scroll_; }
    ListZoom &zoom() { return zoom_; }

    void ListViewZoomFont(int direction);
    // A detail width step (-1, 1), or the width when given.
    void ListViewZoomDetail(int direction, double width);
    void CreateTrackNastr();
    void TrackBarNastrTracking(int value);
    void ListTovEnter();

signals:
    // The rows' type changed (the banner of a hand-held scanner follows it), or the slider over
    // the banner went.
    void sizesChanged();

private:
    void buildScrollButtons();
    void placeScrollButtons();
    double currentDetailWidth() const;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // ScrollModeList
    int rowCount() const override;
    int chosenRow() const override;
    void clearChosenRow() override;
    void scrollToRow(int row) override;
    void scrollBy(int pixels) override;
    bool isScrolled() const override;
    bool isAtBottom() const override;
    int panelsAboveHeight() const override;
    void chooseRow(int row) override;

    AppState &state_;
    GoodsListModel &model_;
    GoodsListView &list_;
    ListZoom zoom_;
    ScrollMode scroll_;
    QPointer<QWidget> panelScroll_;
    QPointer<QWidget> viewport_;
    QPointer<QSlider> track_;
};
