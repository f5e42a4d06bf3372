#pragma once
// Makes removing the files of a given name fail for want of permission,
// while the object lives.
#include "remove_file.h"

#include <QFileInfo>

class RemoveFault {
public:
    explicit RemoveFault(const QString &fileName) {
        setRemoveFaultHook(
            [fileName](const QString &path) { return QFileInfo(path).fileName() == fileName; });
    }
    RemoveFault(const RemoveFault &) = delete;
    RemoveFault &operator=(const RemoveFault &) = delete;
    ~RemoveFault() { setRemoveFaultHook({}); }
};
