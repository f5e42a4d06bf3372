#pragma once
// The keypad strip PanelCalc at the bottom of the order and payment tabs: digits, the comma,
// backspace and clear, and on the order tab "-" and "+". Its keys are created once and laid out
// again for every size of the main window: two rows upright, one row lying, or lying on the order
// tab a block of five rows of three beside the goods list, as a telephone's keys stand.
#include <QRect>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QPushButton;

class PanelCalc : public QWidget {
    Q_OBJECT
public:
    // The keys in their order; each carries its character as its hint.
    static const QStringList Keys;

    struct Layout {
        int height = 0;
        QVector<QRect> keys; // one per key of Keys; an empty rectangle for a hidden key
    };
    // Mode 0: the order tab, 15 keys; mode 1: the payment tab, 13 keys without "-" and "+".
    static Layout layoutFor(const QSize &window, int mode);
    // The block of five rows filling width by height: 1 2 3 / 4 5 6 / 7 8 9 / , 0 < / X - +.
    static Layout blockFor(const QSize &area, int mode);

    explicit PanelCalc(QWidget *parent = nullptr);

    // Lays the keys out for the main window's size and the mode, creating them the first time.
    void CreateCalcPanel(const QSize &window, int mode);
    // Lays the keys out as a block filling whatever height the column leaves it, rows between a
    // finger and a thumb high.
    void CreateCalcBlock(int mode);
    QPushButton *key(const QString &hint) const;

signals:
    void typed(const QString &hint);   // "0".."9" and ","
    void cleared();                    // "X"
    void backspace();                  // "<"
    void stepped(const QString &hint); // "-" and "+"

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createKeys();
    void place(const Layout &layout);
    QVector<QPushButton *> keys_;
    int blockMode_ = -1; // the mode laid out as a block, or -1 for a strip
};
