/*
 * Computes the window's proportions from one ProportionInput in a single pass, with no state kept
 * between calls. Most sizes are fixed shares of W or B, rounded to the nearest whole number; only
 * the banner depends on orientation and configuration.
 */
#include "proportions.h"

#include <algorithm>
#include <cmath>

namespace {
const QString TsdConfig = QStringLiteral("ТСД");
// A hand-held scanner's banner repeats the goods name in the list's own zoomed type.
constexpr double TsdBannerFontFactor = 1.5;
constexpr double TsdBannerHeightFactor = 3.5;
constexpr double LandscapeBannerShare = 0.9;
constexpr double PortraitBannerShare = 1.1;
constexpr double SyncButtonShare = 0.4;
constexpr double DebtButtonShare = 0.15;
constexpr double LabelZFontFactor = 1.7;

int rounded(double v) {
    return int(std::lround(v));
}
} // namespace

bool isPortrait(int W, int H) {
    // Zero by zero counts as portrait, so a window not yet sized gets the portrait layout; a
    // square window of any other size is landscape.
    return W < H || (W == 0 && H == 0);
}

Proportions GlobOpredSize(const ProportionInput &in) {
    Proportions p;
    p.OrPortret = isPortrait(in.W, in.H);
    p.OrLandchaft = !p.OrPortret;
    p.LabelRazmer = QStringLiteral("width: %1 height:%2").arg(in.W).arg(in.H);
    p.paymentButtonWidth = rounded(in.paymentBarWidth / 2.0);
    p.barHeight = in.B;
    // Example: with B 40, the top panel is 80 when the client row shows and 40 when it is hidden.
    p.topPanelHeight = in.clientRowVisible ? 2 * in.B : in.B;
    p.tabHeaderHeight = rounded(in.B / 2.0);
    p.dateFieldWidth = rounded(in.W / 2.0);
    p.syncButtonWidth = rounded(in.W * SyncButtonShare);
    p.debtButtonWidth = rounded(in.W * DebtButtonShare);
    if (p.OrLandchaft) {
        p.bannerHeight = rounded(in.B * LandscapeBannerShare);
    } else if (in.configName == TsdConfig && in.ListTovFontSize != 0) {
        p.bannerFontSize = TsdBannerFontFactor * in.ListTovFontSize;
        // Example: a font size of 10 gives a banner font of 15 and a height of 52.5, which rounds
        // away from zero to 53.
        p.bannerHeight = rounded(TsdBannerHeightFactor * p.bannerFontSize);
    } else {
        p.bannerHeight = rounded(in.B * PortraitBannerShare);
    }
    return p;
}

double labelZFontSize(double bannerLabelFontSize) {
    return LabelZFontFactor * bannerLabelFontSize;
}

int touchHeight(int computed) {
    return std::max(TouchFloor, computed);
}
