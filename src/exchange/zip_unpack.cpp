#include "zip_unpack.h"

#include "atomic_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <filesystem>
#include <minizip/unzip.h>
#include <system_error>

namespace {

constexpr int chunkSize = 64 * 1024;
constexpr unsigned long utf8NameFlag = 0x800;
constexpr unsigned long encryptedFlag = 0x1;

bool setError(QString *error, const QString &text) {
    if (error)
        *error = text;
    return false;
}

// Archives made on Russian Windows store names in the OEM code page unless marked as UTF-8.
QString entryName(const QByteArray &raw, unsigned long flags) {
    if (flags & utf8NameFlag)
        return QString::fromUtf8(raw);
    QStringDecoder oem("IBM866");
    return oem.isValid() ? oem.decode(raw) : QString::fromLatin1(raw);
}

// The entry's path below the staging folder, or empty when it would land elsewhere.
QString safeRelativePath(const QString &name) {
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // ":" covers drive letters and alternate data streams on Windows.
    if (path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':')))
        return QString();
    QStringList segments;
    for (const QString &segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment == QLatin1String(".."))
            return QString();
        if (segment != QLatin1String("."))
            segments << segment;
    }
    return segments.join(QLatin1Char('/'));
}

class ZipReader {
public:
    explicit ZipReader(const QString &path) : zip_(unzOpen64(QFile::encodeName(path).constData())) {}
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;
    ~ZipReader() {
        if (zip_)
            unzClose(zip_);
    }
    unzFile get() const { return zip_; }

private:
    unzFile zip_;
};

// Unpacks the current entry to target, checking its length and checksum.
bool extractEntry(unzFile zip, const unz_file_info64 &info, const QString &target, const QString &name,
                  QString *error) {
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return setError(error, QStringLiteral("cannot read archive entry %1").arg(name));
    AtomicWriter writer(target);
    if (!writer.open()) {
        unzCloseCurrentFile(zip);
        return setError(error, writer.errorString());
    }
    QByteArray buffer(chunkSize, Qt::Uninitialized);
    quint64 total = 0;
    int got = 0;
    while ((got = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()))) > 0) {
        total += quint64(got);
        if (!writer.write(buffer.constData(), got)) {
            unzCloseCurrentFile(zip);
            writer.cancel();
            return setError(error, writer.errorString());
        }
    }
    // Closing after a full read is what verifies the checksum.
    const int closed = unzCloseCurrentFile(zip);
    if (got < 0 || closed != UNZ_OK || total != info.uncompressed_size) {
        writer.cancel();
        return setError(error, QStringLiteral("archive entry %1 is damaged").arg(name));
    }
    if (!writer.commit())
        return setError(error, writer.errorString());
    return true;
}

bool unpackAll(unzFile zip, const QString &stagingDir, QStringList *names, QString *error) {
    const QDir staging(stagingDir);
    int step = unzGoToFirstFile(zip);
    while (step == UNZ_OK) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return setError(error, QStringLiteral("the archive's directory is damaged"));
        QByteArray rawName(int(info.size_filename), '\0');
        if (unzGetCurrentFileInfo64(zip, &info, rawName.data(), uLong(rawName.size()), nullptr, 0, nullptr,
                                    0) != UNZ_OK)
            return setError(error, QStringLiteral("the archive's directory is damaged"));
        const QString name = entryName(rawName, info.flag);
        const QString relative = safeRelativePath(name);
        if (relative.isEmpty())
            return setError(error, QStringLiteral("archive entry %1 points outside its folder").arg(name));
        const QString target = staging.filePath(relative);
        if (name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'))) {
            if (!QDir().mkpath(target))
                return setError(error, QStringLiteral("cannot create folder %1").arg(target));
        } else {
            if (info.flag & encryptedFlag)
                return setError(error, QStringLiteral("archive entry %1 is encrypted").arg(name));
            if (!QDir().mkpath(QFileInfo(target).absolutePath()))
                return setError(error, QStringLiteral("cannot create folder for %1").arg(target));
            if (!extractEntry(zip, info, target, name, error))
                return false;
            if (!names->contains(relative))
                names->append(relative);
        }
        step = unzGoToNextFile(zip);
    }
    if (step != UNZ_END_OF_LIST_OF_FILE)
        return setError(error, QStringLiteral("the archive's directory is damaged"));
    if (names->isEmpty())
        return setError(error, QStringLiteral("the archive holds no files"));
    return true;
}

} // namespace

bool unpackZipToStaging(const QString &zipPath, const QString &stagingDir, QStringList *names,
                        QString *error) {
    names->clear();
    const QDir staging(stagingDir);
    if (staging.exists() &&
        !staging.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return setError(error, QStringLiteral("staging folder %1 is not empty").arg(stagingDir));
    ZipReader reader(zipPath);
    if (!reader.get())
        return setError(error, QStringLiteral("%1 is not a readable ZIP archive").arg(zipPath));
    if (!QDir().mkpath(stagingDir))
        return setError(error, QStringLiteral("cannot create folder %1").arg(stagingDir));
    if (!unpackAll(reader.get(), stagingDir, names, error)) {
        names->clear();
        discardStaging(stagingDir);
        return false;
    }
    return true;
}

bool moveStagedFiles(const QString &stagingDir, const QString &workDir, const QStringList &names,
                     QString *error) {
    const QDir staging(stagingDir);
    const QDir work(workDir);
    for (const QString &name : names) {
        const QString target = work.filePath(name);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return setError(error, QStringLiteral("cannot create folder for %1").arg(target));
        // Unlike QFile::rename, this replaces an existing target in one step.
        std::error_code failure;
        std::filesystem::rename(std::filesystem::u8path(staging.filePath(name).toStdString()),
                                std::filesystem::u8path(target.toStdString()), failure);
        if (failure)
            return setError(error, QStringLiteral("cannot move %1 into %2: %3")
                                       .arg(name, workDir, QString::fromStdString(failure.message())));
    }
    return true;
}

bool discardStaging(const QString &stagingDir) {
    QDir staging(stagingDir);
    return !staging.exists() || staging.removeRecursively();
}
