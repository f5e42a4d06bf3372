#pragma once
class QApplication;

// Fusion style plus the touch stylesheet.
void applyTouchStyle(QApplication &app);
