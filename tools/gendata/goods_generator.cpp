/*
 * Generates the goods reference as text lines and fills the catalogue with group names, price
 * groups, the brands actually used and each item's code and price. Group names come from the
 * word-list categories, and goods are shared among groups by random weights. Each group then emits
 * an "@" line followed by its items, each a ";"-joined line of five fixed fields and then optional
 * keyed fields. Every random choice draws from the one Rng in a fixed order, so adding, removing
 * or reordering a draw changes every later value for the same seed.
 */
#include "goods_generator.h"

#include "number_text.h"
#include "word_lists.h"

#include <QSet>
#include <algorithm>

namespace {

// Group g uses prefix (g % categoryCount) % 5, and each prefix keeps its own number counter in
// generateGoods.
const QStringList &codePrefixes() {
    static const QStringList prefixes = {QStringLiteral("ABC"), QStringLiteral("KVR"), QStringLiteral("TRD"),
                                         QStringLiteral("PRM"), QStringLiteral("NSK")};
    return prefixes;
}

const QStringList &priceGroupValues() {
    static const QStringList values = {QStringLiteral("Базовая"), QStringLiteral("Эконом"),
                                       QStringLiteral("Премиум"), QStringLiteral("Акционная"),
                                       QStringLiteral("Сезонная")};
    return values;
}

// Width of a barcode body: the two-digit country prefix plus ten digits makes the twelve digits
// that ean13 expects.
constexpr qint64 TenDigits = 10000000000LL;

// Category names first; beyond them the same categories split by a qualifier, then numbered,
// so every name is distinct.
QStringList makeGroupNames(int count) {
    const auto &categories = goodsCategories();
    const QStringList &qualifiers = groupQualifiers();
    const int categoryCount = static_cast<int>(categories.size());
    QStringList names;
    for (int g = 0; g < count; ++g) {
        const QString &base = categories[g % categoryCount].groupName;
        // Round 0 takes the bare category names. For example, with 10 categories and 3 qualifiers,
        // g = 37 is round 3 and gets qualifier 2 with no number, while g = 45 is round 4 and gets
        // qualifier 0 with " 2". qualifiers must be non-empty once count exceeds the category
        // count.
        const int round = g / categoryCount;
        if (round == 0) {
            names << base;
        } else {
            const int q = (round - 1) % qualifiers.size();
            const int series = (round - 1) / qualifiers.size();
            QString name = base + QStringLiteral(" - ") + qualifiers.at(q);
            if (series > 0)
                name += QLatin1Char(' ') + QString::number(series + 1);
            names << name;
        }
    }
    return names;
}

QStringList makeBrands(Rng &rng, int count) {
    QStringList brands;
    QSet<QString> seen;
    // Redraws until count distinct start+end combinations exist, so the word lists must offer at
    // least that many or the loop does not end.
    while (brands.size() < count) {
        const QString start = rng.pick(brandStarts());
        const QString brand = start + rng.pick(brandEnds());
        if (!seen.contains(brand)) {
            seen.insert(brand);
            brands << brand;
        }
    }
    return brands;
}

// Every group gets at least one goods item; the rest is shared out by random weights.
std::vector<int> goodsPerGroup(Rng &rng, int groups, int goods) {
    std::vector<int> counts(groups, 1);
    std::vector<qint64> weights(groups);
    qint64 total = 0;
    for (auto &w : weights) {
        w = rng.between(20, 200);
        total += w;
    }
    // Never negative, because main rejects goods below groups.
    const qint64 rest = goods - groups;
    qint64 given = 0;
    for (int g = 0; g < groups; ++g) {
        // Each share is floored, so given ends at most groups - 1 short of rest.
        const qint64 share = rest * weights[g] / total;
        counts[g] += static_cast<int>(share);
        given += share;
    }
    // The remainder goes one each from group 0 upward. For example, rest 10 with three equal
    // weights gives shares of 3, so the counts are 4, 4, 4, and group 0 then gets the last one,
    // giving 5, 4, 4.
    for (qint64 i = 0; given < rest; ++i, ++given)
        ++counts[i % groups];
    return counts;
}

QString ean13(const QString &twelveDigits) {
    // Digits at even positions weigh 1 and odd positions weigh 3. The outer % 10 turns a sum
    // already divisible by 10 into check digit 0 rather than 10: a sum of 57 gives 3, and a sum of
    // 60 gives 0.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += twelveDigits.at(i).digitValue() * (i % 2 ? 3 : 1);
    return twelveDigits + QString::number((10 - sum % 10) % 10);
}

// step coprime to 10, so distinct goods get distinct barcodes within one country prefix.
QString barcodeFor(const QString &country, qint64 index, qint64 step, qint64 offset) {
    // Reducing index first keeps the product within qint64. Multiplying by a step coprime to 10
    // permutes residues mod 10^10, and the per-run offset only shifts them. For example, index 1,
    // step 7919 and offset 0 give the body "0000007919".
    const qint64 body = (index % TenDigits * step + offset) % TenDigits;
    return ean13(country + QStringLiteral("%1").arg(body, 10, 10, QLatin1Char('0')));
}

qint64 roundTo(qint64 kopecks, qint64 unit) {
    // Rounds half up to a multiple of unit, never below one unit: with unit 10, 8994 gives 8990,
    // 8995 gives 9000, and 3 gives 10.
    return std::max<qint64>(unit, (kopecks + unit / 2) / unit * unit);
}

qint64 basePrice(Rng &rng, const GoodsCategory &category) {
    // Category bounds are roubles, scaled to kopecks, and minPrice must not exceed maxPrice. About
    // 60% of prices are rounded to 10 kopecks, 25% to whole roubles, and the rest stay raw.
    const qint64 raw = rng.between(category.minPrice * 100LL, category.maxPrice * 100LL);
    const int kind = static_cast<int>(rng.below(100));
    if (kind < 60)
        return roundTo(raw, 10);
    if (kind < 85)
        return roundTo(raw, 100);
    return std::max<qint64>(raw, 1);
}

qint64 percentOf(qint64 kopecks, qint64 percent) {
    // Truncates before rounding: 8990 at 93% gives 836070 / 100 = 8360, which stays 8360.
    return roundTo(kopecks * percent / 100, 10);
}

std::vector<qint64> hugeCodeNumbers(int count) {
    // These ten-digit numbers overflow the seven-digit padding of normal codes, so such codes come
    // out longer. resize also trims the list when count is below four.
    std::vector<qint64> numbers = {2147483647LL, 2000000000LL, 2147483646LL, 1999999999LL};
    for (qint64 k = 4; static_cast<int>(numbers.size()) < count; ++k)
        numbers.push_back(2147483647LL - k * 9973);
    numbers.resize(count);
    return numbers;
}

struct Stock {
    QString text;
    QString reserve; // empty when nothing is reserved
};

// Zero stock returns early, so it never has a reserve.
Stock makeStock(Rng &rng, bool byWeight) {
    Stock stock;
    if (byWeight) {
        if (rng.percent(15)) {
            stock.text = QStringLiteral("0");
            return stock;
        }
        // Grams: 70% of items hold 0.5–40 kg, the rest 40–250 kg. A reserve is at most half the
        // stock but at least 100 g.
        const qint64 grams = rng.percent(70) ? rng.between(500, 40000) : rng.between(40000, 250000);
        stock.text = weightText(grams);
        if (rng.percent(10))
            stock.reserve = weightText(rng.between(100, std::max<qint64>(100, grams / 2)));
        return stock;
    }
    if (rng.percent(12)) {
        stock.text = QStringLiteral("0");
        return stock;
    }
    // Pieces: a reserve is at most a third of the stock but at least 1.
    const qint64 pieces = rng.percent(70) ? rng.between(1, 99) : rng.between(100, 600);
    stock.text = QString::number(pieces);
    if (rng.percent(10))
        stock.reserve = QString::number(rng.between(1, std::max<qint64>(1, pieces / 3)));
    return stock;
}

} // namespace

