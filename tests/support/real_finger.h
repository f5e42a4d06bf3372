#pragma once
// A finger on the real screen for tests run on an X server (Xvfb): taps and keys go through
// xdotool as real X events, so they take the way a finger's do, through the window system, the
// platform plugin and the widgets' gesture handling. Synthetic clicks skip all of that.
#include "control_names.h"
#include "demo_installation.h"
#include "message_boxes.h"

#include <QAbstractButton>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace RealFinger {

// Runs xdotool with args; the error when it failed, else empty.
inline QString xdotool(const QStringList &args) {
    QProcess run;
    run.start(QStringLiteral("xdotool"), args);
    if (!run.waitForFinished(10000) || run.exitCode() != 0)
        return QStringLiteral("xdotool ") + args.join(QLatin1Char(' ')) + QStringLiteral(": ") +
               QString::fromLocal8Bit(run.readAllStandardError());
    return QString();
}

// The finger lands on a point of the screen, times taps; the error when it could not.
inline QString tapScreen(QPoint screen, int times = 1) {
    return xdotool({QStringLiteral("mousemove"), QString::number(screen.x()), QString::number(screen.y()),
                    QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times),
                    QStringLiteral("--delay"), QStringLiteral("90"), QStringLiteral("1")});
}

// The same at the centre of a widget, where it stands now.
inline QString tap(const QWidget *widget, int times = 1) {
    if (!widget || !widget->isVisible())
        return QStringLiteral("nothing to tap: the widget is not on screen");
    return tapScreen(widget->mapToGlobal(widget->rect().center()), times);
}

// A key of the device's keyboard, by its X name ("Escape"), to the window of that widget. The
// window is given the keyboard first, as a window manager gives it back when a message box
// closes; Xvfb runs none.
inline QString pressKey(const QWidget *inWindow, const QString &name) {
    const QString id = QString::number(inWindow->window()->winId());
    if (QString error = xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
        !error.isEmpty())
        return error;
    return xdotool({QStringLiteral("key"), QStringLiteral("--window"), id, name});
}

// Lets the window take in what the window system delivered.
inline void settle(int ms = 400) {
    QTest::qWait(ms);
}

// The main window of the demo installation at the screen's top left, with the keyboard, on its
// order tab with the references loaded: where the finger's screen points are the window's.
inline bool openOrderTab(std::unique_ptr<Tmain> *window, QSize size = QSize(600, 960)) {
    *window = DemoInstallation::open();
    if (!*window)
        return false;
    Tmain &w = **window;
    w.resize(size);
    w.move(0, 0);
    w.activateWindow();
    w.selectTab(ControlNames::TabZaiav);
    w.jobs().drain();
    settle();
    return w.state().allZagruz;
}

// The open question or message with that text, once it shows; null after a few seconds.
inline QMessageBox *waitForBox(const QString &name, const QString &text) {
    for (int i = 0; i < 200; ++i) {
        QMessageBox *box = openBox(name);
        if (box && box->text() == text)
            return box;
        QTest::qWait(25);
    }
    return nullptr;
}

// Taps a button of the box; the error when it could not.
inline QString answer(QMessageBox *box, QMessageBox::StandardButton button) {
    if (!box)
        return QStringLiteral("no such box on screen");
    // A box shows a moment after it is made visible; a tap before that lands beside it.
    if (!QTest::qWaitForWindowExposed(box))
        return QStringLiteral("the box never showed");
    return tap(box->button(button));
}

} // namespace RealFinger
