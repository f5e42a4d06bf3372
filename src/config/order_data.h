#pragma once
// The order being edited and the placing flow.
#include <QStringList>

struct OrderData {};
