/*
 * Steps the type and heights of all goods rows together and sets the width of the detail block,
 * each within ListZoomLimits. The chosen sizes are stored both in AppState and in the model.
 */
#include "list_zoom.h"

#include "app_state.h"
#include "goods_list_model.h"
#include "goods_row_look.h"
#include "order_log.h"

#include <cmath>

using namespace ListZoomLimits;

namespace {
int rowHeightFor(const QString &detail, double detailFontSize) {
    // A detail that holds "к: " carries the ordered line and takes the taller factor: detail type
    // 10 gives a row 46 high instead of 30.
    const double factor = detail.contains(cNAMEZAIA) ? cLISTTOVROWHEKOEFFDETAIL : PlainRowFactor;
    return int(std::lround(detailFontSize * factor));
}
} // namespace

ListZoom::ListZoom(AppState &state, GoodsListModel &model) : state_(state), model_(model) {}

bool ListZoom::ListViewZoomFont(int direction) {
    if (direction == 0 || model_.count() == 0)
        return false;
    const int sign = direction < 0 ? -1 : 1;
    QVector<GoodsListModel::RowSize> sizes;
    sizes.reserve(model_.count());
    for (int i = 0; i < model_.count(); ++i) {
        const GoodsRow &r = model_.row(i);
        // Each row's current height is checked before any row changes, so one row at its limit
        // stops the step for the whole list.
        if (sign < 0 ? r.height <= MinHeight : r.height >= MaxHeight)
            return false;
        GoodsListModel::RowSize size;
        // Type 14 and detail 10 become 16 and 11.3, which gives heights of 52 for an ordered row
        // and 34 for a plain one.
        size.fontSize = r.fontSize + sign * parHeightFont;
        size.detailFontSize = r.detailFontSize + sign * parHeightDetailFont;
        if (size.fontSize < MinFontSize || size.detailFontSize < MinFontSize)
            return false;
        size.height = rowHeightFor(r.detail, size.detailFontSize);
        sizes.append(size);
    }
    const GoodsListModel::RowSize &first = sizes.first();
    // The saved row height is always the ordered look's height for the first row's detail type,
    // whatever that row shows.
    state_.ListTovRowHeight = int(std::lround(first.detailFontSize * cLISTTOVROWHEKOEFFDETAIL));
    state_.ListTovFontSize = float(first.fontSize);
    state_.ListTovFontDetailSize = float(first.detailFontSize);
    // Rows redrawn later (a quantity typed) and rows built later take the new sizes too.
    model_.setLook(RowLookSettings::from(state_));
    model_.setRowSizes(sizes);
    qCDebug(lcOrder) << "goods list zoomed to" << first.fontSize << "pt";
    return true;
}

bool ListZoom::ListViewZoomDetail(int direction, double width, int listWidth, double currentWidth) {
    if (model_.count() == 0)
        return false;
    const double wanted = width != 0 ? width : currentWidth + parWidthDetail * direction;
    // Both limits are strict: in a list 400 wide, a width of 280 is refused.
    if (!(wanted > MinWidth && wanted < MaxDetailShare * listWidth))
        return false;
    state_.ListTovDetailSize = float(wanted);
    model_.setDetailWidth(wanted);
    return true;
}

int drawnDetailWidth(double stored, int listWidth) {
    // A stored 300 in a list 400 wide is drawn at 280; a negative width is drawn as 0.
    const int widest = int(std::floor(MaxDetailShare * listWidth));
    return std::max(0, std::min(int(std::lround(stored)), widest));
}
