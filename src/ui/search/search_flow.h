#pragma once
// The search from the three magnifiers: opens a new search window for each press (closing one
// still open), sizes it with the main window, applies the choice when it hides and frees it after
// through the disposal queue, like every closed dialog window.
#include "find_session.h"

#include <QObject>
#include <QPointer>

struct AppState;
class DisposalQueue;
class QTabWidget;
class TFFind;
class QWidget;

class SearchFlow : public QObject {
    Q_OBJECT
public:
    // The magnifiers are looked up by name among the main window's children.
    SearchFlow(AppState &state, FindModules modules, QTabWidget &tabs, DisposalQueue &disposal,
               QWidget *mainWindow);

    // SBFindClick for the button of that name.
    void SBFindClick(const QString &button);
    TFFind *window() const;
    void FormFindRazmer();

private:
    void FormHide(TFFind *window);
    void dispose(TFFind *window);

    AppState &state_;
    FindModules modules_;
    QTabWidget &tabs_;
    QWidget *mainWindow_;
    DisposalQueue &disposal_;
    QPointer<TFFind> window_;
    QList<QPointer<TFFind>> closed_; // waiting for the queue's next tick
};
