#pragma once
// The dialog form's widgets over the main window: one follows each form the logic opens, over the
// darkened window, and goes when its form is freed.
#include <QHash>
#include <QObject>

class QWidget;
class TFUni;
class UniDialogs;
class UniForm;
class WindowShadow;

class DialogFormHost : public QObject {
public:
    DialogFormHost(UniDialogs &dialogs, WindowShadow &shadow, QWidget *window);
    // The widgets go first, before the forms they show.
    ~DialogFormHost() override;

    // The widget of the form now open, nullptr when none.
    TFUni *current() const;
    // Hides the open form's widget and the shadow behind it.
    void hideCurrent();
    // Every widget covers the whole window.
    void relayout();

private:
    UniDialogs &dialogs_;
    WindowShadow &shadow_;
    QWidget *window_;
    QHash<UniForm *, TFUni *> widgets_;
};
