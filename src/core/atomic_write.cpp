#include "atomic_write.h"

AtomicWriter::AtomicWriter(const QString &path) : file_(path) {}

bool AtomicWriter::open() {
    if (file_.open(QIODevice::WriteOnly))
        return true;
    error_ = file_.errorString();
    return false;
}

bool AtomicWriter::write(const char *data, qint64 size) {
    if (file_.write(data, size) == size)
        return true;
    error_ = file_.errorString();
    return false;
}

bool AtomicWriter::commit() {
    if (file_.commit())
        return true;
    error_ = file_.errorString();
    return false;
}

void AtomicWriter::cancel() {
    if (!file_.isOpen())
        return;
    file_.cancelWriting();
    // Committing a cancelled file removes the temporary at once instead of at destruction.
    file_.commit();
}

QString AtomicWriter::errorString() const {
    return error_.isEmpty() ? file_.errorString() : error_;
}

bool writeFileAtomic(const QString &path, const QByteArray &data, QString *error) {
    AtomicWriter writer(path);
    const bool ok = writer.open() && writer.write(data) && writer.commit();
    if (!ok) {
        writer.cancel();
        if (error)
            *error = writer.errorString();
    }
    return ok;
}
