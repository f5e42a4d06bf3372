#pragma once
// The order tab: the client row (client box and debt button), the group row (group box and its
// hint), the status line and the tab's progress bar; below them the goods area, which the goods
// list and the keypad fill.
#include <QWidget>

struct AppState;

class OrderTab : public QWidget {
    Q_OBJECT
public:
    explicit OrderTab(AppState &state, QWidget *parent = nullptr);

    QWidget *goodsArea() const { return goodsArea_; }

private:
    QWidget *goodsArea_ = nullptr;
};
