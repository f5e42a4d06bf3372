#pragma once
// The main window's proportions put onto its widgets: the sizes computed for the window's size,
// with every tappable control drawn at least a finger high.
#include "proportions.h"

struct AppState;
class QTabWidget;
class QWidget;

class WindowLayout {
public:
    WindowLayout(AppState &state, QWidget &window);

    // Computes the proportions for the window's size and applies them; returns what was computed.
    const Proportions &GlobOpredSize();
    const Proportions &proportions() const { return last_; }
    // Only the page shown sets how low the window may go: a tall page elsewhere does not keep a
    // window lying on its side from fitting its screen.
    void watchTabs(QTabWidget &tabs);

private:
    template <typename T = QWidget> T *widget(const QString &name) const;
    void applyBanner(const Proportions &p);

    AppState &state_;
    QWidget &window_;
    Proportions last_;
    double bannerBaseFontSize_ = 0;
};
