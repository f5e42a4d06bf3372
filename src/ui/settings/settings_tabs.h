#pragma once
// The two settings tabs. Their controls are not laid out here: each scroll box draws the controls
// the descriptor built in NastrScreens (one widget per control, named by its line, stacked in line
// order) and hands the agent's edits back to it.
#include <QScrollArea>
#include <QWidget>

class NastrScreens;
class QVBoxLayout;

class NastrScrollBox : public QScrollArea {
    Q_OBJECT
public:
    NastrScrollBox(NastrScreens &screens, const QString &name, QWidget *parent = nullptr);

private:
    void addControl(int index);
    void showControl(int index);

    NastrScreens &screens_;
    QVBoxLayout *column_;
    QList<QWidget *> widgets_; // one per control of the screen, in its order
};

// "Настройка основная": the save button over the main screen.
class NastrTab : public QWidget {
    Q_OBJECT
public:
    NastrTab(NastrScreens &screens, QWidget *parent = nullptr);
signals:
    void saveClicked();
};

// "Настройка подключения": the connection's name and the save button over the connection screen.
class NastrConnectTab : public QWidget {
    Q_OBJECT
public:
    NastrConnectTab(NastrScreens &screens, QWidget *parent = nullptr);
signals:
    void saveClicked();
};
