/*
 * Builds what a goods row is drawn from: the row text, the stock line, the detail block with its
 * colour and height, and the name's colour. RowLookSettings::from gathers the sizes and switches
 * once from the settings. The free functions then take plain values only, so the list model can
 * redraw a row from its own fields. FavouriteCodes splits the client's favourites once, so
 * colouring a long list looks each code up in a set instead of scanning the whole text again.
 */
#include "goods_row_look.h"

#include "app_state.h"
#include "codepage.h"
#include "kvutil.h"
#include "settings_keys.h"

#include <QByteArrayMatcher>
#include <cmath>

namespace {
const QString ReserveMark = QStringLiteral("Остаток\\Резерв:");
} // namespace

RowLookSettings RowLookSettings::from(const AppState &state) {
    RowLookSettings s;
    // A stored size of 0 means none was chosen, so the built-in size is used; the row height below
    // stays 0 and is resolved later by builtRowHeight and goodsDetailLook.
    s.fontSize = state.ListTovFontSize != 0 ? state.ListTovFontSize : cLISTTOVFONTSIZE;
    s.detailFontSize =
        state.ListTovFontDetailSize != 0 ? state.ListTovFontDetailSize : cLISTTOVDETAILFONTSIZE;
    s.ListTovRowHeight = state.ListTovRowHeight;
    s.KolZnakovPosleZpt = state.KolZnakovPosleZpt;
    s.hideUnits = kvIsYes(SettingsKeys::readSetting(state.TextNastrIni, SettingsKeys::Key::HideUnits));
    return s;
}

int RowLookSettings::builtRowHeight() const {
    if (ListTovRowHeight == 0)
        return cLISTTOVROWHEIGHT;
    // The saved height is the ordered look's height (detail type × 4.6); scaling it by 3/4.6 gives
    // the plain look's height for the same type, so a saved 46 builds rows 30 high.
    return static_cast<int>(std::lround(ListTovRowHeight * 3 / cLISTTOVROWHEKOEFFDETAIL));
}

bool isWeightUnit(const QString &edinic) {
    return edinic.toUpper().contains(QStringLiteral("КГ"));
}

QString quantityPattern(const QString &edinic, int KolZnakovPosleZpt) {
    if (!isWeightUnit(edinic))
        return QStringLiteral("0");
    // Three decimals give "0.###"; a negative count is clamped to 0 and gives "0." with no "#".
    return QStringLiteral("0.") + QString(qMax(0, KolZnakovPosleZpt), QLatin1Char('#'));
}

QString goodsRowText(const QString &name, const QString &edinic, bool hideUnits) {
    if (hideUnits)
        return name;
    return name + QStringLiteral(" (") + edinic + QLatin1Char(')');
}

QString ostStroka(const QString &ost, const QString &edinic, const QString &goodsLine,
                  int KolZnakovPosleZpt) {
    const Money stock = StrToMoney(ost);
    // Only a last field, after the last ";", that holds the mark counts, and the reserve is read
    // after the first ":" of that field. A reserve of 0 falls through to the plain stock; stock 10
    // with reserve 3 reads as "(7) 3 Р  10".
    if (goodsLine.contains(QLatin1Char(';') + ReserveMark)) {
        const QString last = goodsLine.mid(goodsLine.lastIndexOf(QLatin1Char(';')) + 1);
        if (last.contains(ReserveMark)) {
            const Money reserve = StrToMoney(last.mid(last.indexOf(QLatin1Char(':')) + 1));
            if (reserve != 0)
                return QLatin1Char('(') + MoneyToStr(MoneySub(stock, reserve)) + QStringLiteral(") ") +
                       MoneyToStr(reserve) + QStringLiteral(" Р  ") + MoneyToStr(stock);
        }
    }
    return FormatMoney(quantityPattern(edinic, KolZnakovPosleZpt), stock);
}

