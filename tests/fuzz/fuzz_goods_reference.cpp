// The goods reference spr_tov.txt as the office may send it, whole or damaged: loaded, every group
// shown and priced for a client, and goods found by code.
#include "codepage.h"
#include "record_fields.h"
#include "reference_rig.h"
#include "text_file.h"

namespace {

const QByteArray Clients = toCp1251(QStringLiteral("Иванов ИП|250|17|Опт||ABC0000001,\r\n"));

// A goods item found by its code has that code's prefix and number.
void checkCodeLookup(ReferenceRig &rig) {
    const LineTable &lines = rig.state.ar_sprTov;
    for (qsizetype i = 0; i < qMin<qsizetype>(lines.size(), 300); ++i) {
        const QString code = fieldAt(lines.at(i), QLatin1Char(';'), 4).toString();
        const QString found = rig.refs.goods.GetInfoTov(code);
        if (found.isEmpty())
            continue;
        const QStringView foundCode = fieldAt(found, QLatin1Char(';'), 4);
        check(foundCode.left(3) == QStringView(code).left(3) && codeNumber(foundCode) == codeNumber(code),
              "a goods item found by code has its prefix and number", code + QLatin1Char('|') + found);
    }
}

// Every group's goods lie between its own line and the end of the file.
void checkGroupRanges(ReferenceRig &rig) {
    AppState &s = rig.state;
    for (qsizetype g = 0; g < qMin<qsizetype>(s.ar_tovartIndex.size(), 300); ++g) {
        rig.refs.goods.Opred_iTopGriEndGr(s.ar_tovartIndex.at(g)[0]);
        check(s.iTopGr >= 1 && s.iEndGr >= s.iTopGr - 1 && s.iEndGr < s.ar_rez.size(),
              "a group's range lies within the goods", QStringLiteral("%1..%2").arg(s.iTopGr).arg(s.iEndGr));
    }
}

// The goods tables hold what the line reader reads: every line, and the code and price of every
// goods line in a group, cut from the bytes as from the text.
void checkAgainstTheLineReader(ReferenceRig &rig) {
    QStringList lines;
    if (!readTextLines(ReferenceRig::goodsPath(), &lines).ok() || lines.isEmpty())
        return;
    const AppState &s = rig.state;
    check(s.ar_sprTov.toStringList() == lines, "the goods table holds the lines the line reader reads");
    const qsizetype firstEmpty = lines.indexOf(QString());
    const qsizetype grouped = qMin<qsizetype>(firstEmpty < 0 ? lines.size() : firstEmpty, 300);
    for (qsizetype i = 0; i < grouped && i < s.ar_rez.size(); ++i) {
        if (lines.at(i).contains(QLatin1Char('@')))
            continue;
        const OrderLine &line = s.ar_rez.at(i);
        check(line.code == fieldAt(lines.at(i), QLatin1Char(';'), 4) &&
                  line.priceText() == fieldAt(lines.at(i), QLatin1Char(';'), 3),
              "an order line has the code and price of its goods line", lines.at(i));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray goods = inputBytes(data, size);
    ReferenceRig rig;
    rig.load(Clients, goods);
    rig.showGroups();
    rig.checkRows(Clients, goods);
    checkCodeLookup(rig);
    checkGroupRanges(rig);
    checkAgainstTheLineReader(rig);
    return 0;
}
