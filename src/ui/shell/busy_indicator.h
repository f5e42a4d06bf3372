#pragma once
// The busy indicator AniIndicMain: a spinning arc in the top toolbar while a synchronisation, an
// order or a reference load runs. The logic shows and hides it through its objectName; the widget
// only turns while it is shown.
#include <QTimer>
#include <QWidget>

class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    // Large enough to be seen at arm's length on a touch screen.
    static constexpr int Side = 48;

    explicit BusyIndicator(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void step();
    QTimer timer_;
    int angle_ = 0; // degrees, counter-clockwise from three o'clock as QPainter counts
};
