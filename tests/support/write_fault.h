#pragma once
// Makes one step of the atomic writes fail as a full disk would, while the object lives: every
// write, or only those whose target's name is given.
#include "atomic_write.h"

#include <QFileInfo>

class WriteFault {
public:
    explicit WriteFault(AtomicWriter::Step step, const QString &fileName = QString()) {
        AtomicWriter::setFaultHook([step, fileName](AtomicWriter::Step at, const QString &target) {
            return at == step && (fileName.isEmpty() || QFileInfo(target).fileName() == fileName);
        });
    }
    WriteFault(const WriteFault &) = delete;
    WriteFault &operator=(const WriteFault &) = delete;
    ~WriteFault() { AtomicWriter::setFaultHook({}); }
};
