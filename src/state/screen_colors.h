#pragma once
// The colours the screen speaks in, named once: red for what is wrong or blocked, green for what is
// done or bound, black for the plain text, and the few tints the screens share.
#include <QColor>

namespace ScreenColors {
inline const QColor Black = QColor::fromRgba(0xFF000000);
inline const QColor White = QColor::fromRgba(0xFFFFFFFF);
inline const QColor Red = QColor::fromRgba(0xFFFF0000);
inline const QColor Green = QColor::fromRgba(0xFF008000);
inline const QColor DarkGreen = QColor::fromRgba(0xFF006400);
inline const QColor Grey = QColor::fromRgba(0xFF808080);
inline const QColor DarkGrey = QColor::fromRgba(0xFFA9A9A9);
inline const QColor DarkCyan = QColor::fromRgba(0xFF008B8B);
inline const QColor BlueViolet = QColor::fromRgba(0xFF8A2BE2);
// The chosen row of a list, and the line between rows.
inline const QColor ListSelection = QColor::fromRgba(0xFFCDE6F0);
inline const QColor ListRowLine = QColor::fromRgba(0xFFD8D8D8);
} // namespace ScreenColors
