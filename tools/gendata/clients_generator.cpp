/*
 * Builds the generated client list: each returned line joins name, debt field, client number,
 * price entries, price settings and favourite codes with '|', plus an address on most lines. Every
 * random choice comes from the Rng passed in, and document dates count back from the fixed
 * ExportDay, so one Rng sequence always yields one output. Client numbers run up from 1 with
 * occasional gaps, and huge numbers can be placed at random rows. Names stay unique through one
 * shared set, and every open document's number is also appended to the caller's vector.
 */
#include "clients_generator.h"

#include "number_text.h"
#include "word_lists.h"

#include <QDate>
#include <QSet>
#include <algorithm>

namespace {

// Documents are dated back from a fixed day so the output never depends on today.
const QDate ExportDay(2024, 6, 20);

// The same four kinds serve the whole-list entry, the price-group entries and the per-item entries
// in priceEntries.
const QStringList &priceKinds() {
    static const QStringList kinds = {QStringLiteral("Опт"), QStringLiteral("Крупный опт"),
                                      QStringLiteral("Розница"), QStringLiteral("Реализация")};
    return kinds;
}

const QStringList &markups() {
    static const QStringList values = {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("3"),
                                       QStringLiteral("7"), QStringLiteral("-5"), QStringLiteral("2,5"),
                                       QStringLiteral("12")};
    return values;
}

std::vector<qint64> hugeClientNumbers(int count) {
    // Four fixed numbers sit at or near 2147483647, the largest signed 32-bit value. Later ones
    // step from k=4, so the fifth is 2000000000 + 4*7919 = 2000031676.
    std::vector<qint64> numbers = {2000000000LL, 2147483647LL, 1999999999LL, 2147483646LL};
    for (qint64 k = 4; static_cast<int>(numbers.size()) < count; ++k)
        numbers.push_back(2000000000LL + k * 7919);
    // Trims as well as fills: a count of 2 keeps only the first two fixed numbers.
    numbers.resize(count);
    return numbers;
}

QString baseName(Rng &rng) {
    // A roll of 0–29 gives the "ИП" form, 30–54 gives "ООО", 55–89 gives a shop kind, and 90–99
    // gives a legal form with a shop number from 1 to 40.
    const int kind = static_cast<int>(rng.below(100));
    if (kind < 30) {
        QString surname = rng.pick(surnames());
        // 30% of the surnames get "а" appended.
        if (rng.percent(30))
            surname += QStringLiteral("а");
        const QString first = rng.pick(initialLetters());
        const QString second = rng.pick(initialLetters());
        return QStringLiteral("ИП ") + surname + QLatin1Char(' ') + first + QLatin1Char('.') + second +
               QLatin1Char('.');
    }
    if (kind < 55)
        return QStringLiteral("ООО «") + rng.pick(shopNames()) + QStringLiteral("»");
    const QString kindWord = rng.pick(kind < 90 ? shopKinds() : legalForms());
    const QString shop = kindWord + QStringLiteral(" «") + rng.pick(shopNames()) + QStringLiteral("»");
    if (kind < 90)
        return shop;
    return shop + QStringLiteral(" магазин №") + QString::number(rng.between(1, 40));
}

// Names are made distinct the way an office tells its clients apart: by town, then street.
QString uniqueName(Rng &rng, QSet<QString> *seen) {
    // On a clash the town is added in parentheses. On a second clash the ')' is chopped and the
    // street goes inside the same parentheses, so "X (Town)" becomes "X (Town, ул. Street)".
    QString name = baseName(rng);
    if (seen->contains(name))
        name += QStringLiteral(" (") + rng.pick(cities()) + QLatin1Char(')');
    if (seen->contains(name)) {
        name.chop(1);
        name += QStringLiteral(", ул. ") + rng.pick(streets()) + QLatin1Char(')');
    }
    // Cutting at " №" first drops a shop number the name already had, so "… магазин №7" retries as
    // "… магазин №2", then "№3", and so on until the name is free.
    for (int n = 2; seen->contains(name); ++n)
        name = name.section(QStringLiteral(" №"), 0, 0) + QStringLiteral(" №") + QString::number(n);
    seen->insert(name);
    return name;
}

qint64 documentAmount(Rng &rng) {
    const qint64 kopecks = rng.between(50000, 8000000);
    // Half the amounts are rounded down to whole hundreds of kopecks, e.g. 123456 becomes 123400.
    return rng.percent(50) ? kopecks / 100 * 100 : kopecks;
}

// Debt total, then the open documents "number date amount", each followed by ";". A debt is
// negative, a credit positive.
QString debtField(Rng &rng, bool blocked, qint64 *nextDocument, std::vector<qint64> *documentNumbers) {
    // A blocked client is forced to roll 99, which skips the zero, credit-only and bare-debt
    // branches and always gets 2–5 documents that are 60–200 days old.
    const int kind = blocked ? 99 : static_cast<int>(rng.below(100));
    if (kind < 35)
        return QStringLiteral("0");
    // Rolls 35–41 give a positive credit with no documents, and rolls 42–46 give a debt total with
    // no document list.
    if (kind < 42)
        return amountText(rng.between(100, 5000) * 100);
    if (kind < 47)
        return amountText(-documentAmount(rng));

    const int count = static_cast<int>(rng.between(blocked ? 2 : 1, 5));
    std::vector<qint64> daysAgo(count);
    for (auto &d : daysAgo)
        d = blocked ? rng.between(60, 200) : rng.between(1, 120);
    // Sorting by days ago in descending order lists the documents oldest first.
    std::sort(daysAgo.begin(), daysAgo.end(), std::greater<qint64>());

    qint64 total = 0;
    QString entries;
    for (int i = 0; i < count; ++i) {
        // Credit entries appear only for unblocked clients with more than one document, at 10% per
        // entry.
        const bool credit = !blocked && count > 1 && rng.percent(10);
        const qint64 amount = credit ? rng.between(100, 3000) * 100 : -documentAmount(rng);
        total += amount;
        const qint64 number = *nextDocument;
        documentNumbers->push_back(number);
        *nextDocument += rng.between(1, 7);
        entries += QString::number(number) + QLatin1Char(' ') +
                   ExportDay.addDays(-daysAgo[i]).toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
                   amountText(amount) + QLatin1Char(';');
    }
    // The total is the sum of the entries, e.g. −150000 and +20000 kopecks give −130000.
    return amountText(total) + QLatin1Char(';') + entries;
}

const CatalogueItem &anyGoods(Rng &rng, const Catalogue &catalogue) {
    // The caller must ensure goods is not empty; both callers check it first.
    return catalogue.goods[rng.below(catalogue.goods.size())];
}

// The three forms: a price kind for all goods, a kind for one price group, and a kind or a fixed
// price (with "." as its decimal point) for one goods item.
QString priceEntries(Rng &rng, const Catalogue &catalogue) {
    const int kind = static_cast<int>(rng.below(100));
    // 30% of clients get no entries. Rolls 30–54 always get a kind for all goods, and higher rolls
    // get one 70% of the time before their group or item entries.
    if (kind < 30)
        return QString();
    QStringList entries;
    if (kind < 55 || rng.percent(70))
        entries << rng.pick(priceKinds());
    if (kind >= 55 && kind < 75) {
        const int n = static_cast<int>(rng.between(1, 2));
        for (int i = 0; i < n; ++i) {
            const QString priceKind = rng.pick(priceKinds());
            // A brand is used 60% of the time when any brand exists; otherwise a price group is
            // used.
            if (rng.percent(60) && !catalogue.brands.isEmpty())
                entries << priceKind + QStringLiteral("(Бренд\\") + rng.pick(catalogue.brands) +
                               QLatin1Char(')');
            else
                entries << priceKind + QStringLiteral("(Ценовая группа\\") + rng.pick(catalogue.priceGroups) +
                               QLatin1Char(')');
        }
    }
    if (kind >= 75 && !catalogue.goods.empty()) {
        const int n = static_cast<int>(rng.between(1, 3));
        for (int i = 0; i < n; ++i) {
            const CatalogueItem &item = anyGoods(rng, catalogue);
            const QString target = QStringLiteral("(код тов:") + item.code + QLatin1Char(')');
            if (rng.percent(50))
                entries << fixedPriceText(std::max<qint64>(10, item.basePrice * rng.between(85, 97) / 100)) +
                               target;
            else
                entries << rng.pick(priceKinds()) + target;
        }
    }
    // A kind no goods carries: the earlier price stands.
    if (rng.percent(3))
        entries << QStringLiteral("Дилерская");
    return entries.join(QLatin1Char(','));
}

QString address(Rng &rng) {
    const QString city = rng.pick(cities());
    const QString street = rng.pick(streets());
    return QStringLiteral("г. ") + city + QStringLiteral(", ул. ") + street + QStringLiteral(", д. ") +
           QString::number(rng.between(1, 120));
}

QStringList someGroups(Rng &rng, const QStringList &from, int count) {
    QStringList picked;
    // Clamping the count to the list size lets the retry loop end even when asked for more
    // distinct groups than exist.
    count = std::min<int>(count, from.size());
    while (picked.size() < count) {
        const QString &group = rng.pick(from);
        if (!picked.contains(group))
            picked << group;
    }
    return picked;
}

QString groupList(const QString &marker, const QStringList &groups) {
    QString text = marker;
    for (const QString &group : groups)
        text += group + QLatin1Char(';');
    return text;
}

// A markup, an access list and a block list, in that order; the block list must follow the
// access list.
QString priceSettings(Rng &rng, const Catalogue &catalogue) {
    QString text;
    if (rng.percent(15))
        text = QStringLiteral("Процент Реализация по умолчанию=") + rng.pick(markups());
    QStringList allowed;
    if (rng.percent(8) && !catalogue.groups.isEmpty()) {
        allowed = someGroups(rng, catalogue.groups, static_cast<int>(rng.between(2, 8)));
        if (!text.isEmpty())
            text += QLatin1Char(';');
        text += groupList(QStringLiteral("Доступ.группы:"), allowed);
    }
    if (rng.percent(8) && !catalogue.groups.isEmpty()) {
        // Blocked groups are drawn from the access list when it holds more than one group.
        // Otherwise all groups are used and exactly one is blocked.
        const QStringList &from = allowed.size() > 1 ? allowed : catalogue.groups;
        const QStringList blocked =
            someGroups(rng, from, static_cast<int>(rng.between(1, from.size() > 1 ? 3 : 1)));
        // groupList always ends with ';', so a separator is needed only when the text so far is
        // the markup alone.
        if (!text.isEmpty() && !text.endsWith(QLatin1Char(';')))
            text += QLatin1Char(';');
        text += groupList(QStringLiteral("Блокировать.группы:"), blocked);
    }
    return text;
}

QString favourites(Rng &rng, const Catalogue &catalogue) {
    if (catalogue.goods.empty() || !rng.percent(50))
        return QString();
    QStringList codes;
    // Repeated codes are skipped, so a client can end up with fewer than n codes. Each code is
    // followed by a comma, including the last.
    const int n = static_cast<int>(rng.between(1, 25));
    for (int i = 0; i < n; ++i) {
        const QString &code = anyGoods(rng, catalogue).code;
        if (!codes.contains(code))
            codes << code;
    }
    QString text;
    for (const QString &code : codes)
        text += code + QLatin1Char(',');
    return text;
}

} // namespace

