#pragma once
// A tab page taller than a window lying on its side scrolls under the finger instead of stretching
// the window off the screen.
class QVBoxLayout;
class QWidget;

// The layout to fill the page with: it lies in a scroll area that fills the page.
QVBoxLayout *scrollingPageLayout(QWidget *page);
