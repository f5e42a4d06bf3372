#pragma once
// Barcodes from a scanner that types into the clipboard: the clipboard is polled, a code is taken
// from it and consumed, and the goods item carrying it becomes the current row of the goods list
// with an order line, which starts the order.
#include <QObject>
#include <QTimer>

struct AppState;
class FClipService;
class Feedback;
class GoodsList;
class GoodsReference;
class OrderLines;

class BarcodeInput : public QObject {
    Q_OBJECT
public:
    static constexpr int PollInterval = 300; // ms
    static constexpr int MinCodeSize = 4;
    static constexpr int MaxCodeSize = 13;
    static constexpr int ShownTextSize = 40; // of a refused clipboard text

    BarcodeInput(AppState &state, Feedback &feedback, GoodsReference &goods, GoodsList &goodsList,
                 OrderLines &lines);

    // Once the settings ask for the scanner: the clipboard is kept and polled from now on.
    void setUp(FClipService *service);
    QTimer &TimerScanClipBoard() { return timer_; }
    void OnTimeTimerScanClipBoard();
    // True when the goods item became the current row.
    bool FindBarCode(const QString &code);
    // The camera scanner's button does nothing in this system.
    void ScanButtonClick() {}

signals:
    // A scan chose a row: the goods list is to take the focus when the order tab shows.
    void goodsChosen();

private:
    bool clientMayOrder();

    AppState &state_;
    Feedback &feedback_;
    GoodsReference &goods_;
    GoodsList &goodsList_;
    OrderLines &lines_;
    FClipService *service_ = nullptr;
    QTimer timer_;
};
