// The barcode index over any goods file: it never crashes, and for every code the file's text holds
// it answers what a search of the lines joined by CR LF finds first.
#include "barcode_index.h"
#include "fuzz_support.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
// A search of the text over all keys, in key order; the line and column of its first hit.
BarcodeIndex::Hit searchText(const QString &text, const QString &code) {
    qsizetype at = text.indexOf(QStringLiteral("BarCode:") + code + QLatin1Char(';'));
    for (int n = 1; at < 0 && n <= BarcodeIndex::MaxKeyNumber; ++n)
        at = text.indexOf(QStringLiteral("BarCode%1:").arg(n) + code + QLatin1Char(';'));
    if (at < 0)
        return {};
    const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), at) + 1;
    return {int(QStringView(text).left(lineStart).count(QLatin1Char('\n'))), int(at - lineStart), -1};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > 8192)
        return 0;
    const QString file = QString::fromUtf8(inputBytes(data, size));
    const QStringList lines = file.split(QLatin1Char('\n'));
    BarcodeIndex index;
    index.build(lines);
    const QString text = lines.join(QStringLiteral("\r\n"));

    static const QRegularExpression digits(QStringLiteral("\\d{4,13}"));
    int checked = 0;
    for (auto m = digits.globalMatch(file); m.hasNext() && checked < 32; ++checked) {
        const QString code = m.next().captured();
        const BarcodeIndex::Hit found = index.find(code);
        const BarcodeIndex::Hit expected = searchText(text, code);
        check(found.line == expected.line && found.column == expected.column,
              "the index finds what the text search finds", code);
        if (found.line >= 0)
            check(lines.at(found.line)
                      .mid(found.column)
                      .startsWith(BarcodeIndex::keyText(found.key) + code + ';'),
                  "the hit names its key");
    }
    return 0;
}
