#pragma once
// The one way the system writes a file: into a temporary file in the same folder, flushed and
// renamed over the target, so a crash or a dropped connection never leaves a half-written file.
#include <QByteArray>
#include <QSaveFile>
#include <QString>

class AtomicWriter {
public:
    explicit AtomicWriter(const QString &path);
    bool open();
    bool write(const char *data, qint64 size);
    bool write(const QByteArray &data) { return write(data.constData(), data.size()); }
    // Renames the finished file over the target; false leaves the target as it was.
    bool commit();
    // Drops everything written; the target stays as it was.
    void cancel();
    QString errorString() const;

private:
    QSaveFile file_;
    QString error_;
};

bool writeFileAtomic(const QString &path, const QByteArray &data, QString *error = nullptr);
