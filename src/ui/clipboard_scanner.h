#pragma once
// The system clipboard as the scanner's input: handed to the barcode input once the settings ask
// for the scanner, and the goods list takes the focus after a scan on the order tab.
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

    // Hands the clipboard over if the settings now ask for the scanner; once is enough.
    void setUp();

    QString text() const override;
    void clear() override;

private:
    BarcodeInput &barcode_;
    QTabWidget &tabs_;
    QWidget *mainWindow_;
};
