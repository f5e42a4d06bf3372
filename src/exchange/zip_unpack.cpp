#include "zip_unpack.h"

#include "atomic_write.h"
#include "exchange_log.h"
#include "office_file_size.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QStringDecoder>
#include <algorithm>
#include <filesystem>
#include <libdeflate.h>
#include <memory>
#include <minizip/unzip.h>
#include <system_error>

namespace {

constexpr int chunkSize = 64 * 1024;
constexpr int deflatedMethod = 8;
// A deflated entry up to this long is inflated whole, in memory, by libdeflate, several times
// faster than zlib's stream; a longer one streams through zlib as before, so memory stays bounded.
constexpr quint64 wholeInflateBytes = quint64(32) << 20;
constexpr unsigned long utf8NameFlag = 0x800;
constexpr unsigned long encryptedFlag = 0x1;
const QString damagedDirectory = QStringLiteral("оглавление архива повреждено");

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

// The header and name of the entry the archive stands on.
bool currentEntry(unzFile zip, unz_file_info64 *info, QString *name) {
    if (unzGetCurrentFileInfo64(zip, info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    QByteArray raw(int(info->size_filename), '\0');
    if (unzGetCurrentFileInfo64(zip, info, raw.data(), uLong(raw.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    *name = entryName(raw, info->flag);
    return true;
}

// A NUL ends a path for the system, so an entry "zakaz.txt\0x" would be written as zakaz.txt, past
// the names kept for the agent; no control character is part of a file name on Windows.
bool hasControlCharacter(const QString &name) {
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 32; });
}

// The entry's name as a message can show it.
QString printableName(QString name) {
    for (QChar &c : name)
        if (c.unicode() < 32)
            c = QLatin1Char('?');
    return name;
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

// Bytes counted against the limits, per entry and over the whole archive; the counts never pass
// a limit, so adding to them cannot overflow.
class SizeBudget {
public:
    explicit SizeBudget(const ZipLimits &limits) : limits_(limits) {}
    void nextEntry() { entry_ = 0; }
    // Counts bytes of the current entry, named name; false once they would pass a limit.
    bool take(quint64 bytes, const QString &name, QString *error) {
        if (bytes > limits_.entryBytes - entry_)
            return setError(error, QStringLiteral("файл %1 в архиве больше допустимого (%2)")
                                       .arg(name, sizeText(limits_.entryBytes)));
        if (bytes > limits_.totalBytes - total_)
            return setError(error, QStringLiteral("файлы в архиве вместе больше допустимого (%1)")
                                       .arg(sizeText(limits_.totalBytes)));
        entry_ += bytes;
        total_ += bytes;
        return true;
    }
    quint64 total() const { return total_; }

private:
    const ZipLimits limits_;
    quint64 entry_ = 0;
    quint64 total_ = 0;
};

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

// What the headers declare, against the limits and the free space of the volume holding folder.
bool checkDeclaredSizes(unzFile zip, const ZipLimits &limits, const QString &folder, QString *error) {
    SizeBudget declared(limits);
    int step = unzGoToFirstFile(zip);
    for (; step == UNZ_OK; step = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        QString name;
        if (!currentEntry(zip, &info, &name))
            return setError(error, damagedDirectory);
        declared.nextEntry();
        if (!declared.take(info.uncompressed_size, name, error))
            return false;
    }
    if (step != UNZ_END_OF_LIST_OF_FILE)
        return setError(error, damagedDirectory);
    // A volume that cannot tell its free space is left to fail the writes themselves.
    const QStorageInfo volume(folder);
    const qint64 available = volume.isValid() && volume.isReady() ? volume.bytesAvailable() : -1;
    if (available >= 0 && declared.total() > quint64(available))
        return setError(error, QStringLiteral("не хватает места на диске: нужно %1, свободно %2")
                                   .arg(sizeText(declared.total()), sizeText(quint64(available))));
    return true;
}

// The current deflated entry inflated in one call into exactly the length its header declares
// (already checked against the limits and the free space), its checksum compared: its raw bytes
// are read whole, and a header that lies about either length makes it damaged, not longer.
bool inflateWhole(unzFile zip, const unz_file_info64 &info, const QString &name, QByteArray *out,
                  QString *error) {
    const QString damaged = QStringLiteral("файл %1 в архиве поврежден").arg(name);
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK)
        return setError(error, QStringLiteral("не удалось прочитать файл %1 из архива").arg(name));
    // Deflate never packs to much more than the data; a larger claim is no real entry.
    if (info.compressed_size > info.uncompressed_size + info.uncompressed_size / 8 + 1024) {
        unzCloseCurrentFile(zip);
        return setError(error, damaged);
    }
    QByteArray packed(qsizetype(info.compressed_size), Qt::Uninitialized);
    qsizetype have = 0;
    int got = 0;
    while (have < packed.size() &&
           (got = unzReadCurrentFile(zip, packed.data() + have,
                                     unsigned(std::min<qsizetype>(chunkSize, packed.size() - have)))) > 0)
        have += got;
    unzCloseCurrentFile(zip);
    if (got < 0 || have != packed.size())
        return setError(error, damaged);
    const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
        libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
    if (!inflater)
        return setError(error, QStringLiteral("не хватает памяти для файла %1 из архива").arg(name));
    out->resize(qsizetype(info.uncompressed_size));
    size_t produced = 0;
    const libdeflate_result result =
        libdeflate_deflate_decompress(inflater.get(), packed.constData(), size_t(packed.size()), out->data(),
                                      size_t(out->size()), &produced);
    if (result != LIBDEFLATE_SUCCESS || produced != info.uncompressed_size ||
        libdeflate_crc32(0, out->constData(), size_t(out->size())) != info.crc)
        return setError(error, damaged);
    return true;
}

// Unpacks the current entry to target, checking its length and checksum and counting what it
// inflates to against the budget, whatever its header declares.
bool extractEntry(unzFile zip, const unz_file_info64 &info, const QString &target, const QString &name,
                  SizeBudget *inflated, QString *error) {
    if (info.compression_method == deflatedMethod && info.uncompressed_size <= wholeInflateBytes) {
        QByteArray whole;
        if (!inflateWhole(zip, info, name, &whole, error))
            return false;
        inflated->nextEntry();
        if (!inflated->take(quint64(whole.size()), name, error))
            return false;
        AtomicWriter writer(target, WriteMode::Replace, Durability::Staged);
        if (!writer.open() || !writer.write(whole.constData(), whole.size()) || !writer.commit()) {
            writer.cancel();
            return setError(error, writer.errorString());
        }
        return true;
    }
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return setError(error, QStringLiteral("не удалось прочитать файл %1 из архива").arg(name));
    // Moved on by moveStagedFiles, which syncs the folder it lands in.
    AtomicWriter writer(target, WriteMode::Replace, Durability::Staged);
    if (!writer.open()) {
        unzCloseCurrentFile(zip);
        return setError(error, writer.errorString());
    }
    inflated->nextEntry();
    QByteArray buffer(chunkSize, Qt::Uninitialized);
    quint64 total = 0;
    int got = 0;
    while ((got = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()))) > 0) {
        total += quint64(got);
        if (!inflated->take(quint64(got), name, error)) {
            unzCloseCurrentFile(zip);
            writer.cancel();
            return false;
        }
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
        return setError(error, QStringLiteral("файл %1 в архиве поврежден").arg(name));
    }
    if (!writer.commit())
        return setError(error, writer.errorString());
    return true;
}

bool unpackAll(unzFile zip, const QString &stagingDir, const ZipLimits &limits, QStringList *names,
               QString *error) {
    const QDir staging(stagingDir);
    SizeBudget inflated(limits);
    int step = unzGoToFirstFile(zip);
    for (; step == UNZ_OK; step = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        QString name;
        if (!currentEntry(zip, &info, &name))
            return setError(error, damagedDirectory);
        if (hasControlCharacter(name))
            return setError(error,
                            QStringLiteral("недопустимое имя файла в архиве: %1").arg(printableName(name)));
        const QString relative = safeRelativePath(name);
        if (relative.isEmpty())
            return setError(error, QStringLiteral("файл %1 в архиве указывает за пределы папки").arg(name));
        const QString target = staging.filePath(relative);
        if (name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'))) {
            if (!QDir().mkpath(target))
                return setError(error, QStringLiteral("не удалось создать папку %1").arg(target));
            continue;
        }
        if (info.flag & encryptedFlag)
            return setError(error, QStringLiteral("файл %1 в архиве зашифрован").arg(name));
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return setError(error, QStringLiteral("не удалось создать папку для %1").arg(target));
        if (!extractEntry(zip, info, target, name, &inflated, error))
            return false;
        if (!names->contains(relative))
            names->append(relative);
    }
    if (step != UNZ_END_OF_LIST_OF_FILE)
        return setError(error, damagedDirectory);
    if (names->isEmpty())
        return setError(error, QStringLiteral("в архиве нет файлов"));
    return true;
}

} // namespace

bool unpackZipToStaging(const QString &zipPath, const QString &stagingDir, QStringList *names, QString *error,
                        const ZipLimits &limits) {
    names->clear();
    const QDir staging(stagingDir);
    if (staging.exists() &&
        !staging.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return setError(error, QStringLiteral("папка %1 не пуста").arg(stagingDir));
    ZipReader reader(zipPath);
    if (!reader.get())
        return setError(error, QStringLiteral("%1 не является архивом ZIP").arg(zipPath));
    if (!checkDeclaredSizes(reader.get(), limits, QFileInfo(stagingDir).absolutePath(), error))
        return false;
    if (!QDir().mkpath(stagingDir))
        return setError(error, QStringLiteral("не удалось создать папку %1").arg(stagingDir));
    if (!unpackAll(reader.get(), stagingDir, limits, names, error)) {
        names->clear();
        // The next unpacking clears what is left, or says why it cannot.
        if (!discardStaging(stagingDir))
            qCWarning(lcExchange).noquote() << "the staging folder was not removed:" << stagingDir;
        return false;
    }
    return true;
}

bool moveStagedFiles(const QString &stagingDir, const QString &workDir, const QStringList &names,
                     QString *error) {
    const QDir staging(stagingDir);
    const QDir work(workDir);
    // The staged files' bytes are on the disk already; their new names reach it with their folders,
    // synced once each after the moves, even when a later move fails.
    QStringList folders;
    const auto syncMoved = qScopeGuard([&folders] {
        for (const QString &folder : std::as_const(folders))
            syncFolder(folder);
    });
    for (const QString &name : names) {
        const QString target = work.filePath(name);
        const QString folder = QFileInfo(target).absolutePath();
        if (!QDir().mkpath(folder))
            return setError(error, QStringLiteral("не удалось создать папку для %1").arg(target));
        // Unlike QFile::rename, this replaces an existing target in one step.
        std::error_code failure;
        std::filesystem::rename(std::filesystem::u8path(staging.filePath(name).toStdString()),
                                std::filesystem::u8path(target.toStdString()), failure);
        if (failure)
            return setError(error, QStringLiteral("не удалось переместить %1 в %2: %3")
                                       .arg(name, workDir, QString::fromStdString(failure.message())));
        if (!folders.contains(folder))
            folders << folder;
    }
    return true;
}

bool discardStaging(const QString &stagingDir) {
    QDir staging(stagingDir);
    return !staging.exists() || staging.removeRecursively();
}
