#include "clients_file.h"

#include "packed_strings.h"
#include "record_fields.h"

namespace {
constexpr char FieldSeparator = '|';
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
    // The names are packed side by side, not allocated one by one: 20,000 small strings each cost
    // an allocation of their own.
    PackedStrings names;
    for (int i = 0; i < count; ++i) {
        const QByteArrayView line = lines.rawLine(i);
        t.names << names.add(fieldAt(line, FieldSeparator, 0), lines.isUtf8());
        // Clients are found by a positive number (the second field of the details); for a
        // repeated number the later line wins.
        const qint32 number = toInt32Or0(fieldAt(line, FieldSeparator, 2));
        if (number > 0)
            t.rows.insert(number, i);
    }
    t.clients = ClientTable(std::move(lines));
    return t;
}
