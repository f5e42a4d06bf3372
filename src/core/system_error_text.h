#pragma once
// Why a file operation failed, said to the agent: the common causes in Russian, followed by the
// system's own words so that support can read them too.
#include <QString>

QString systemErrorText(int errnoCode);
