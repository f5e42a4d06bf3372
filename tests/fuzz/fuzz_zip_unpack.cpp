// spr.zip as any bytes, unpacked the way the reference download unpacks it: into the staging
// folder beside the references, with size limits, then moved over the references, leaving out
// what would replace the agent's own files. Nothing is written outside the staging folder while
// unpacking, what is staged stays within the limits, and the agent's files are never touched.
#include "agent_files.h"
#include "exchange.h"
#include "fuzz_support.h"
#include "zip_unpack.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>

namespace {

const QString Code = QStringLiteral("ТП1");
// Small limits, so that a run is not spent inflating; the checks are the ones of the real limits.
const ZipLimits Limits{64 * 1024, 256 * 1024};

// The agent's files in the work folder, beside references an archive may replace.
const QMap<QString, QByteArray> AgentFiles{
    {QStringLiteral("1220143005.ТП1"), "order"},
    {QStringLiteral("K1220100000.ТП1"), "payment"},
    {QStringLiteral("zakaz.txt"), "collection"},
    {QStringLiteral("oneZ.txt"), "last order"},
    {QStringLiteral("chernovik.txt"), "draft"},
    {QStringLiteral("kavrio.ini"), "settings"},
    {QStringLiteral("reservMail/2021/1219090000.ТП1"), "archived order"},
};
const QMap<QString, QByteArray> References{
    {QStringLiteral("spr_kl.txt"), "clients"},
    {QStringLiteral("spr_tov.txt"), "goods"},
};

using Tree = QMap<QString, QByteArray>;

QString root() {
    return scratchFolder() + QStringLiteral("/zip");
}
QString work() {
    return root() + QStringLiteral("/work");
}
QString staging() {
    return work() + QLatin1Char('/') + Exchange::StagingFolder;
}

// Every file below folder by its relative path, with its bytes, and every folder by its path and
// a "/"; skip leaves one subfolder out.
Tree treeOf(const QString &folder, const QString &skip = QString()) {
    Tree tree;
    const QDir base(folder);
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = base.relativeFilePath(path);
        if (!skip.isEmpty() && (relative == skip || relative.startsWith(skip + QLatin1Char('/'))))
            continue;
        if (it.fileInfo().isDir()) {
            tree.insert(relative + QLatin1Char('/'), QByteArray());
            continue;
        }
        QFile file(path);
        tree.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return tree;
}

void prepareWorkFolder(const QByteArray &archive) {
    QDir(root()).removeRecursively();
    for (const Tree &files : {AgentFiles, References})
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            const QString path = work() + QLatin1Char('/') + it.key();
            QDir().mkpath(QFileInfo(path).absolutePath());
            putFile(path, it.value());
        }
    putFile(work() + QStringLiteral("/spr.zip"), archive);
}

void checkStaged(const QStringList &names) {
    const Tree staged = treeOf(staging());
    quint64 total = 0;
    for (const QString &name : names) {
        check(!name.isEmpty() && !name.startsWith(QLatin1Char('/')) &&
                  !name.split(QLatin1Char('/')).contains(QStringLiteral("..")),
              "an unpacked name lies below the staging folder", name);
        check(staged.contains(name), "every unpacked name is a staged file", name);
        const quint64 bytes = quint64(staged.value(name).size());
        check(bytes <= Limits.entryBytes, "a staged file keeps to the limit", name);
        total += bytes;
    }
    check(total <= Limits.totalBytes, "the staged files together keep to the limit");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    prepareWorkFolder(inputBytes(data, size));
    const Tree before = treeOf(root());

    QStringList names;
    QString error;
    const bool unpacked =
        unpackZipToStaging(work() + QStringLiteral("/spr.zip"), staging(), &names, &error, Limits);
    check(treeOf(root(), QStringLiteral("work/") + Exchange::StagingFolder) == before,
          "unpacking writes nothing outside the staging folder", error);
    if (!unpacked) {
        check(!QFileInfo::exists(staging()), "a failed unpacking leaves no staging folder", error);
        return 0;
    }
    checkStaged(names);

    QStringList kept;
    for (const QString &name : std::as_const(names))
        if (!replacesAgentFile(name, Code))
            kept << name;
    // A move may fail part way (an entry below a name the work folder holds as a file); the agent's
    // files must stay as they were either way.
    // Whether the move and the clean-up worked, the agent's files are what is checked.
    static_cast<void>(moveStagedFiles(staging(), work(), kept, &error));
    static_cast<void>(discardStaging(staging()));
    const Tree after = treeOf(work());
    for (auto it = AgentFiles.cbegin(); it != AgentFiles.cend(); ++it)
        check(after.value(it.key()) == it.value(), "the agent's files are never replaced", it.key());
    for (const QString &name : after.keys())
        check(name.endsWith(QLatin1Char('/')) || before.contains(QStringLiteral("work/") + name) ||
                  kept.contains(name),
              "only unpacked files come into the work folder", name);
    return 0;
}
