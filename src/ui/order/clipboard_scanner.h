#pragma once
// The system clipboard as the scanner's input: handed to the barcode input once the settings ask
// for the scanner, and the goods list takes the focus after a scan on the order tab. The camera
// scanner's button "Скан" stands on the chosen goods' banner while the settings ask for it.
#include "clip_service.h"

#include <QObject>

struct AppState;
class BarcodeInput;
class QTabWidget;
class QWidget;

class ClipboardScanner : public QObject, public FClipService {
    Q_OBJECT
public:
    ClipboardScanner(AppState &state, BarcodeInput &barcode, QTabWidget &tabs, QWidget *mainWindow);

    // Hands the clipboard over if the settings now ask for the scanner; once is enough. Shows
    // "Скан" (made the first time) exactly while the camera scanner is on.
    void setUp();

    QString text() const override;
    void clear() override;

private:
    void placeScanButton();

    AppState &state_;
    BarcodeInput &barcode_;
    QTabWidget &tabs_;
    QWidget *mainWindow_;
};
