/*
 * Opens the search window from the goods magnifier button and then from the clients one, and types
 * a query. It waits for the session to finish building and searching, selects the second result,
 * and saves the main window dimmed with the search window drawn over it. The file names carry the
 * window's size, so runs with different --size values keep separate pictures.
 */
#include "search_screenshots.h"

#include "control_names.h"
#include "find_session.h"
#include "main_window.h"
#include "search_flow.h"
#include "search_window.h"
#include "widget_names.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QThread>

namespace {
void runUntil(const std::function<bool()> &done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

// The main window with the search window drawn over it where it stands.
void save(Tmain &window, TFFind *find, const QString &path) {
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    // A black fill at alpha 80 of 255 dims the window beneath the search window.
    painter.fillRect(picture.rect(), QColor(0, 0, 0, 80));
    // Subtracting the window's position turns the search window's place into picture coordinates:
    // search at (150,200) over a window at (100,100) is drawn at (50,100).
    painter.drawPixmap(find->geometry().topLeft() - window.geometry().topLeft(), find->grab());
    painter.end();
    picture.save(path);
}

void searchAndSave(Tmain &window, const QString &button, const QString &query, const QString &path) {
    auto *magnifier = window.findChild<QAbstractButton *>(button);
    // A missing button or search window ends quietly with no picture.
    if (!magnifier)
        return;
    magnifier->click();
    TFFind *find = window.search().window();
    if (!find)
        return;
    find->findChild<QLineEdit *>(WidgetNames::EditFind)->setText(query);
    runUntil(
        [find] { return !find->session().building() && find->session().timerTag() > FindSession::TagSearch; },
        5000);
    runUntil([] { return false; }, 100);
    auto *list = find->findChild<QListView *>(WidgetNames::ListRez);
    // Row 1 is chosen only when there are at least two results, so the second one shows as
    // selected.
    if (list->model()->rowCount() > 1)
        list->setCurrentIndex(list->model()->index(1, 0));
    QCoreApplication::processEvents();
    save(window, find, path);
    find->reject();
    // Waiting for the window to close keeps the next search from finding the old one.
    runUntil([&window] { return window.search().window() == nullptr; }, 2000);
}
} // namespace

void takeSearchScreenshots(Tmain &window, const QString &folder) {
    QDir().mkpath(folder);
    window.selectTab(ControlNames::TabZaiav);
    window.jobs().drain();
    QCoreApplication::processEvents();
    // The size part of the name reads e.g. 600x960.
    const QString size = QStringLiteral("%1x%2").arg(window.width()).arg(window.height());
    searchAndSave(window, ControlNames::SBFindTov, QStringLiteral("газ"),
                  QStringLiteral("%1/search_goods_%2.png").arg(folder, size));
    searchAndSave(window, ControlNames::SBFindKl, QStringLiteral("ооо"),
                  QStringLiteral("%1/search_clients_%2.png").arg(folder, size));
}
