#pragma once
// Zooming the goods list: the type and row heights of every row in steps, and the width of the
// detail block at the right. The sizes the agent chose go into the settings.
#include <QString>

struct AppState;
class GoodsListModel;

namespace ListZoomLimits {
constexpr double parHeightFont = 2.0;       // main type per step
constexpr double parHeightDetailFont = 1.3; // detail type per step
constexpr int MinHeight = 27;               // zooming out stops at rows this low
constexpr int MaxHeight = 200;              // zooming in stops at rows this high
constexpr double MinFontSize = 4.0;         // no type smaller than this can be read
constexpr double PlainRowFactor = 3.0;      // row height per point of detail type without a quantity
constexpr double parWidthDetail = 10.0;     // detail width per step
constexpr int MinWidth = 60;                // the detail block stays wider than this
constexpr double MaxDetailShare = 0.7;      // and narrower than this share of the list
} // namespace ListZoomLimits

class ListZoom {
public:
    ListZoom(AppState &state, GoodsListModel &model);

    // One zoom step of every row (-1 smaller, 1 larger). When any row is at a limit nothing changes:
    // rows of one list never show different sizes. Returns whether the rows changed.
    bool ListViewZoomFont(int direction);
    // The detail width: width when given, else currentWidth (as drawn) stepped by direction. Taken
    // only inside its limits for a list listWidth wide. Returns whether it changed.
    bool ListViewZoomDetail(int direction, double width, int listWidth, double currentWidth);

private:
    AppState &state_;
    GoodsListModel &model_;
};

// The width the detail block is drawn with: a stored width too wide for this list is narrowed so
// the names stay readable, and stays stored for a wider list.
int drawnDetailWidth(double stored, int listWidth);
