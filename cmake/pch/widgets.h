// The widget layer's common headers on top of the logic's, parsed once per build.
#include "logic.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScroller>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>
