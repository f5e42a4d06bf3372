// Lying on a short screen the window gives the height to the goods: the title bar moves beside
// the tab headers, and the order tab sets its two rows side by side and its status, banner and
// keypad in a column beside the list.
#include "control_names.h"
#include "main_window.h"
#include "order_tab.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

bool Tmain::lying() const {
    return width() >= height() && width() > 0;
}

void Tmain::layOutForOrientation() {
    const bool lie = lying();
    const bool besideTabs = lie && TabPrograms->tabBar()->isVisible();
    if (besideTabs && TabPrograms->cornerWidget(Qt::TopRightCorner) != topBar_) {
        TabPrograms->setCornerWidget(topBar_, Qt::TopRightCorner);
        topBar_->show();
    } else if (!besideTabs && TabPrograms->cornerWidget(Qt::TopRightCorner) == topBar_) {
        TabPrograms->setCornerWidget(nullptr, Qt::TopRightCorner);
        static_cast<QVBoxLayout *>(centralWidget()->layout())->insertWidget(0, topBar_);
        topBar_->show();
    }
    // Beside the tabs the title asks for its width, which it otherwise leaves to the arrows.
    if (auto *title = topBar_->findChild<QLabel *>(ControlNames::ToolBarLabel))
        title->setMinimumWidth(besideTabs ? title->fontMetrics().horizontalAdvance(title->text()) + 8 : 0);
    if (auto *orderTab = TabPrograms->findChild<OrderTab *>())
        orderTab->setLying(lie, width());
}
