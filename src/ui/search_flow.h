#pragma once
// The search from the three magnifiers: opens a new search window for each press (closing one
// still open), sizes it with the main window, applies the choice when it hides and frees it after.
#include "find_session.h"

#include <QObject>
#include <QPointer>

struct AppState;
class QTabWidget;
class TFFind;
class QWidget;

class SearchFlow : public QObject {
    Q_OBJECT
public:
    // The magnifiers are looked up by name among the main window's children.
    SearchFlow(AppState &state, FindModules modules, QTabWidget &tabs, QWidget *mainWindow);

    // SBFindClick for the button of that name.
    void SBFindClick(const QString &button);
    TFFind *window() const;
    void FormFindRazmer();

private:
    void FormHide(TFFind *window);

    AppState &state_;
    FindModules modules_;
    QTabWidget &tabs_;
    QWidget *mainWindow_;
    QPointer<TFFind> window_;
};
