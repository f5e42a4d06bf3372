#pragma once
// The quantity keypad window ("Количество"), created at start and shown on demand.
#include <QDialog>

class TCalculat : public QDialog {
    Q_OBJECT
public:
    explicit TCalculat(QWidget *parent = nullptr);
};
