#pragma once
// The main window's two toolbars: above the tabs the tab arrows, the title and the busy indicator;
// below them home, the order, its three buttons, exit and the order button. The main window
// connects their buttons, found by name.
class QPushButton;
class QString;
class QWidget;

QWidget *buildTopToolBar(QWidget *parent);
QWidget *buildBottomToolBar(QWidget *parent);
// A button a finger high and no more, so the window fits lying on its side.
QPushButton *makeToolButton(const QString &caption, const QString &name, QWidget *parent);
