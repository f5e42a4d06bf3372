/*
 * Sets up barcode input and a camera scan button for the main window. setUp runs each time the
 * choice of legal entity changes. It hands this object to BarcodeInput when a clipboard exists,
 * and it adds or shows the scan button by the scannerCamera setting. text and clear read and empty
 * the system clipboard.
 */
#include "clipboard_scanner.h"

#include "app_state.h"
#include "barcode_input.h"
#include "control_names.h"
#include "widget_style.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>

ClipboardScanner::ClipboardScanner(AppState &state, BarcodeInput &barcode, QTabWidget &tabs,
                                   QWidget *mainWindow)
    : QObject(mainWindow), state_(state), barcode_(barcode), tabs_(tabs), mainWindow_(mainWindow) {
    // The settings are read again whenever the legal entity changes.
    connect(&state.ComboUrLic, &ChoiceBox::currentIndexChanged, this, &ClipboardScanner::setUp,
            Qt::QueuedConnection);
    // After goods are chosen by barcode on the order tab, focus moves to the goods list, so the
    // keys typed next reach that list.
    connect(&barcode_, &BarcodeInput::goodsChosen, this, [this] {
        const QWidget *tab = tabs_.currentWidget();
        if (!tab || tab->objectName() != ControlNames::TabZaiav)
            return;
        if (QWidget *list = mainWindow_->findChild<QWidget *>(ControlNames::ListTov);
            list && !list->hasFocus())
            list->setFocus();
    });
}

void ClipboardScanner::setUp() {
    if (QGuiApplication::clipboard())
        barcode_.setUp(this);
    placeScanButton();
}

void ClipboardScanner::placeScanButton() {
    auto *scan = mainWindow_->findChild<QPushButton *>(ControlNames::ButtonScan);
    // The button is made once and found by its object name afterwards; without the camera setting,
    // none is made.
    if (!scan && state_.scannerCamera) {
        // On the chosen goods' banner, as high as the bottom toolbar: the bar itself has no room
        // left upright.
        auto *banner = mainWindow_->findChild<QWidget *>(ControlNames::PanelTovName);
        // Without the banner or its layout there is nowhere to put the button, so none is made.
        if (!banner || !banner->layout())
            return;
        scan = new QPushButton(QStringLiteral("Скан"), banner);
        scan->setObjectName(ControlNames::ButtonScan);
        scan->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        ColorFonButt(scan, 20, QColor::fromRgba(0xFF00FFFF));
        if (const auto *ok = mainWindow_->findChild<QWidget *>(ControlNames::ButtOK))
            scan->setFixedHeight(ok->sizeHint().height());
        banner->layout()->addWidget(scan);
        connect(scan, &QPushButton::clicked, this, [this] { barcode_.ScanButtonClick(); });
    }
    if (scan)
        scan->setVisible(state_.scannerCamera);
}

QString ClipboardScanner::text() const {
    // An image or nothing reads as no text, and is left on the clipboard.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() ? data->text() : QString();
}

void ClipboardScanner::clear() {
    QGuiApplication::clipboard()->clear();
}
