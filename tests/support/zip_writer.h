#pragma once
// ZIP archives for the tests, written with minizip, and the lies a hostile archive may tell.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QtEndian>
#include <minizip/zip.h>

using Entries = QList<QPair<QByteArray, QByteArray>>;

// Entries are stored uncompressed so a test can find and damage their bytes, unless deflate asks
// for them compressed (a small archive that inflates to much).
inline bool writeZip(const QString &path, const Entries &entries, bool deflate = false) {
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const auto &[name, data] : entries) {
        ok = ok &&
             zipOpenNewFileInZip64(zip, name.constData(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                                   deflate ? Z_DEFLATED : 0, deflate ? Z_BEST_COMPRESSION : 0, 0) == ZIP_OK &&
             zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) == ZIP_OK &&
             zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// Makes the headers of the entry called name (in the central directory and its local header)
// declare size as its unpacked length, whatever its data holds. False when name is not found.
inline bool declareSize(QByteArray *zip, const QByteArray &name, quint32 size) {
    const auto u16 = [zip](qsizetype at) { return qFromLittleEndian<quint16>(zip->constData() + at); };
    const auto u32 = [zip](qsizetype at) { return qFromLittleEndian<quint32>(zip->constData() + at); };
    const qsizetype end = zip->lastIndexOf("PK\x05\x06");
    if (end < 0)
        return false;
    for (qsizetype at = u32(end + 16); at + 46 <= end && zip->mid(at, 4) == "PK\x01\x02";) {
        const quint16 nameLength = u16(at + 28);
        if (zip->mid(at + 46, nameLength) == name) {
            qToLittleEndian<quint32>(size, zip->data() + at + 24);
            qToLittleEndian<quint32>(size, zip->data() + u32(at + 42) + 22);
            return true;
        }
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
    }
    return false;
}
