#pragma once
// The order tab: the client row (client box and debt button), the group row (group box and its
// hint), the status line and the tab's progress bar; below them the goods area, which the goods
// list and the keypad fill. Lying, the two rows stand side by side and the status line, the
// progress bar, the chosen goods' banner and the keypad make a column beside the goods list, so
// the list keeps the window's height.
#include <QWidget>

struct AppState;
class QBoxLayout;
class QVBoxLayout;

class OrderTab : public QWidget {
    Q_OBJECT
public:
    explicit OrderTab(AppState &state, QWidget *parent = nullptr);

    QWidget *goodsArea() const { return goodsArea_; }
    // The column beside the goods list; hidden upright.
    QWidget *sideColumn() const { return side_; }

    // Lays the tab out lying (side by side) or upright (one above the other) for a window
    // windowWidth wide.
    void setLying(bool lying, int windowWidth);
    // The keypad strip as the column's last part, lying.
    void holdKeypad(QWidget *keypad);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showProgressIfMoving();

    QVBoxLayout *layout_ = nullptr;
    QBoxLayout *topLayout_ = nullptr;
    QWidget *top_ = nullptr;
    QWidget *status_ = nullptr;
    QWidget *progress_ = nullptr;
    QWidget *goodsArea_ = nullptr;
    QWidget *side_ = nullptr;
    QVBoxLayout *sideLayout_ = nullptr;
    bool lying_ = false;
};
