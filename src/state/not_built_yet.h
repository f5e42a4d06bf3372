#pragma once
// What the logic already names but a part of the program still to come will build: controls of
// screens no window has yet, a job without a step, operations nobody carries out yet. Reaching one
// of these is written in the log; reaching any other missing name fails the tests. The main window's
// tests check that each entry is still missing: strike it off when its part lands.
#include "control_names.h"
#include "job_names.h"

#include <QStringList>

namespace NotBuiltYet {
inline const QStringList controls{
    ControlNames::SBUpdate, // the program update
};

inline const QStringList jobs{};

inline const QStringList operations{};
} // namespace NotBuiltYet
