#include "clients_file.h"

#include "record_fields.h"

namespace {

constexpr char FieldSeparator = '|';

// Field index of a line cut at "|", as bytes: "|" is one byte in both encodings a file may have.
QByteArrayView rawField(QByteArrayView line, int index) {
    qsizetype start = 0;
    for (int i = 0; i < index; ++i) {
        const qsizetype next = line.indexOf(FieldSeparator, start);
        if (next < 0)
            return {};
        start = next + 1;
    }
    const qsizetype end = line.indexOf(FieldSeparator, start);
    return line.sliced(start, (end < 0 ? line.size() : end) - start);
}

} // namespace

ClientsTables readClientsFile(const QString &fileName) {
    ClientsTables t;
    LineTable lines;
    t.read = readTextLines(fileName, &lines);
    if (!t.read.ok() || lines.isEmpty())
        return t;

    const int count = int(lines.size());
    t.names.reserve(count);
    t.rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QByteArrayView line = lines.rawLine(i);
        t.names << lines.decoded(rawField(line, 0));
        // Clients are found by a positive number (the second field of the details); for a
        // repeated number the later line wins.
        const qint32 number = toInt32Or0(rawField(line, 2));
        if (number > 0)
            t.rows.insert(number, i);
    }
    t.clients = ClientTable(std::move(lines));
    return t;
}
