#pragma once
// A demo installation for tests of the real main window: gendata fills a work folder inside a
// temporary documents folder, whose settings file names it as the connection "Демо".
// The test target defines KAVRIO_GENDATA as the path of the gendata program.
#include "main_window.h"
#include "paths.h"
#include "settings_file.h"
#include "text_file.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

struct DemoInstallation {
    QTemporaryDir docs;
    QString work = joinPath(docs.path(), QStringLiteral("work"));

    bool generate() {
        QProcess gendata;
        gendata.start(QStringLiteral(KAVRIO_GENDATA), {QStringLiteral("--out"), work});
        return gendata.waitForFinished(30000) && gendata.exitCode() == 0;
    }

    // The settings file: the connection "Демо" on folder, with the code 001 and connectionKeys,
    // then the further lines.
    bool writeSettings(const QString &folder, const QStringList &connectionKeys = {},
                       const QStringList &further = {}) {
        qputenv("KAVRIO_DOCUMENTS", docs.path().toUtf8());
        return writeTextLines(
            settingsFilePath(),
            QStringList{QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Демо"),
                        QStringLiteral("Юридическое лицо по умолчанию=Демо"),
                        QStringLiteral("[Юр.лицо Демо]"),
                        QStringLiteral("путь=") + withTrailingSeparator(folder), QStringLiteral("Код=001")} +
                connectionKeys + further);
    }

    // The main window, shown upright.
    static std::unique_ptr<Tmain> open() {
        auto window = std::make_unique<Tmain>();
        window->resize(600, 960);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return window;
    }
};