QString goodsDetailText(const QString &OstStroka, const QString &cena, const QString &zaiav,
                        const QString &edinic, int KolZnakovPosleZpt) {
    const Money price = StrToMoney(cena);
    QString detail = QStringLiteral(" ост: ") + OstStroka + QStringLiteral("\r\n цена: ") +
                     FormatMoney(QStringLiteral("0.00"), price);
    if (zaiav.isEmpty())
        return detail;
    const Money quantity = StrToMoney(zaiav);
    // A fraction typed for goods sold by the piece still shows as typed: rounding it to a whole
    // number would show a line whose product is not its sum.
    const QString pattern = quantity % MoneyScale == 0
                                ? quantityPattern(edinic, KolZnakovPosleZpt)
                                : quantityPattern(QStringLiteral("КГ"), KolZnakovPosleZpt);
    // The third line appears for any non-empty quantity, "0" included, and its sum is quantity
    // times price as MoneyMul counts it.
    return detail + QStringLiteral("\r\n") + cNAMEZAIA + FormatMoney(pattern, quantity) +
           QStringLiteral(" X ") + FormatMoney(QStringLiteral("0.00"), price) + QStringLiteral(" = ") +
           FormatMoney(QStringLiteral("### ##0.00"), MoneyMul(quantity, price));
}

DetailLook goodsDetailLook(const QString &ost, const QString &zaiav, double detailFontSize,
                           int ListTovRowHeight) {
    DetailLook look;
    const Money quantity = StrToMoney(zaiav);
    // A zero quantity first takes the plain look, 3 points of row height per point of detail type;
    // a non-empty quantity text then overrides it below.
    if (quantity == 0) {
        look.height = static_cast<int>(std::lround(detailFontSize * 3));
        look.color = DetailPlainColor;
        look.bold = false;
    }
    // A quantity "0" is still an ordered line and takes the ordered look.
    if (!zaiav.isEmpty()) {
        // The saved row height wins; without one, detail type 10 gives a row 46 high.
        look.height = ListTovRowHeight != 0
                          ? ListTovRowHeight
                          : static_cast<int>(std::lround(detailFontSize * cLISTTOVROWHEKOEFFDETAIL));
        // An empty stock is unknown and never shows red; stock 5 with quantity 6 leaves a negative
        // difference and shows red.
        const bool overStock = !ost.isEmpty() && MoneySub(StrToMoney(ost), quantity) < 0;
        look.color = overStock ? DetailOverStockColor : DetailOrderedColor;
        look.bold = true;
    }
    return look;
}

FavouriteCodes::FavouriteCodes(const QString &predZaiav) : text_(predZaiav) {
    // Only a code followed by "," is one: the text after the last "," is not.
    const QStringView text(text_);
    qsizetype start = 0;
    // For "12,34,5" the codes are "12" and "34"; "5" has no comma after it and is left out. Two
    // commas in a row add an empty entry, which contains never matches because it rejects an empty
    // code.
    for (qsizetype comma = text.indexOf(QLatin1Char(',')); comma >= 0;
         comma = text.indexOf(QLatin1Char(','), start)) {
        codes_.insert(text.mid(start, comma - start));
        start = comma + 1;
    }
}

bool FavouriteCodes::contains(const QString &shifr_r) const {
    if (shifr_r.isEmpty())
        return false;
    if (!shifr_r.contains(QLatin1Char(',')))
        return codes_.contains(QStringView(shifr_r));
    // A code holding "," spans entries: it is looked for in the text as a whole entry.
    const QString entry = shifr_r + QLatin1Char(',');
    // A hit of "code," counts only at the start of the text or right after a ",", so "a,b" is not
    // found inside "xa,b,".
    for (qsizetype at = text_.indexOf(entry); at >= 0; at = text_.indexOf(entry, at + 1))
        if (at == 0 || text_.at(at - 1) == QLatin1Char(','))
            return true;
    return false;
}

QColor goodsNameColor(const QString &shifr_r, const FavouriteCodes &favourites, const LineTable &goods,
                      qsizetype line, const AppState &state) {
    const bool liked = favourites.contains(shifr_r);
    // The mark is looked for in the line's own bytes: the search over all goods colours a hundred
    // thousand lines, and none of them need decoding for it.
    static const QString mark = QStringLiteral("Акция:да");
    // The mark is kept in both encodings, and the one matching the goods file's encoding is
    // searched.
    static const QByteArrayMatcher inCp1251(toCp1251(mark));
    static const QByteArrayMatcher inUtf8(mark.toUtf8());
    // A line number outside the table counts as no promotion.
    const bool promo = line >= 0 && line < goods.size() &&
                       (goods.isUtf8() ? inUtf8 : inCp1251).indexIn(goods.rawLine(line)) >= 0;
    // Both marks together take their own colour ahead of either alone; the final QColor() is
    // invalid.
    if (liked && promo)
        return state.LikeKlAndAkciaColor;
    if (liked)
        return state.LikeKlColor;
    if (promo)
        return state.AkciaColor;
    return QColor();
}
