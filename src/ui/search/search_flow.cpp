/*
 * Holds at most one current search window, in window_. Each magnifier press closes and queues the
 * current window, then builds a FindSession and a TFFind over it, sizes the window and opens it.
 * When a window hides, FormHide applies the session's choice and queues the window. Queued windows
 * wait in closed_ until the disposal queue runs the handler registered under Token, which deletes
 * them.
 */
#include "search_flow.h"

#include "app_state.h"
#include "control_names.h"
#include "disposal_queue.h"
#include "search_window.h"
#include "ui_log.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <memory>
#include <utility>

namespace {
const QString Token = QStringLiteral(" FFind ");
} // namespace

SearchFlow::SearchFlow(AppState &state, FindModules modules, QTabWidget &tabs, DisposalQueue &disposal,
                       QWidget *mainWindow)
    : QObject(mainWindow), state_(state), modules_(modules), tabs_(tabs), mainWindow_(mainWindow),
      disposal_(disposal) {
    // The list is taken whole, so a window queued during the deletes waits for the next run; an
    // entry already destroyed reads as null, and deleting null does nothing.
    disposal_.registerToken(Token, [this] {
        const QList<QPointer<TFFind>> closed = std::exchange(closed_, {});
        for (const QPointer<TFFind> &window : closed)
            delete window.data();
    });
    // A button not found is logged and skipped; the others are still connected.
    for (const QString &name : {ControlNames::SBFindTov, ControlNames::SBFindKl, ControlNames::SBFindKlOpl}) {
        auto *button = mainWindow_->findChild<QAbstractButton *>(name);
        if (!button) {
            qCWarning(lcUi) << "no search button" << name;
            continue;
        }
        connect(button, &QAbstractButton::clicked, this, [this, name] { SBFindClick(name); });
    }
}

void SearchFlow::SBFindClick(const QString &button) {
    if (TFFind *old = window_) {
        // The old window goes without applying anything; hiding it runs FormHide, which lets go of
        // it, so it is held here.
        window_.clear();
        // window_ was cleared first, so the FormHide that the hide triggers does not take this
        // window for the current one.
        old->session().close();
        old->hide();
        // closed_ holds a window once, so disposing it here and again in FormHide deletes it once.
        dispose(old);
    }
    auto session = std::make_unique<FindSession>(state_, modules_, button);
    auto *window = new TFFind(*session, mainWindow_);
    // The unique_ptr owns the session until the window exists; from then on it is the window's
    // child and is freed with it.
    session.release()->setParent(window);
    window_ = window;
    connect(window, &TFFind::hidden, this, [this, window] { FormHide(window); });
    // Sizing reads window_, so it must be set first, and runs before open so the window first
    // appears at its size.
    FormFindRazmer();
    window->open();
}

TFFind *SearchFlow::window() const {
    return window_;
}

void SearchFlow::FormFindRazmer() {
    if (window_)
        window_->FormFindRazmer(mainWindow_->geometry());
}

void SearchFlow::FormHide(TFFind *window) {
    const QWidget *tab = tabs_.currentWidget();
    // With no current tab, both flags are false.
    const bool paymentTab = tab && tab->objectName() == ControlNames::TabOpl;
    const bool orderTab = tab && tab->objectName() == ControlNames::TabZaiav;
    const FindChoice choice = window->session().FormHide(paymentTab);
    // A goods choice on the order tab moves the focus to the goods list, when one is found and
    // lacks the focus.
    if (choice == FindChoice::Goods && orderTab) {
        if (QWidget *list = mainWindow_->findChild<QWidget *>(ControlNames::ListTov);
            list && !list->hasFocus())
            list->setFocus();
    }
    dispose(window);
    // Only a window that is still current is cleared; one that a newer search replaced leaves
    // window_ alone.
    if (window_ == window)
        window_.clear();
}

// Freed once its own handlers are done, on the queue's next tick.
void SearchFlow::dispose(TFFind *window) {
    if (!closed_.contains(window))
        closed_.append(window);
    disposal_.append(Token);
}
