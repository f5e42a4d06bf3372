/*
 * Offers the system clipboard as a text source and hands this object to the barcode input. When
 * the barcode input reports chosen goods, the goods list takes the focus, but only while the order
 * tab is current.
 */
#include "clipboard_scanner.h"

#include "app_state.h"
#include "barcode_input.h"
#include "control_names.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTabWidget>

// The queued connection runs setUp after the legal-entity change has been fully delivered, not
// inside that signal.
ClipboardScanner::ClipboardScanner(AppState &state, BarcodeInput &barcode, QTabWidget &tabs,
                                   QWidget *mainWindow)
    : QObject(mainWindow), barcode_(barcode), tabs_(tabs), mainWindow_(mainWindow) {
    // The settings are read again whenever the legal entity changes.
    connect(&state.ComboUrLic, &ChoiceBox::currentIndexChanged, this, &ClipboardScanner::setUp,
            Qt::QueuedConnection);
    connect(&barcode_, &BarcodeInput::goodsChosen, this, [this] {
        const QWidget *tab = tabs_.currentWidget();
        // With no current tab, or any tab other than the order tab, a scan leaves the focus where
        // it is.
        if (!tab || tab->objectName() != ControlNames::TabZaiav)
            return;
        if (QWidget *list = mainWindow_->findChild<QWidget *>(ControlNames::ListTov);
            list && !list->hasFocus())
            list->setFocus();
    });
}

void ClipboardScanner::setUp() {
    // Without a clipboard, the barcode input is never given this object.
    if (QGuiApplication::clipboard())
        barcode_.setUp(this);
}

QString ClipboardScanner::text() const {
    // An image or nothing reads as no text, and is left on the clipboard.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() ? data->text() : QString();
}

void ClipboardScanner::clear() {
    QGuiApplication::clipboard()->clear();
}
