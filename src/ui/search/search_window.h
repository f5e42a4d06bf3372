#pragma once
// The search window "FFind": the search field, the count, the result list and, at the bottom, "ok"
// with the chosen entry and its price. It shows what its FindSession holds and hands it every event;
// a new window is made for every search.
#include <QDialog>

class FindSession;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

class TFFind : public QDialog {
    Q_OBJECT
public:
    TFFind(FindSession &session, QWidget *parent);

    FindSession &session() const { return session_; }
    // FormFindRazmer: three quarters of the main window, centred on it.
    void FormFindRazmer(const QRect &mainWindow);

signals:
    // The window hid; the session's choice is still to be applied.
    void hidden();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void refresh();
    void confirmChosen();
    void sizeEditFind();

    FindSession &session_;
    QLabel *LabelName = nullptr;
    QLineEdit *EditFind = nullptr;
    QLabel *LabelKol = nullptr;
    QListView *ListRez = nullptr;
    QPushButton *SBClose = nullptr;
    QLabel *LabelInfoPos = nullptr;
    QLabel *LabelFindDopInfo = nullptr;
    double FLastDIstance = 0;
    bool hiddenOnce_ = false;
};
