/*
 * Builds the main window's two toolbars as plain widgets that each hold one horizontal row, and
 * names every button so the window can find and connect it later by objectName. These builders
 * connect no signals themselves. makeToolButton gives each button the same touch-height floor and
 * a fixed vertical policy. makeBar returns the row, and callers reach the bar through the row's
 * parentWidget.
 */
#include "tool_bars.h"

#include "busy_indicator.h"
#include "control_names.h"
#include "proportions.h"
#include "widget_names.h"
#include "widget_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

QPushButton *makeToolButton(const QString &caption, const QString &name, QWidget *parent) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Together with the Fixed vertical policy below, this keeps every button at least TouchFloor
    // high while its layout never stretches it taller.
    b->setMinimumHeight(TouchFloor);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

namespace {
// A bar of the given name whose buttons stand in one row.
QHBoxLayout *makeBar(QWidget *parent, const QString &name) {
    // The bar gets the parent and the name; the row is made on it, so the bar is the row's
    // parentWidget.
    auto *bar = new QWidget(parent);
    bar->setObjectName(name);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    return row;
}
} // namespace

QWidget *buildTopToolBar(QWidget *parent) {
    QHBoxLayout *row = makeBar(parent, WidgetNames::ToolBarTop);
    // The bar is the widget makeBar created as the row's parent.
    QWidget *bar = row->parentWidget();
    auto *prev = makeToolButton(QStringLiteral("◀"), WidgetNames::ButtPrevTab, bar);
    auto *next = makeToolButton(QStringLiteral("▶"), WidgetNames::ButtNextTab, bar);
    for (QPushButton *arrow : {prev, next}) {
        arrow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Each arrow gets a fixed policy and a minimum width of 64 pixels, and the title, at
        // stretch 1, takes the width left in the row.
        arrow->setMinimumWidth(64);
    }
    auto *title = new QLabel(QStringLiteral("Kavrio"), bar);
    title->setObjectName(ControlNames::ToolBarLabel);
    title->setAlignment(Qt::AlignCenter);
    takeGivenWidth(title);
    auto *panel = new QWidget(bar);
    // The named empty panel sits between the title and the busy indicator for others to find by
    // its name.
    panel->setObjectName(ControlNames::PanelTopToolBar);
    row->addWidget(prev);
    row->addWidget(title, 1);
    row->addWidget(panel);
    // Above the tabs, so a long job is seen whichever tab the agent is on.
    row->addWidget(new BusyIndicator(bar));
    row->addWidget(next);
    return bar;
}

QWidget *buildBottomToolBar(QWidget *parent) {
    // The order's three buttons live inside their own panel, so that panel can be styled and
    // resized as one.
    QHBoxLayout *row = makeBar(parent, ControlNames::ToolBarBottom);
    QWidget *bar = row->parentWidget();
    auto *knops = new QWidget(bar);
    knops->setObjectName(ControlNames::PanelKnops);
    auto *knopsRow = new QHBoxLayout(knops);
    knopsRow->setContentsMargins(0, 0, 0, 0);
    knopsRow->addWidget(makeToolButton(QStringLiteral("Отменить"), ControlNames::ButtonCancelZaia, knops));
    knopsRow->addWidget(makeToolButton(QStringLiteral("Документ"), ControlNames::ButtonViewDoc, knops));
    knopsRow->addWidget(makeToolButton(QStringLiteral("Сумма"), ControlNames::ButtonSummaInfo, knops));
    // Three order buttons share the bar with four others: smaller type keeps their captions whole.
    knops->setStyleSheet(QStringLiteral("QPushButton { font-size: 10pt; padding: 2px 1px; }"));
    row->addWidget(makeToolButton(QStringLiteral("Домой"), WidgetNames::ButtHome, bar));
    row->addWidget(makeToolButton(QStringLiteral("Заявка"), ControlNames::ButtZaiav, bar));
    // The panel of three order buttons is added with stretch 3, while the four single buttons are
    // added with none.
    row->addWidget(knops, 3);
    row->addWidget(makeToolButton(QStringLiteral("Выход"), ControlNames::ButtExitProg, bar));
    row->addWidget(makeToolButton(QStringLiteral("Оформить"), ControlNames::ButtOK, bar));
    return bar;
}
