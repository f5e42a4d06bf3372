#pragma once
// One line of the order lines ar_rez, which hold one such line for every line of the goods file,
// by its line number. Group lines and lines after the goods keep every part empty.
#include "money.h"

#include <QString>
#include <utility>

// A quantity holds at most this many digits before the comma. Any more and the number leaves what
// the order's money can count: the row and the total would show 0 while the order file sent the
// digits as typed. A billion of one goods item is beyond any real order.
constexpr int MaxQuantityDigits = 9;

// The quantity's whole part has at most MaxQuantityDigits digits.
inline bool quantityFits(const QString &quantity) {
    const qsizetype comma = quantity.indexOf(QLatin1Char(','));
    return (comma < 0 ? quantity.size() : comma) <= MaxQuantityDigits;
}

struct OrderLine {
    QString code;     // goods code, set when the goods load and never changed
    QString quantity; // as typed: empty when not ordered, "0" is ordered
    QString name;     // goods name, set when the line is saved

    OrderLine() = default;
    explicit OrderLine(QString code, const QString &price, QString quantity = QString(),
                       QString name = QString())
        : code(std::move(code)), quantity(std::move(quantity)), name(std::move(name)) {
        setPrice(price);
    }

    Money price() const { return price_; }
    // The price as the goods file or the client's prices spell it ("25,5" or "25,50" alike): the
    // order file repeats it as it stands.
    const QString &priceText() const { return priceText_; }
    // The goods file may leave a price out; such a line ends the goods whose quantities are shown
    // again when their group is.
    bool hasPrice() const { return !priceText_.isEmpty(); }
    void setPrice(const QString &text) {
        priceText_ = text;
        price_ = StrToMoney(text);
    }
    bool ordered() const { return !quantity.isEmpty(); }
    // Any quantity but a bare 0 goes into the basket and the order file: its price is what the
    // order counts, and rows show it.
    bool counted() const { return ordered() && quantity != QLatin1String("0"); }

private:
    QString priceText_;
    Money price_ = 0;
};
