// A test of the real windows: the widget layer's headers and QtTest, parsed once per build.
#include "widgets.h"

#include <QTemporaryDir>
#include <QtTest>
