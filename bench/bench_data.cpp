/*
 * Helpers shared by the benchmarks. They find or generate the reference data folder, write the
 * program's settings for a single connection, read a file the plainest way as the baseline, read
 * this process's memory from /proc, and run an external program to completion. The generated
 * folders live in static temporary directories, so each one is made at most once per process and
 * stays until the process exits.
 */
#include "bench_data.h"

#include "paths.h"
#include "settings_file.h"
#include "text_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

QString generated(bool hugeNumbers) {
    // Slot 1 holds the huge-numbers folder and slot 0 the ordinary one. Once a slot is filled,
    // later calls return its path without running gendata again. If gendata fails, only a message
    // is printed and the path is still returned.
    static std::unique_ptr<QTemporaryDir> folders[2];
    std::unique_ptr<QTemporaryDir> &dir = folders[hugeNumbers ? 1 : 0];
    if (dir)
        return dir->path();
    dir = std::make_unique<QTemporaryDir>();
    QStringList args{QStringLiteral("--out"), dir->path(), QStringLiteral("--large")};
    if (hugeNumbers)
        args << QStringLiteral("--huge-numbers");
    if (QProcess::execute(QStringLiteral(KAVRIO_GENDATA), args) != 0)
        std::fprintf(stderr, "gendata failed\n");
    return dir->path();
}

qint64 statusKilobytes(const char *key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The first line starting with key is used. For "VmRSS:\t 1234 kB", trimming gives "1234 kB"
    // and the first token gives 1234.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

bool writeBenchSettings(const QString &docs, const QString &dataFolder, const QStringList &mainExtra,
                        const QStringList &connectionExtra) {
    qputenv("KAVRIO_DOCUMENTS", docs.toUtf8());
    // Each extra list follows its own section header, so its lines land in that section.
    const QStringList lines =
        QStringList{QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Бенч"),
                    QStringLiteral("Юридическое лицо по умолчанию=Бенч")} +
        mainExtra +
        QStringList{QStringLiteral("[Юр.лицо Бенч]"),
                    QStringLiteral("путь=") + withTrailingSeparator(dataFolder), QStringLiteral("Код=001")} +
        connectionExtra;
    return writeTextLines(settingsFilePath(), lines);
}

QString benchDataFolder(bool hugeNumbers) {
    const QString fromEnv =
        qEnvironmentVariable(hugeNumbers ? "KAVRIO_BENCH_DATA_HUGE" : "KAVRIO_BENCH_DATA");
    return fromEnv.isEmpty() ? generated(hugeNumbers) : fromEnv;
}

QStringList baselineLines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder("windows-1251");
    const QString text = decoder.decode(bytes);
    // A trailing CRLF leaves one empty final element.
    return text.split(QStringLiteral("\r\n"));
}

qint64 peakResidentBytes() {
    // An unreadable or missing field gives -1, so the result is -1024.
    return statusKilobytes("VmHWM:") * 1024;
}
qint64 residentBytes() {
    return statusKilobytes("VmRSS:") * 1024;
}

void QuietFeedback::breathe() {
    QCoreApplication::processEvents();
}

bool runToSuccess(const QString &program, const QStringList &args) {
    QProcess process;
    process.start(program, args);
    // A timeout, a crash or a non-zero exit code all give false.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}
