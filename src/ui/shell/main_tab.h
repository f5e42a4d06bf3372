#pragma once
// The home tab: the legal-entity connection, the synchronise button, the settings button, the two
// display check boxes and the status texts.
#include <QWidget>

struct AppState;

class MainTab : public QWidget {
    Q_OBJECT
public:
    MainTab(AppState &state, QWidget *parent = nullptr);

signals:
    void addConnectionClicked();
    void synchroniseClicked();
    void settingsClicked();
    void zagolToggled(bool checked);
    void klavaToggled(bool checked);
};