QStringList generateClients(const ClientsOptions &options, const Catalogue &catalogue, Rng &rng,
                            std::vector<qint64> *documentNumbers) {
    std::vector<qint64> huge;
    std::vector<bool> hasHugeNumber(options.clients, false);
    if (options.hugeNumbers) {
        // Uses 2 huge numbers plus one per 5000 clients, capped at the client count. For example,
        // 12000 clients get 4.
        huge = hugeClientNumbers(std::min(options.clients, 2 + options.clients / 5000));
        // Rows that already have a huge number are redrawn. The loop ends because at most
        // options.clients positions are needed.
        for (size_t placed = 0; placed < huge.size();) {
            const auto i = static_cast<size_t>(rng.below(options.clients));
            if (!hasHugeNumber[i]) {
                hasHugeNumber[i] = true;
                ++placed;
            }
        }
    }
    size_t nextHuge = 0;

    QSet<QString> seenNames;
    qint64 nextNumber = 1;
    qint64 nextDocument = rng.between(1000, 3000);
    QStringList lines;
    lines.reserve(options.clients);
    for (int i = 0; i < options.clients; ++i) {
        qint64 number;
        if (hasHugeNumber[i]) {
            // Huge numbers are handed out in row order, so the four fixed ones land on the
            // earliest flagged rows.
            number = huge[nextHuge++];
        } else {
            number = nextNumber;
            // 85% of the time the next number is one higher; otherwise there is a gap of 2–4.
            nextNumber += rng.percent(85) ? 1 : rng.between(2, 4);
        }
        const bool blocked = rng.percent(3);
        QString name = uniqueName(rng, &seenNames);
        // The " (!)" mark is added after uniqueness is checked, so the seen set holds the unmarked
        // name.
        if (blocked)
            name += QStringLiteral(" (!)");

        QStringList fields = {name,
                              debtField(rng, blocked, &nextDocument, documentNumbers),
                              QString::number(number),
                              priceEntries(rng, catalogue),
                              priceSettings(rng, catalogue),
                              favourites(rng, catalogue)};
        // 85% of lines get the address as a seventh field; the rest have six.
        if (rng.percent(85))
            fields << address(rng);
        lines << fields.join(QLatin1Char('|'));
    }
    return lines;
}
