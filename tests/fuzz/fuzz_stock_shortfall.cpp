// Stock shortfall: the first line of the input is the order, its lines "code;quantity" apart by
// tabs; the rest is the office's fresh goods file. Every reported line is "code|ordered|stock"
// of a counted order line whose quantity the goods line's stock does not cover, the texts as they
// stand in the order and the goods file.
#include "fuzz_support.h"
#include "record_fields.h"
#include "stock_shortfall.h"
#include "text_file.h"

namespace {

QVector<OrderLine> orderLines(const QString &text) {
    QVector<OrderLine> lines;
    for (const QString &entry : text.split(QLatin1Char('\t'))) {
        if (lines.size() >= 200)
            break;
        lines.append(OrderLine(fieldAt(entry, QLatin1Char(';'), 0).toString(), QStringLiteral("1"),
                               fieldAt(entry, QLatin1Char(';'), 1).toString()));
    }
    return lines;
}

bool reportedFrom(const QString &reported, const QVector<OrderLine> &order) {
    for (const OrderLine &line : order) {
        if (!line.ordered() || line.quantity == QStringLiteral("0") || line.code.size() <= 3)
            continue;
        const QString prefix = line.code + QLatin1Char('|') + line.quantity + QLatin1Char('|');
        if (reported.startsWith(prefix) &&
            StrToMoney(reported.mid(prefix.size())) < StrToMoney(line.quantity))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray input = inputBytes(data, size);
    const qsizetype lineEnd = input.indexOf('\n');
    const QVector<OrderLine> order =
        orderLines(QString::fromUtf8(input.left(lineEnd < 0 ? input.size() : lineEnd)));
    const QString goodsFile = scratchFolder() + QStringLiteral("/spr_tov.txt");
    putFile(goodsFile, lineEnd < 0 ? QByteArray() : input.mid(lineEnd + 1));
    const StockComparison comparison = compareStockFile(goodsFile, order);
    check(comparison.read || comparison.shortfall.isEmpty(), "a file not read reports no shortfall");
    const QString &shortfall = comparison.shortfall;
    check(shortfall.isEmpty() || shortfall.endsWith(QStringLiteral("\r\n")), "every shortfall line ends",
          shortfall);
    const QStringList reported = shortfall.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i + 1 < reported.size(); ++i) {
        const QString &line = reported.at(i);
        check(reportedFrom(line, order), "a shortfall line is a counted order line the stock does not cover",
              line);
    }
    return 0;
}
