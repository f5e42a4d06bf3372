#include "dialog_form_host.h"

#include "dialog_form_flow.h"
#include "dialog_form_window.h"
#include "window_shadow.h"

DialogFormHost::DialogFormHost(UniDialogs &dialogs, WindowShadow &shadow, QWidget *window)
    : QObject(window), dialogs_(dialogs), shadow_(shadow), window_(window) {
    connect(&dialogs, &UniDialogs::formShown, this, [this](UniForm *form) {
        TFUni *&w = widgets_[form];
        if (!w)
            w = new TFUni(dialogs_, *form, window_);
        // The window darkens behind the form; a form shown again over its shadow keeps it.
        if (!w->isVisible())
            shadow_.ShowShadow();
        w->setGeometry(window_->rect());
        w->show();
        w->raise();
    });
    connect(&dialogs, &UniDialogs::formHidden, this, [this](UniForm *form) {
        if (TFUni *w = widgets_.value(form))
            w->hide();
        shadow_.ShadowHide();
    });
    // The form goes right after: its widget goes first, never inside its own handlers (a form is
    // freed by the disposal timer or by the stock check's end).
    connect(&dialogs, &UniDialogs::formFreed, this, [this](UniForm *form) { delete widgets_.take(form); });
}

DialogFormHost::~DialogFormHost() {
    qDeleteAll(widgets_);
}

TFUni *DialogFormHost::current() const {
    UniForm *form = dialogs_.FUni();
    return form ? widgets_.value(form) : nullptr;
}

void DialogFormHost::hideCurrent() {
    if (TFUni *w = current())
        w->hide();
    shadow_.ShadowHide();
}

void DialogFormHost::relayout() {
    for (TFUni *w : std::as_const(widgets_))
        w->setGeometry(window_->rect());
}
