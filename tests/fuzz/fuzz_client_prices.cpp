// Client prices: the first line of the input is a client of spr_kl.txt (its price entries and
// price settings), the rest a goods file. Every group is priced for that client, and a priced line
// keeps the goods' name, unit, stock and code around whatever price the entries gave.
#include "record_fields.h"
#include "reference_rig.h"

namespace {

void checkPricedLines(const AppState &s) {
    for (qsizetype i = 0; i < qMin(s.ar_tovart.size(), s.ar_sprTov.size()); ++i) {
        const QString &priced = s.ar_tovart.at(i);
        const QString &line = s.ar_sprTov.at(i);
        if (priced.isEmpty() || line.startsWith(QLatin1Char('@')))
            continue;
        bool kept = priced.count(QLatin1Char(';')) == 5 && priced.endsWith(QLatin1Char(';'));
        for (const int field : {0, 1, 2, 4})
            kept = kept && fieldAt(priced, QLatin1Char(';'), field) == fieldAt(line, QLatin1Char(';'), field);
        check(kept, "a priced line is name;unit;stock;price;code;", line + QLatin1Char('\n') + priced);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray input = inputBytes(data, size);
    const qsizetype lineEnd = input.indexOf('\n');
    const QByteArray client = lineEnd < 0 ? input : input.left(lineEnd + 1);
    const QByteArray goods = lineEnd < 0 ? QByteArray() : input.mid(lineEnd + 1);
    ReferenceRig rig;
    rig.load(client, goods);
    rig.showGroups();
    rig.checkRows(client, goods);
    checkPricedLines(rig.state);
    return 0;
}
