// A headless test's headers: the logic's and QtTest, parsed once per build for all such tests.
#include "logic.h"

#include <QTemporaryDir>
#include <QtTest>
