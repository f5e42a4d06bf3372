/*
 * Starts the application: it parses the command line, takes the lock on the documents folder,
 * shows the main window and runs the event loop. The window is sized from --size or else fitted to
 * the screen. With --screenshots, a 300 ms single shot runs the picture routines in a fixed order:
 * the optional synchronisation, every tab, payments, then each chosen extra set. It then exits
 * with code 0. All routines work on the same window, so each one starts from the state the
 * routines before it left.
 */
#include "app_style.h"
#include "dialog_screenshots.h"
#include "instance_lock.h"
#include "login_screenshots.h"
#include "main_window.h"
#include "paths.h"
#include "payment_screenshots.h"
#include "report_screenshots.h"
#include "scan_screenshots.h"
#include "search_screenshots.h"
#include "settings_screenshots.h"
#include "zoom_screenshots.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

namespace {
// Saves a picture of every visible tab into folder, then ends the program.
void takeScreenshots(Tmain &window, const QString &folder) {
    // Creates the folder and any missing parents; an existing folder is fine.
    QDir().mkpath(folder);
    QTabWidget *tabs = window.tabs();
    for (int i = 0; i < tabs->count(); ++i) {
        // Hidden tabs are skipped, so the indices in the file names can have gaps, e.g. 0_ and 2_
        // when tab 1 is hidden.
        if (!tabs->isTabVisible(i))
            continue;
        tabs->setCurrentIndex(i);
        // Draining the jobs and then processing events lets the tab's loading finish and its paint
        // land before the grab.
        window.jobs().drain();
        QCoreApplication::processEvents();
        const QString file =
            QStringLiteral("%1/%2_%3.png").arg(folder).arg(i).arg(tabs->widget(i)->objectName());
        window.grab().save(file);
    }
}

// Presses "Обновить" and waits for it, saving a picture of the window as it starts (the busy
// indicator turning, the button off).
void synchroniseWithPicture(Tmain &window, const QString &folder) {
    QDir().mkpath(folder);
    window.exchange().ButtonSinchrClick();
    // Before the next event: that would run the whole synchronisation.
    window.grab().save(QStringLiteral("%1/synchronising.png").arg(folder));
    // Draining then runs the synchronisation to its end before the tab pictures are taken.
    window.jobs().drain();
}

// A window larger than the screen takes the whole screen: started on a short, wide screen the
// window lies and every toolbar stays on it.
void fitToScreen(QWidget &window) {
    // A window not yet on any screen keeps its size.
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // Either dimension being too large is enough, and then the whole available area is taken: a
    // 600x960 window with 1280x720 of room becomes 1280x720.
    if (window.width() > room.width() || window.height() > room.height())
        window.setGeometry(room);
}
} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    // The same name serves as the title of the lock's message box below.
    QApplication::setApplicationName(QStringLiteral("Kavrio"));
    applyTouchStyle(app);

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption shots(QStringLiteral("screenshots"),
                             QStringLiteral("Save a PNG of every visible tab and exit."),
                             QStringLiteral("DIR"));
    parser.addOption(shots);
    QCommandLineOption windowSize(QStringLiteral("size"),
                                  QStringLiteral("Window size, e.g. 600x960 upright or 960x600 lying."),
                                  QStringLiteral("WxH"));
    parser.addOption(windowSize);
    QCommandLineOption synchronise(
        QStringLiteral("synchronise"),
        QStringLiteral("With --screenshots: press \"Обновить\" first and wait for it."));
    parser.addOption(synchronise);
    QCommandLineOption dialogs(QStringLiteral("dialogs"),
                               QStringLiteral("With --screenshots: also open each dialog on a demo order."));
    parser.addOption(dialogs);
    QCommandLineOption login(QStringLiteral("login"),
                             QStringLiteral("With --screenshots: also the login pad and a personal login."));
    parser.addOption(login);
    QCommandLineOption reportsOption(
        QStringLiteral("reports"),
        QStringLiteral("With --screenshots: also build each report and the order history on a demo day."));
    parser.addOption(reportsOption);
    QCommandLineOption search(
        QStringLiteral("search"),
        QStringLiteral("With --screenshots: also the search window over goods and clients."));
    parser.addOption(search);
    QCommandLineOption settingsOption(
        QStringLiteral("settings"),
        QStringLiteral("With --screenshots: also the password box and both settings tabs."));
    parser.addOption(settingsOption);
    QCommandLineOption zoom(
        QStringLiteral("zoom"),
        QStringLiteral("With --screenshots: also the goods list zoomed and in scroll mode."));
    parser.addOption(zoom);
    QCommandLineOption scan(
        QStringLiteral("scan"),
        QStringLiteral(
            "With --screenshots: also goods of another group scanned, typed, in the basket and placed."));
    parser.addOption(scan);
    // process() handles --help and unknown options itself and ends the program for them.
    parser.process(app);

    // A second program on the same documents folder would write over the first one's files.
    InstanceLock lock;
    QString busy;
    // On failure busy holds the reason, which goes to stderr and to a box; the program ends with 1
    // before any window exists.
    if (!lock.acquire(documentsFolder(), &busy)) {
        qCritical().noquote() << busy;
        QMessageBox::critical(nullptr, QStringLiteral("Kavrio"), busy);
        return 1;
    }
    Tmain window;
    // "600x960" gives two positive parts and a resize; "600", "0x960" or no option at all leave
    // the default size.
    const QStringList size = parser.value(windowSize).split(QLatin1Char('x'));
    if (size.size() == 2 && size.at(0).toInt() > 0 && size.at(1).toInt() > 0)
        window.resize(size.at(0).toInt(), size.at(1).toInt());
    window.show();
    // Only without --size: a size given explicitly is kept even when it is larger than the screen.
    if (!parser.isSet(windowSize))
        fitToScreen(window);
    // The other picture flags take effect only together with --screenshots.
    if (parser.isSet(shots)) {
        const bool sync = parser.isSet(synchronise);
        const bool withDialogs = parser.isSet(dialogs);
        const bool withLogin = parser.isSet(login);
        const bool withReports = parser.isSet(reportsOption);
        const bool withSearch = parser.isSet(search);
        const bool withSettings = parser.isSet(settingsOption);
        const bool withZoom = parser.isSet(zoom);
        const bool withScan = parser.isSet(scan);
        // The 300 ms delay lets the shown window get its first layout and paint. parser and shots
        // are captured by reference, which holds because they live in main until exec returns.
        QTimer::singleShot(300, &window,
                           [&window, &parser, &shots, sync, withDialogs, withLogin, withReports, withSearch,
                            withSettings, withZoom, withScan] {
                               // The synchronisation goes first, so every later picture shows the
                               // data it brought.
                               if (sync)
                                   synchroniseWithPicture(window, parser.value(shots));
                               takeScreenshots(window, parser.value(shots));
                               takePaymentScreenshots(window, parser.value(shots));
                               if (withDialogs)
                                   takeDialogScreenshots(window, parser.value(shots));
                               if (withLogin)
                                   takeLoginScreenshots(window, parser.value(shots));
                               if (withReports)
                                   takeReportScreenshots(window, parser.value(shots));
                               if (withSearch)
                                   takeSearchScreenshots(window, parser.value(shots));
                               if (withSettings)
                                   takeSettingsScreenshots(window, parser.value(shots));
                               if (withZoom)
                                   takeZoomScreenshots(window, parser.value(shots));
                               if (withScan)
                                   takeScanScreenshots(window, parser.value(shots));
                               // An order typed for the pictures is kept as a draft on the way
                               // out; quit() would ask first and wait for an answer.
                               QCoreApplication::exit(0);
                           });
    }
    // In screenshot mode exec returns the 0 passed to exit.
    return app.exec();
}
