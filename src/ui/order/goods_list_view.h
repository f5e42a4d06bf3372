#pragma once
// The goods list ListTov: shows the goods list model with finger-sized rows, scrolls kinetically
// under a finger, and hands the agent's choices, keys and gestures on.
#include <QElapsedTimer>
#include <QListView>

class GoodsListModel;

class GoodsListView : public QListView {
    Q_OBJECT
public:
    GoodsListView(GoodsListModel &model, QWidget *parent = nullptr);

signals:
    // The agent chose a row (-1: none).
    void rowChosen(int row);
    // A double tap or double click on a row: quantity entry, once the second tap is lifted.
    void quantityRequested(int row);
    // A key on the list, as a virtual key code (Delete, Backspace) or the typed text.
    void keyTyped(int virtualKey, const QString &text);
    // A pinch, after its first step: -1 when the fingers came closer, 1 otherwise.
    void pinchZoomed(int direction);
    void longTapped();
    // The agent moved the list (not the program).
    void scrolledByAgent();
    // Ctrl with the wheel, or a touchpad pinch: -1 smaller, 1 larger.
    void zoomWheeled(int direction);
    // Alt with the wheel: the detail block narrower (-1) or wider (1).
    void detailWheeled(int direction);
    // The list got the focus.
    void entered();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showChosenRow(int row);
    bool gestureEvent(QEvent *event);
    // A wheel turned with Ctrl or Alt: consumed when it zoomed.
    bool modifiedWheel(QWheelEvent *event);
    bool nativeZoom(QEvent *event);
    // A finger lifted from the list: the second of two on one row, close in time and place, asks
    // for the quantity.
    void tapLifted(const QMouseEvent *event);

    GoodsListModel &model_;
    bool syncing_ = false;
    qreal lastPinchDistance_ = -1;
    qreal nativeZoom_ = 0;
    QElapsedTimer lastTap_;
    QPoint lastTapAt_;
    int lastTapRow_ = -1;
};
