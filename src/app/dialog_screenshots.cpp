/*
 * Fills a demo order on the order tab, then opens the dialogs one by one: stock check, date, note,
 * basket and payment kinds. After each it grabs the whole window and closes the dialog before the
 * next. Each dialog is opened by a direct call rather than a click. Pending jobs are drained at
 * the start and at the end, so the window is idle when the next screenshot routine runs.
 */
#include "dialog_screenshots.h"

#include "control_names.h"
#include "main_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QTabWidget>

namespace {
void save(Tmain &window, const QString &folder, const QString &name) {
    // Processing events first lets the just-opened dialog lay out and paint before the grab; the
    // file is named dialog_<name>.png.
    QCoreApplication::processEvents();
    window.grab().save(QStringLiteral("%1/dialog_%2.png").arg(folder, name));
}

// Two goods of the first group in the order, as the agent would type them on the keypad.
void typeDemoOrder(Tmain &window) {
    window.selectTab(ControlNames::TabZaiav);
    // Draining the jobs lets the tab switch finish loading the goods model before its rows are
    // read below.
    window.jobs().drain();
    AppState &state = window.state();
    // Index 1 is the second client; with one client or none the current choice is left as it is.
    if (state.ComboKlients.count() > 1)
        state.ComboKlients.setCurrentIndex(1);
    OrderEditing &order = window.order();
    // Stops early when the model has fewer than two rows; row 0 gets the key 2 and row 1 the key
    // 3.
    for (int row = 0; row < 2 && row < order.model.count(); ++row) {
        order.goods.ListTov1Change(row);
        order.keypad.bCalc_Click(QString::number(row + 2), KeypadSource::Strip);
    }
}
} // namespace

void takeDialogScreenshots(Tmain &window, const QString &folder) {
    QDir().mkpath(folder);
    typeDemoOrder(window);
    UniDialogs &dialogs = window.stages().dialogs;

    // The check is pictured while it waits, then called off.
    window.stages().stock.formirProverOstTovDialog();
    save(window, folder, QStringLiteral("stock_check"));
    dialogs.close();

    dialogs.DialogSelDate();
    save(window, folder, QStringLiteral("date"));
    dialogs.freeNow();

    dialogs.DialogPrimZakaz();
    dialogs.ComboBoxOnChange(0);
    save(window, folder, QStringLiteral("note"));
    dialogs.freeNow();

    // The basket reads its lines from ButtOKTagString: the first order row's shifr_r followed by
    // "|2|1" and CRLF, or an empty tag when ar_rez holds nothing.
    window.state().ButtOKTagString = window.state().ar_rez.isEmpty()
                                         ? QString()
                                         : window.order().model.row(0).shifr_r + QStringLiteral("|2|1\r\n");
    dialogs.ButtonViewDocClick();
    save(window, folder, QStringLiteral("basket"));
    dialogs.freeNow();

    // Two payment kinds are put in only when the list is empty, so kinds already loaded are kept.
    if (window.state().ListRaspredOplat.isEmpty())
        window.state().ListRaspredOplat = {QStringLiteral("1,Наличные"), QStringLiteral("2,Карта")};
    dialogs.formirRaspredOplDialog(QStringLiteral("1500\r\n320,50"));
    save(window, folder, QStringLiteral("payment_kinds"));
    dialogs.freeNow();
    // A last drain leaves no queued job behind for the routine that follows.
    window.jobs().drain();
}
