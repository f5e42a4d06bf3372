#pragma once
// The keypad strip PanelCalc at the bottom of the order and payment tabs: digits, the comma,
// backspace and clear, and on the order tab "-" and "+". Its keys are created once and laid out
// again for every size of the main window: two rows upright, one row lying.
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

    explicit PanelCalc(QWidget *parent = nullptr);

    // Lays the keys out for the main window's size and the mode, creating them the first time.
    void CreateCalcPanel(const QSize &window, int mode);
    QPushButton *key(const QString &hint) const;

signals:
    void typed(const QString &hint);   // "0".."9" and ","
    void cleared();                    // "X"
    void backspace();                  // "<"
    void stepped(const QString &hint); // "-" and "+"

private:
    void createKeys();
    QVector<QPushButton *> keys_;
};
