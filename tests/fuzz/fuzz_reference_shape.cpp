// The check a goods or clients file from the office passes before it replaces the agent's copy,
// on whatever the office may send: read as the exchange reads it, the verdict rests on the first
// line that holds more than blanks, and blank lines before it change nothing.
#include "fuzz_support.h"
#include "kvutil.h"
#include "reference_shape.h"
#include "text_file.h"

#include <QFile>

namespace {

QStringList readBack(const QByteArray &bytes) {
    const QString path = scratchFolder() + QStringLiteral("/spr_tov.txt");
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
              file.flush(),
          "the scratch file is written");
    file.close();
    QStringList lines;
    check(readTextLines(path, &lines).ok(), "the scratch file is read");
    return lines;
}

void checkShapes(const QStringList &lines) {
    const ReferenceShape goods = goodsShape(lines);
    const ReferenceShape clients = clientsShape(lines);
    check((goods == ReferenceShape::Empty) == (clients == ReferenceShape::Empty),
          "both files call the same text empty");
    QStringList first;
    for (const QString &line : lines) {
        if (!kvTrim(line).isEmpty()) {
            first << line;
            break;
        }
    }
    check(goodsShape(first) == goods && clientsShape(first) == clients, "the first line decides",
          first.value(0));
    check(goodsShape(QStringList{QString(), QStringLiteral(" \t")} + lines) == goods &&
              clientsShape(QStringList{QString(), QStringLiteral(" \t")} + lines) == clients,
          "blank lines before it change nothing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    checkShapes(readBack(inputBytes(data, size)));
    return 0;
}
