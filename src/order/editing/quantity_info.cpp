/*
 * Builds the quantity window's texts from one goods row. Stock, price and quantity are read as
 * Money: the sum is price times quantity, the rest is stock minus quantity, and the sign of the
 * rest picks the stock colour.
 */
#include "quantity_info.h"

#include "goods_list_model.h"
#include "money.h"
#include "screen_colors.h"

QuantityInfo quantityInfo(const GoodsRow &row) {
    const Money stock = StrToMoney(row.ost);
    const Money price = StrToMoney(row.cena);
    const Money quantity = StrToMoney(row.zaiav);
    const Money rest = MoneySub(stock, quantity);
    QuantityInfo info;
    info.tovar = row.text;
    info.tovarColor = row.nameColor;
    info.kolNew = row.zaiav;
    info.cenaSumma = row.cena + QStringLiteral("р.  X  ") + row.zaiav + QStringLiteral(" (") + row.edinic +
                     QStringLiteral(") = ") +
                     FormatMoney(QStringLiteral("# ### ### ##0.00"), MoneyMul(price, quantity)) +
                     QStringLiteral("р.");
    info.ostOst = QStringLiteral("Остаток: ") + row.ost + QStringLiteral("  /  ") + MoneyToStr(rest);
    // Stock 5 with quantity 5 leaves 0 and stays black; stock 5 with quantity 7 leaves -2 and
    // turns red.
    info.ostColor = rest > 0 ? ScreenColors::Green : rest < 0 ? ScreenColors::Red : ScreenColors::Black;
    return info;
}
