#pragma once
// The reference modules on a fresh application state, with a temporary work folder whose files
// are written as the office writes them: windows-1251 with CR LF.
#include "app_state.h"
#include "feedback_recorder.h"
#include "operations.h"
#include "paths.h"
#include "progress.h"
#include "references.h"
#include "text_file.h"

#include <QTemporaryDir>

struct ReferenceFixture {
    QTemporaryDir dir;
    AppState state;
    FeedbackRecorder feedback;
    Operations ops;
    Progress progress{state, feedback};
    References refs{state, feedback, progress, ops};

    // The order screen above the references stands aside; a test that watches it fills these again.
    ReferenceFixture() {
        ops.ComboGrTovChange = [] {};
        ops.BlockInterfaceZaiav = [](bool) {};
        ops.clearGoodsList = [] {};
        ops.refreshGoodsList = [] {};
        ops.setOrderAside = [] {};
    }

    QString path(const QString &name) const { return joinPath(dir.path(), name); }
    QString write(const QString &name, const QStringList &lines) {
        if (!writeTextLines(path(name), lines))
            qFatal("cannot write the fixture %s", qPrintable(path(name)));
        return path(name);
    }
};
