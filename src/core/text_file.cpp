#include "text_file.h"

#include "atomic_write.h"
#include "codepage.h"
#include "kvutil.h"

#include <QFile>

namespace {

bool readBytes(const QString &path, QByteArray *bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

} // namespace

bool readTextFile(const QString &path, QString *text) {
    QByteArray bytes;
    if (!readBytes(path, &bytes))
        return false;
    *text = fromCp1251(bytes);
    return true;
}

bool readTextLines(const QString &path, QStringList *lines) {
    QByteArray bytes;
    if (!readBytes(path, &bytes))
        return false;
    // Lines are decoded straight from the bytes: a large reference never exists twice in memory,
    // once as one decoded text and again as its lines.
    const char *data = bytes.constData();
    qsizetype end = bytes.indexOf('\0');
    if (end < 0)
        end = bytes.size();
    QStringList out;
    qsizetype start = 0;
    while (start < end) {
        qsizetype stop = start;
        while (stop < end && data[stop] != '\r' && data[stop] != '\n')
            ++stop;
        out.append(fromCp1251(QByteArrayView(data + start, stop - start)));
        if (stop < end && data[stop] == '\r' && stop + 1 < end && data[stop + 1] == '\n')
            ++stop;
        start = stop + 1;
    }
    *lines = std::move(out);
    return true;
}

bool writeTextLines(const QString &path, const QStringList &lines, QString *error) {
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QString &line : lines) {
        appendCp1251(bytes, line);
        bytes.append("\r\n", 2);
    }
    return writeFileAtomic(path, bytes, error);
}

bool writeTextFile(const QString &path, const QString &text, QString *error) {
    return writeFileAtomic(path, toCp1251(text), error);
}

bool readUtf8Lines(const QString &path, QStringList *lines) {
    QByteArray bytes;
    if (!readBytes(path, &bytes))
        return false;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    *lines = kvSplitLines(QString::fromUtf8(bytes));
    return true;
}
