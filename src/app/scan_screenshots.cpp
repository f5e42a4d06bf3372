/*
 * Finds a barcode among the goods lines after the end of the shown group and brings those goods up
 * with FindBarCode. It types 5 into the row and pictures the row and then the basket. It then
 * places the order by posting the PlaceOrder job and copies the written oneZ.txt beside the
 * pictures. Nothing is saved when no such barcode exists or the lookup fails.
 */
#include "scan_screenshots.h"

#include "control_names.h"
#include "job_names.h"
#include "main_window.h"
#include "paths.h"
#include "text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace {
void save(Tmain &window, const QString &folder, const QString &name) {
    QCoreApplication::processEvents();
    window.grab().save(QStringLiteral("%1/scan_%2.png").arg(folder, name));
}

// A barcode of goods that lie after the shown group.
QString barcodeOutsideShownGroup(const AppState &state) {
    // Matches ";BarCode", optional digits, a colon, then 4 to 13 digits up to a ';'; for
    // ";BarCode2:4600000000001;" capture 1 is 4600000000001.
    static const QRegularExpression barcode(QStringLiteral(";BarCode\\d*:(\\d{4,13});"));
    // Starting at iEndGr + 1 skips the shown group, so the scan has to switch groups.
    for (int i = state.iEndGr + 1; i < state.ar_sprTov.size(); ++i) {
        const QRegularExpressionMatch m = barcode.match(state.ar_sprTov.at(i));
        if (m.hasMatch())
            return m.captured(1);
    }
    return QString();
}
} // namespace

void takeScanScreenshots(Tmain &window, const QString &folder) {
    QDir().mkpath(folder);
    window.selectTab(ControlNames::TabZaiav);
    window.jobs().drain();
    AppState &state = window.state();
    const QString code = barcodeOutsideShownGroup(state);
    if (code.isEmpty() || !window.order().barcode.FindBarCode(code))
        return;
    window.order().keypad.bCalc_Click(QStringLiteral("5"), KeypadSource::Strip);
    save(window, folder, QStringLiteral("row"));

    window.stages().dialogs.ButtonViewDocClick();
    save(window, folder, QStringLiteral("basket"));
    window.stages().dialogs.freeNow();

    // What "yes" to "оформить заявку?" starts.
    state.VidDokAll = state.menuOKItems.value(0);
    window.jobs().post(JobNames::PlaceOrder);
    window.jobs().drain();
    save(window, folder, QStringLiteral("placed"));
    QStringList placed;
    // The order file is copied beside the pictures only when it was read successfully.
    if (readTextLines(joinPath(state.PathSaveNowZ, QStringLiteral("oneZ.txt")), &placed).ok())
        static_cast<void>(writeTextLines(joinPath(folder, QStringLiteral("scan_order_file.txt")), placed));
}
