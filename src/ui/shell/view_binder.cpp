#include "view_binder.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QWidget>

#include "display_text.h"
#include "view_state.h"

ViewBinder::ViewBinder(ViewState &view, QWidget *root) : QObject(root), view_(view), root_(root) {
    connect(&view_, &ViewState::changed, this, &ViewBinder::apply);
}

void ViewBinder::applyAll() {
    for (const QString &name : view_.names())
        apply(name);
}

namespace {
// A progress bar paints itself at once at every step it moves: a loop reporting thousands of
// steps would paint thousands of times between two frames. The new value waits for the next one.
void setProgressQuietly(QProgressBar *bar, int maximum, int value) {
    const bool painting = bar->updatesEnabled();
    if (painting)
        bar->setUpdatesEnabled(false);
    bar->setMaximum(maximum);
    bar->setValue(value);
    if (painting)
        bar->setUpdatesEnabled(true); // schedules the one paint
}

// A page of a tab widget is shown or hidden as a tab, not as a widget.
bool applyTabVisibility(QWidget *w, bool visible) {
    auto *stack = w->parentWidget();
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    if (!tabs)
        return false;
    const int index = tabs->indexOf(w);
    if (index < 0)
        return false;
    tabs->setTabVisible(index, visible);
    return true;
}
} // namespace

void ViewBinder::apply(const QString &name) {
    QWidget *w = root_->objectName() == name ? root_ : root_->findChild<QWidget *>(name);
    if (!w)
        return;
    const ViewState::Control c = view_.control(name);
    if (c.text) {
        // Texts carry names from the office's files and the agent's: the control shows a cut of a
        // long one, and a label shows it as typed, never as markup that could load a picture.
        const QString shown = displayText(*c.text);
        if (auto *label = qobject_cast<QLabel *>(w)) {
            label->setTextFormat(Qt::PlainText);
            label->setText(shown);
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            button->setText(shown);
        } else if (auto *bar = qobject_cast<QProgressBar *>(w)) {
            bar->setFormat(shown);
        }
    }
    if (c.textColor || c.background) {
        QPalette p = w->palette();
        if (c.textColor) {
            p.setColor(QPalette::WindowText, *c.textColor);
            p.setColor(QPalette::ButtonText, *c.textColor);
            p.setColor(QPalette::Text, *c.textColor);
        }
        if (c.background) {
            p.setColor(QPalette::Window, *c.background);
            p.setColor(QPalette::Button, *c.background);
            w->setAutoFillBackground(true);
        }
        w->setPalette(p);
    }
    if (c.enabled)
        w->setEnabled(*c.enabled);
    if (c.visible && !applyTabVisibility(w, *c.visible))
        w->setVisible(*c.visible);
    if (c.checked)
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setChecked(*c.checked);
    if (c.value || c.maximum)
        if (auto *bar = qobject_cast<QProgressBar *>(w))
            setProgressQuietly(bar, c.maximum.value_or(bar->maximum()), c.value.value_or(bar->value()));
}
