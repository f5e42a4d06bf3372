/*
 * Drives the login window through the operations object. It first opens the window for a code,
 * types three digits and cancels. It then opens it for a personal login and types the demo phone
 * and PIN in parts, saving the pad after each part and the main tab before and after. All waiting
 * goes through runUntil, which pumps events in 20 ms slices with 10 ms sleeps until a condition
 * holds or the deadline passes.
 */
#include "login_screenshots.h"

#include "connections.h"
#include "control_names.h"
#include "login_flow.h"
#include "login_pad.h"
#include "main_window.h"
#include "personal_login.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace {
// The demo office's agent (tools/demo/office.py).
const QString demoPhone = QStringLiteral("9001234567");
const QString demoPin = QStringLiteral("12345");

// Lets the window run until done says so or the time is up.
void runUntil(const std::function<bool()> &done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

void saveMain(Tmain &window, const QString &folder, const QString &name) {
    window.selectTab(ControlNames::TabMain);
    // A condition that never holds makes runUntil a plain 100 ms pause, so the tab switch is
    // painted before the grab.
    runUntil([] { return false; }, 100);
    window.grab().save(QStringLiteral("%1/login_%2.png").arg(folder, name));
}

// Opens the login window and waits until its keys are laid out.
TFLogin *openPad(Tmain &window, const QString &prompt) {
    window.operations().showLoginWindow(prompt, [](qint64) {});
    // Waits up to 2 s for the window to exist, then 500 ms more for its keys; returns null if it
    // never appeared.
    runUntil([&window] { return window.login().window() != nullptr; }, 2000);
    runUntil([] { return false; }, 500);
    return window.login().window();
}

void type(TFLogin *login, const QString &keys) {
    // Each character is sent as its own key press, as a finger on the pad would.
    for (const QChar c : keys)
        login->pad().bCalc_Click(QString(c));
    QCoreApplication::processEvents();
}

void savePad(TFLogin *login, const QString &folder, const QString &name) {
    QCoreApplication::processEvents();
    login->grab().save(QStringLiteral("%1/login_%2.png").arg(folder, name));
}
} // namespace

void takeLoginScreenshots(Tmain &window, const QString &folder) {
    QDir().mkpath(folder);
    saveMain(window, folder, QStringLiteral("main_before"));

    // When the code prompt does not open, its picture is skipped and the personal login still
    // runs.
    if (TFLogin *pad = openPad(window, UrLicPinPrompt)) {
        type(pad, QStringLiteral("123"));
        savePad(pad, folder, QStringLiteral("code"));
        pad->done(0);
        // The wait for the old window to go keeps the next openPad from finding it instead of the
        // new one.
        runUntil([&window] { return window.login().window() == nullptr; }, 2000);
    }

    TFLogin *login = openPad(window, QString());
    if (!login)
        return;
    type(login, demoPhone.left(6));
    savePad(login, folder, QStringLiteral("phone"));
    // This part holds the phone's last digits and the PIN's first two, so the second picture shows
    // the PIN partly typed.
    type(login, demoPhone.mid(6) + demoPin.left(2));
    savePad(login, folder, QStringLiteral("pin"));
    type(login, demoPin.mid(2));
    // The demo office answers at once; the greeting stays a second.
    runUntil([&window] { return window.login().window() == nullptr; }, 20000);
    saveMain(window, folder, QStringLiteral("main_after"));
}
