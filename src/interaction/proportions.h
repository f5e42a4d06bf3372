#pragma once
// The main window's proportions for its size: what each panel, bar and button of the tabs gets from
// the window's width W and height H and the height B of a toolbar button. The sizes are kept as
// computed; the widgets draw anything a finger taps at least TouchFloor high.
#include "touch_sizes.h"

#include <QString>

struct ProportionInput {
    int W = 0;
    int H = 0;
    int B = 0;                  // height of the client search button
    QString configName;         // the chosen legal entity's configuration ("ТСД" ...)
    double ListTovFontSize = 0; // the agent's saved goods-list font size, 0 when none
    bool clientRowVisible = true;
    int paymentBarWidth = 0; // the bar holding the payment tab's OK and cancel buttons
};

struct Proportions {
    bool OrPortret = true;
    bool OrLandchaft = false;
    QString LabelRazmer; // "width: " W " height:" H
    int paymentButtonWidth = 0;
    int barHeight = 0;       // debt button, client row, goods-group row
    int topPanelHeight = 0;  // the order tab's client and group rows together
    int tabHeaderHeight = 0; // as computed: may be under TouchFloor
    int dateFieldWidth = 0;
    int syncButtonWidth = 0;
    int debtButtonWidth = 0;
    int bannerHeight = 0;      // the goods-name banner above the goods list
    double bannerFontSize = 0; // the banner label's font size, 0 when it keeps its own
};

// Portrait when narrower than high; an empty window counts as portrait.
bool isPortrait(int W, int H);
Proportions GlobOpredSize(const ProportionInput &in);
// The label on the banner shows the ordered quantity larger than the banner's name.
double labelZFontSize(double bannerLabelFontSize);
// The height a tappable control is drawn with.
int touchHeight(int computed);
