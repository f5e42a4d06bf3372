#pragma once
// The quantity window "Количество": opened over the goods list by a double tap on a row, it shows
// the goods, the price times the quantity and the stock left, and types into the current row with
// a 3 x 5 key grid. Created at start, shown and hidden as needed.
#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;
struct AppState;
class OrderEditing;

class TCalculat : public QDialog {
    Q_OBJECT
public:
    // The keys of the grid in the order they are laid out, three to a row.
    static const QStringList Keys;

    TCalculat(AppState &state, OrderEditing &order, QWidget *parent = nullptr);

    // Where the window goes over a main window of that frame: upright 85 % wide and 65 % high,
    // lying 40 % wide and 85 % high, centred.
    static QRect calculatGeometry(const QRect &main);

    // Opens the window for the current row (VvodKolZaia); nothing without one.
    void VvodKolZaia(const QRect &main);
    // Sizes and centres the window over the main window.
    void CalculatRazmer(const QRect &main);
    // The information lines for the current row.
    void RefreshInfo();

signals:
    void hidden();

protected:
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildTop();
    QWidget *buildKeys();
    QWidget *buildBottom();
    void keyClicked(const QString &hint);

    AppState &state_;
    OrderEditing &order_;
    QLabel *LabelTovarInfo = nullptr;
    QLabel *LabelKolNew = nullptr;
    QLabel *LabelCenaSumma = nullptr;
    QLabel *LabelOstOst = nullptr;
    // The stock line's type as enlarged; a narrow window gets it smaller, on one line.
    double ostPointSize_ = 0;
    QWidget *PanelNiz = nullptr;
    QPushButton *ButtonOK = nullptr;
};
