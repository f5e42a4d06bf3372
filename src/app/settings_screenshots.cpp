/*
 * Drives the settings password gate the way an agent would and saves three PNG pictures into the
 * folder: the input box with four password characters typed, then the main settings tab and the
 * connection tab. Clicking the gate button opens the input box, and the box must be open before
 * its keypad can be used. The run stops quietly if the gate button or the input box cannot be
 * found.
 */
#include "settings_screenshots.h"

#include "control_names.h"
#include "input_box.h"
#include "main_window.h"
#include "settings_screens.h"
#include "widget_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>

namespace {
// The input box is searched for among the top-level widgets, not among the main window's children;
// the first visible one wins, and null means none is shown.
InputBox *openInputBox() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<InputBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// Pending events are processed before the grab so the picture shows the latest state; the file is
// saved as "<folder>/<name>.png".
void save(QWidget &w, const QString &folder, const QString &name) {
    QCoreApplication::processEvents();
    w.grab().save(QStringLiteral("%1/%2.png").arg(folder, name));
}
} // namespace

void takeSettingsScreenshots(Tmain &window, const QString &folder) {
    QDir().mkpath(folder);
    window.selectTab(ControlNames::TabMain);
    auto *gate = window.findChild<QAbstractButton *>(WidgetNames::ButtonNastrEnable);
    if (!gate)
        return;
    gate->click();
    // The click's events are processed before the search, so a box opened by the click can already
    // be found.
    QCoreApplication::processEvents();
    InputBox *box = openInputBox();
    if (!box)
        return;
    // Each key is looked up by the object name InputBoxKey followed by the character; a key that
    // is not found is skipped, so fewer characters may show in the picture.
    for (const QChar c : SettingsScreens::Password.left(4))
        if (auto *key = box->findChild<QAbstractButton *>(WidgetNames::InputBoxKey + c))
            key->click();
    save(*box, folder, QStringLiteral("settings_password"));
    for (const QChar c : SettingsScreens::Password.mid(4))
        if (auto *key = box->findChild<QAbstractButton *>(WidgetNames::InputBoxKey + c))
            key->click();
    // Events are processed after accepting so the acceptance is handled before the settings tabs
    // are selected and grabbed.
    box->accept();
    QCoreApplication::processEvents();
    window.selectTab(ControlNames::TabNastr);
    save(window, folder, QStringLiteral("settings_main"));
    window.selectTab(ControlNames::TabNastrConnect);
    save(window, folder, QStringLiteral("settings_connection"));
}
