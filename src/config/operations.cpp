/*
 * Each OperationSlot adds itself to its owner's list when constructed. A call that finds the slot
 * unfilled is reported: as not built yet when its name is listed in NotBuiltYet::operations,
 * otherwise as a wiring fault.
 */
#include "operations.h"

#include "config_log.h"
#include "not_built_yet.h"
#include "wiring_fault.h"

OperationSlot::OperationSlot(std::vector<const OperationSlot *> &owner, const char *name) : name_(name) {
    owner.push_back(this);
}

void OperationSlot::reportUnfilled() const {
    const QString name = QString::fromLatin1(name_);
    if (NotBuiltYet::operations.contains(name))
        reportNotBuiltYet(lcConfig, QStringLiteral("the operation ") + name);
    else
        reportWiringFault(lcConfig,
                          QStringLiteral("the operation %1 was called but nobody carries it out").arg(name));
}