QStringList generateGoods(const GoodsOptions &options, Rng &rng, Catalogue *catalogue) {
    const auto &categories = goodsCategories();
    const int categoryCount = static_cast<int>(categories.size());
    const QStringList &prefixes = codePrefixes();

    // Set before the loop, because each group line reads its name back from the catalogue.
    catalogue->groups = makeGroupNames(options.groups);
    catalogue->priceGroups = priceGroupValues();
    // Each category draws 3–8 brands with replacement, so a repeated brand is picked more often
    // for that category.
    const QStringList brands = makeBrands(rng, 120);
    std::vector<QStringList> categoryBrands(categoryCount);
    for (auto &list : categoryBrands) {
        const int n = static_cast<int>(rng.between(3, 8));
        for (int i = 0; i < n; ++i)
            list << rng.pick(brands);
    }
    // Only brands that land on a goods line reach catalogue->brands, in first-use order.
    QSet<QString> usedBrands;

    // The counts sum to options.goods, so index runs exactly over hasHugeCode.
    const std::vector<int> counts = goodsPerGroup(rng, options.groups, options.goods);

    std::vector<qint64> huge;
    std::vector<bool> hasHugeCode(options.goods, false);
    if (options.hugeNumbers) {
        // At most 3 + goods / 10000 huge codes, capped at goods, so 100000 goods give 13.
        // Collisions are redrawn until that many distinct positions are marked.
        huge = hugeCodeNumbers(std::min(options.goods, 3 + options.goods / 10000));
        for (size_t placed = 0; placed < huge.size();) {
            const auto i = static_cast<size_t>(rng.below(options.goods));
            if (!hasHugeCode[i]) {
                hasHugeCode[i] = true;
                ++placed;
            }
        }
    }
    // Huge numbers are handed out in the order their positions occur.
    size_t nextHuge = 0;

    std::vector<qint64> nextNumber(prefixes.size(), 1);
    // Drawn once per run, one offset for each barcode series.
    const qint64 barcodeOffset = static_cast<qint64>(rng.below(TenDigits));
    const qint64 secondOffset = static_cast<qint64>(rng.below(TenDigits));

    QStringList lines;
    lines.reserve(options.groups + options.goods);
    catalogue->goods.reserve(options.goods);
    qint64 index = 0;
    for (int g = 0; g < options.groups; ++g) {
        lines << QLatin1Char('@') + catalogue->groups.at(g);
        const GoodsCategory &category = categories[g % categoryCount];
        // With more than five categories, several categories share a prefix and continue its
        // counter, so normal codes under one prefix keep rising.
        const int prefixIndex = (g % categoryCount) % prefixes.size();
        const bool byWeight = category.unit == QStringLiteral("кг");
        for (int n = 0; n < counts[g]; ++n, ++index) {
            const QString brand = rng.pick(categoryBrands[g % categoryCount]);
            if (!usedBrands.contains(brand)) {
                usedBrands.insert(brand);
                catalogue->brands << brand;
            }
            QString name = rng.pick(category.products) + QStringLiteral(" «") + brand + QStringLiteral("»");
            if (rng.percent(80))
                name += QLatin1Char(' ') + rng.pick(category.variants);
            name += QLatin1Char(' ') + rng.pick(category.packs);

            qint64 number;
            if (hasHugeCode[index]) {
                number = huge[nextHuge++];
            } else {
                number = nextNumber[prefixIndex];
                // 80% of steps are 1, the rest jump 2–5, leaving gaps in the code sequence.
                nextNumber[prefixIndex] += rng.percent(80) ? 1 : rng.between(2, 5);
            }
            const QString code =
                prefixes.at(prefixIndex) + QStringLiteral("%1").arg(number, 7, 10, QLatin1Char('0'));

            const Stock stock = makeStock(rng, byWeight);
            const qint64 price = basePrice(rng, category);
            // 10% of lines show a whole-rouble price in the fixed field, while the catalogue and
            // "Реализация" keep the unrounded price.
            const qint64 ownPrice = rng.percent(90) ? price : roundTo(price, 100);
            catalogue->goods.push_back({code, price});

            // Fixed order: name, unit, stock, price and code; then "key:value" fields follow.
            QStringList fields = {name, category.unit, stock.text, priceText(ownPrice), code};
            fields << QStringLiteral("Цены\\Реализация:") + priceText(price);
            if (rng.percent(90))
                fields << QStringLiteral("Цены\\Опт:") + priceText(percentOf(price, rng.between(88, 95)));
            if (rng.percent(60))
                fields << QStringLiteral("Цены\\Крупный опт:") +
                              priceText(percentOf(price, rng.between(80, 87)));
            if (rng.percent(70))
                fields << QStringLiteral("Цены\\Розница:") +
                              priceText(percentOf(price, rng.between(115, 130)));
            fields << QStringLiteral("Группы\\Бренд:") + brand;
            if (rng.percent(60))
                fields << QStringLiteral("Группы\\Ценовая группа:") + rng.pick(priceGroupValues());
            if (rng.percent(35))
                fields << QStringLiteral("Страна:") + rng.pick(countries());
            if (rng.percent(25))
                fields << QStringLiteral("Кратность:") + QString::number(6 * rng.between(1, 4));
            if (rng.percent(8))
                fields << QStringLiteral("Акция:да");

            // A barcode is found only with ";" after it, so one that ends the line gets a trailing ";".
            bool barcodeLast = false;
            // Kinds 0–79 get the "46" barcode, and 8% of those also get a numbered "20" barcode.
            // Kinds 80–84 get only the numbered one, and kinds 85–99 get none.
            const int barcodeKind = static_cast<int>(rng.below(100));
            if (barcodeKind < 80) {
                fields << QStringLiteral("BarCode:") +
                              barcodeFor(QStringLiteral("46"), index, 7919, barcodeOffset);
                barcodeLast = true;
            }
            if ((barcodeKind < 80 && rng.percent(8)) || (barcodeKind >= 80 && barcodeKind < 85)) {
                static const int numbered[] = {1, 2, 3, 12};
                fields << QStringLiteral("BarCode%1:").arg(numbered[rng.below(4)]) +
                              barcodeFor(QStringLiteral("20"), index, 104729, secondOffset);
                barcodeLast = true;
            }
            // The reserve is written after the barcodes, so a line with a reserve never ends with
            // a barcode.
            if (!stock.reserve.isEmpty()) {
                fields << QStringLiteral("Остаток\\Резерв:") + stock.reserve;
                barcodeLast = false;
            }
            QString line = fields.join(QLatin1Char(';'));
            if (barcodeLast)
                line += QLatin1Char(';');
            lines << line;
        }
    }
    return lines;
}
