#pragma once
// Enlarging and colouring on-screen texts.
#include <QColor>

class QAbstractButton;
class QLabel;

// Font size grows by SizePlusProc percent; the button is painted in Color.
void ColorFonButt(QAbstractButton *Sender, int SizePlusProc, const QColor &Color);
// Font size grows by SizePlusProc percent, height by SizePlusProc + 10 percent; text in ColorFont.
void ColorLabel(QLabel *Sender, int SizePlusProc, const QColor &ColorFont);
