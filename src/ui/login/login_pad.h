#pragma once
// The login window "Вход": a full-screen digit pad over the main window, for the agent's phone and
// PIN or for a connection's code. It shows what its LoginPad holds and hands it every key.
#include <QDialog>
#include <QList>

class LoginPad;
class QLabel;
class QPushButton;
class QTimer;

class TFLogin : public QDialog {
    Q_OBJECT
public:
    TFLogin(LoginPad &pad, QWidget *parent);

    LoginPad &pad() const { return pad_; }
    // Lays the keys out for the window's size.
    void FormirButt();
    // The top panel takes this share of the window's height.
    static constexpr double TopShare = 0.3;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void refresh();
    void placeCells();

    LoginPad &pad_;
    QWidget *PanelTop = nullptr;
    QLabel *LabelInfoVxod = nullptr;
    QWidget *PanelPassw = nullptr;
    QWidget *PanelBut = nullptr;
    QPushButton *ButtExit = nullptr;
    QTimer *TimerResize = nullptr;
    QList<QPushButton *> keys_;
    QList<QLabel *> cells_;
    int shownRow_ = -1;
};
