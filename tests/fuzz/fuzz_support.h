#pragma once
// What the fuzz targets share: the check that stops the run when a property of a parser does not
// hold, and a scratch folder for the files a target writes.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

// A property that failed: libFuzzer keeps the input that led here as a crash.
[[noreturn]] inline void propertyFailed(const char *property, const QString &detail = QString()) {
    std::fprintf(stderr, "\nProperty failed: %s\n%s\n", property, qUtf8Printable(detail));
    std::abort();
}

inline void check(bool holds, const char *property, const QString &detail = QString()) {
    if (!holds)
        propertyFailed(property, detail);
}

inline QByteArray inputBytes(const uint8_t *data, size_t size) {
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A folder of this process for the files a target writes, removed at exit. It lies in memory
// where the system offers it: the atomic writer syncs every file, which on a disk would take most
// of the run.
inline QString scratchFolder() {
    static const std::unique_ptr<QTemporaryDir> folder = [] {
        auto inMemory = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/kavrio-fuzz-XXXXXX"));
        return inMemory->isValid() ? std::move(inMemory) : std::make_unique<QTemporaryDir>();
    }();
    if (!folder->isValid())
        propertyFailed("a scratch folder can be made", folder->errorString());
    return folder->path();
}

// Puts the bytes into a file as they are (the code under test reads it through its own reader).
inline void putFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        propertyFailed("the input can be put into a file", path);
}
