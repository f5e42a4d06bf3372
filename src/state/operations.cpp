/*
 * Each operation slot registers itself in its owner's list when constructed; when an unfilled slot
 * is called, it is logged as not built yet if listed there, else as a wiring fault.
 */
#include "operations.h"

#include "not_built_yet.h"
#include "state_log.h"
#include "wiring_fault.h"

OperationSlot::OperationSlot(std::vector<const OperationSlot *> &owner, const char *name) : name_(name) {
    owner.push_back(this);
}

void OperationSlot::reportUnfilled() const {
    const QString name = QString::fromLatin1(name_);
    if (NotBuiltYet::operations.contains(name))
        reportNotBuiltYet(lcState, QStringLiteral("the operation ") + name);
    else
        reportWiringFault(lcState,
                          QStringLiteral("the operation %1 was called but nobody carries it out").arg(name));
}
