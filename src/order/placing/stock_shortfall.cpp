#include "stock_shortfall.h"

#include "field_separators.h"
#include "record_fields.h"
#include "text_file.h"

#include <QHash>

QString stockShortfall(const QStringList &goodsLines, const QVector<OrderLine> &ar_rez) {
    // The order holds a few hundred lines, the goods file a hundred thousand: the order's codes go
    // into a hash, keyed by the code's hash so a goods line is looked up without a copy of its code.
    QMultiHash<size_t, int> ordered;
    for (int j = 0; j < ar_rez.size(); ++j) {
        const OrderLine &line = ar_rez.at(j);
        if (line.ordered() && line.quantity != QStringLiteral("0"))
            ordered.insert(qHash(QStringView(line.code)), j);
    }
    QString shortfall;
    if (ordered.isEmpty())
        return shortfall;
    for (const QString &goods : goodsLines) {
        const QStringView code = fieldAt(goods, FieldSeparators::Record, 4);
        if (code.size() <= 3)
            continue;
        const size_t key = qHash(code);
        // Several order lines may carry one code; each is compared, in the order's order.
        QVector<int> lines;
        for (auto it = ordered.constFind(key); it != ordered.constEnd() && it.key() == key; ++it)
            if (ar_rez.at(it.value()).code == code)
                lines.prepend(it.value());
        if (lines.isEmpty())
            continue;
        const QString stockText = fieldAt(goods, FieldSeparators::Record, 2).toString();
        const Money stock = StrToMoney(stockText);
        for (const int j : lines) {
            const QString &quantity = ar_rez.at(j).quantity;
            if (stock < StrToMoney(quantity))
                shortfall += code + QLatin1Char('|') + quantity + QLatin1Char('|') + stockText +
                             QStringLiteral("\r\n");
        }
    }
    return shortfall;
}

StockComparison compareStockFile(const QString &goodsFile, const QVector<OrderLine> &ar_rez) {
    StockComparison result;
    QStringList lines;
    const TextRead read = readTextLines(goodsFile, &lines);
    if (!read.ok()) {
        result.error = read.missing() ? QStringLiteral("файл не найден") : read.error;
        return result;
    }
    result.read = true;
    result.shortfall = stockShortfall(lines, ar_rez);
    return result;
}
