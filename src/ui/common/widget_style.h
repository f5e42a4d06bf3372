#pragma once
// Enlarging and colouring on-screen texts, and keeping long ones from widening the window.
#include <QColor>

class QAbstractButton;
class QFontMetrics;
class QString;
class QLabel;
class QWidget;

// Font size grows by SizePlusProc percent; the button is painted in Color.
void ColorFonButt(QAbstractButton *Sender, int SizePlusProc, const QColor &Color);
// Font size grows by SizePlusProc percent, height by SizePlusProc + 10 percent; text in ColorFont.
void ColorLabel(QLabel *Sender, int SizePlusProc, const QColor &ColorFont);
// The widget takes the width its layout gives it and asks for none: a long text from the office
// must not widen the window. A label that wraps still gets the height its text needs.
void takeGivenWidth(QWidget *w);
// The order button, "Обновить" and the reference time under it in their colours, found in window.
void colourMainButtons(QWidget *window);
// The caption broken at blanks into as few lines as keep each within room pixels: a button
// narrower than its caption shows it whole on two lines rather than cut at both ends.
QString wrappedToFit(const QString &caption, const QFontMetrics &metrics, int room);
