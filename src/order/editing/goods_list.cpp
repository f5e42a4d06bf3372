/*
 * Fills the order tab's goods list model from the shared AppState. refresh_ComboGrTovar builds the
 * rows of the chosen group's range iTopGr..iEndGr from the client-priced lines in ar_tovart.
 * SwitchAllSkladSwitch instead builds a basket of every ordered line of ar_rez across groups.
 * buildRow makes a row from a priced line's first five fields, and showRow joins it with its order
 * line's quantity and price. Pricing goes through GoodsReference and ClientPrices; priceGroupAside
 * restores CurrGroup and the range afterwards, so the group on screen stays put.
 */
#include "goods_list.h"

#include "app_state.h"
#include "client_prices.h"
#include "control_names.h"
#include "field_separators.h"
#include "goods_list_model.h"
#include "goods_reference.h"
#include "kvutil.h"
#include "order_lines.h"
#include "record_fields.h"
#include "screen_colors.h"

#include <QHash>

namespace {
const QColor &UnlockedColor = ScreenColors::DarkCyan;
const QColor &LockedColor = ScreenColors::Red;
const QColor &ClientFreeColor = ScreenColors::Black;

// Returns field index of a record line, split on the record separator, as a new string.
QString field(const QString &line, int index) {
    return fieldAt(line, FieldSeparators::Record, index).toString();
}
} // namespace

GoodsList::GoodsList(AppState &state, GoodsListModel &list, OrderLines &lines, GoodsReference &goods,
                     ClientPrices &prices)
    : state_(state), list_(list), lines_(lines), goods_(goods), prices_(prices) {}

// Splits the priced line once into its first five fields: name, units, stock, price and code.
GoodsRow GoodsList::buildRow(int line, const QString &pricedLine) const {
    const RowLookSettings &look = list_.look();
    GoodsRow r;
    r.line = line;
    QStringView rest = pricedLine;
    QStringView fields[5];
    // After the last separator rest becomes empty, so a line with fewer than five fields leaves
    // the missing fields empty rather than repeating the last one.
    for (QStringView &f : fields) {
        const qsizetype sep = rest.indexOf(FieldSeparators::Record);
        f = sep < 0 ? rest : rest.left(sep);
        rest = sep < 0 ? QStringView() : rest.mid(sep + 1);
    }
    r.name = fields[0].toString();
    r.edinic = fields[1].toString();
    r.ost = fields[2].toString();
    r.setPrice(fields[3].toString());
    r.shifr_r = fields[4].toString();
    // The stock text also reads the goods line at the same index, so ar_tovart and ar_sprTov must
    // share line indexes.
    const QString goodsLine = state_.ar_sprTov.value(line);
    r.OstStroka = ostStroka(r.ost, r.edinic, goodsLine, look.KolZnakovPosleZpt);
    r.text = goodsRowText(r.name, r.edinic, look.hideUnits);
    // There is no quantity yet, so the detail shows stock and price only; the model's applyLook
    // redraws it once a quantity is set.
    r.detail = goodsDetailText(r.OstStroka, r.cena, QString(), r.edinic, look.KolZnakovPosleZpt);
    r.fontSize = look.fontSize;
    r.detailFontSize = look.detailFontSize;
    r.height = look.builtRowHeight();
    return r;
}

void GoodsList::refresh_ComboGrTovar() {
    AppState &s = state_;
    // Without a client or without groups there is nothing to price, and the list is left as it
    // stands.
    if (s.N_KLAll.isEmpty() || s.ar_gr.isEmpty())
        return;
    // If the client may not see the chosen group, the list is emptied instead of built.
    if (!goods_.SecurIsGroup(s.ar_gr.value(s.indexNomerGroup))) {
        clearGoodsList();
        return;
    }
    list_.setLook(RowLookSettings::from(s));
    list_.setDetailWidth(s.ListTovDetailSize);
    const int top = s.iTopGr;
    // The end is clamped to the last index both arrays hold. For example, iEndGr 120 with 100
    // priced lines ends at 99.
    const int end = qMin(s.iEndGr, int(qMin(s.ar_tovart.size(), s.ar_sprTov.size())) - 1);
    s.view.setProgress(ControlNames::ProgressZaiav, 0, qMax(0, end - top));
    QVector<GoodsRow> rows;
    rows.reserve(qMax(0, end - top + 1));
    const FavouriteCodes favourites(s.predZaiav);
    for (int i = qMax(0, top); i <= end; ++i) {
        const QString &priced = s.ar_tovart.at(i);
        // An empty priced line is one not priced for the client and is skipped; an '@' line is the
        // next group's header and ends the range.
        if (priced.isEmpty())
            continue;
        if (priced.startsWith(QLatin1Char('@')))
            break;
        // Unless OstControlZagr is set, goods whose stock field is the text "0" are left out.
        if (!s.OstControlZagr && fieldAt(priced, FieldSeparators::Record, 2) == QLatin1String("0"))
            continue;
        GoodsRow r = buildRow(i, priced);
        r.nameColor = goodsNameColor(r.shifr_r, favourites, s.ar_sprTov, i, s);
        rows.append(std::move(r));
    }
    list_.setRows(std::move(rows));
    // Records which group the list now shows.
    s.CurrLoadGroup = s.CurrGroup;
}

// A row with the same code (field 4) is reused, otherwise one is appended. Either way it becomes
// the selected row, and OrderLines refreshes from it.
int GoodsList::AddListTovItem(const QString &GrStroka, int iArRez) {
    const int i = showRow(list_.findCode(field(GrStroka, 4)), GrStroka, iArRez);
    list_.setSelectedRow(i);
    lines_.refreshListTovarRow();
    return i;
}

int GoodsList::showRow(int existing, const QString &GrStroka, int iArRez) {
    if (existing >= 0)
        return existing;
    // saved is null when iArRez lies outside ar_rez, and the row then shows quantity "0".
    OrderLine *saved = iArRez >= 0 && iArRez < state_.ar_rez.size() ? &state_.ar_rez[iArRez] : nullptr;
    GoodsRow r = buildRow(iArRez, GrStroka);
    // The row shows the price its line counts: a line that orders something keeps the price it was
    // saved or repeated with; any other takes the priced line's, as its group's row would show it,
    // and so does the line, which a scan may have ordered at 0.
    if (saved && saved->counted())
        r.setPrice(saved->priceText());
    else if (saved && saved->code == r.shifr_r)
        saved->setPrice(IsDigit(r.priceText) ? r.priceText : QStringLiteral("0"));
    r.zaiav = saved && saved->ordered() ? saved->quantity : QStringLiteral("0");
    r.zaiav_st = typedSoFar(r.zaiav);
    list_.append(r);
    const int i = list_.count() - 1;
    // The detail with the quantity line, as every row that holds one is drawn.
    list_.redraw(i);
    return i;
}

QString GoodsList::basketLine(int j) {
    const AppState &s = state_;
    const QString &code = s.ar_rez.at(j).code;
    // The line's own priced line: the goods' client price.
    QString own = s.ar_tovart.value(j);
    if (!own.isEmpty() && fieldAt(own, FieldSeparators::Record, 4) == code)
        return own;
    // Otherwise the first priced line with the code, as the basket has always taken it. Only a
    // basket with such lines pays for looking up every priced line.
    if (!pricedByCodeBuilt_) {
        pricedByCodeBuilt_ = true;
        // Walking from the end means the earliest line of each code wins, since insert replaces
        // the value. For example, code lines at 5 and 40 map to 5.
        for (int i = s.ar_tovart.size() - 1; i >= 0; --i)
            if (!s.ar_tovart.at(i).isEmpty())
                pricedByCode_.insert(field(s.ar_tovart.at(i), 4), i);
    }
    // A code found in no priced line falls back to the goods line at j itself.
    const int priced = pricedByCode_.value(code, -1);
    // Goods of a group not priced for the client yet (a repeated order) show their own line: the
    // basket hides no ordered line.
    return priced >= 0 ? s.ar_tovart.at(priced) : s.ar_sprTov.value(j);
}

// Sets iTopGr and iEndGr for CurrGroup, then prices with the third '|' field of InfoKl.
void GoodsList::priceCurrentGroup() {
    goods_.Opred_iTopGriEndGr(state_.CurrGroup);
    prices_.TovarFromFile(kvSplit(state_.InfoKl, QLatin1Char('|'), 2));
}

// Tries the line's own priced line first. If it is empty or holds another code, the line's group
// is priced aside and the check runs once more. A line still unpriced after that gives an empty
// result.
QString GoodsList::clientPrice(int line) {
    AppState &s = state_;
    if (line < 0 || line >= s.ar_rez.size() || s.ar_rez.at(line).code.isEmpty())
        return QString();
    const QString code = s.ar_rez.at(line).code;
    const auto priced = [&s, line, &code](QString *price) {
        const QString &pricedLine = s.ar_tovart.value(line);
        if (pricedLine.isEmpty() || fieldAt(pricedLine, FieldSeparators::Record, 4) != code)
            return false;
        *price = field(pricedLine, 3);
        // A price that IsDigit refuses is shown and counted as "0".
        if (!IsDigit(*price))
            *price = QStringLiteral("0");
        return true;
    };
    QString price;
    if (priced(&price))
        return price;
    const QString group = groupOfLine(line);
    if (group.isEmpty())
        return QString();
    priceGroupAside(group);
    return priced(&price) ? price : QString();
}

// Walks up from line to the nearest '@' header and returns the header text after '@'. A negative
// line gives an empty result, and line must be below ar_sprTov's size.
QString GoodsList::groupOfLine(int line) const {
    for (int i = line; i >= 0; --i)
        if (state_.ar_sprTov.at(i).startsWith(QLatin1Char('@')))
            return state_.ar_sprTov.at(i).mid(1);
    return QString();
}

// Saves CurrGroup and the range, prices the other group, then restores all three. Later refreshes
// therefore still see the group on screen.
void GoodsList::priceGroupAside(const QString &group) {
    AppState &s = state_;
    const QString shown = s.CurrGroup;
    const int top = s.iTopGr, end = s.iEndGr;
    s.CurrGroup = group;
    priceCurrentGroup();
    s.CurrGroup = shown;
    s.iTopGr = top;
    s.iEndGr = end;
}

void GoodsList::ComboGrTovChange() {
    AppState &s = state_;
    // A box index of -1 keeps the last chosen group index.
    if (s.ComboGrTov.currentIndex() >= 0)
        s.indexNomerGroup = s.ComboGrTov.currentIndex();
    if (s.ar_rez.isEmpty() || s.ar_gr.isEmpty() || s.indexNomerGroup < 0 ||
        s.indexNomerGroup >= s.ar_gr.size())
        return;
    const QString group = s.ar_gr.at(s.indexNomerGroup);
    // Choosing the group already shown does not rebuild the list.
    if (group == s.CurrGroup)
        return;
    s.CurrGroup = group;
    // Without a client the group is recorded but neither priced nor shown.
    if (s.N_KLAll.isEmpty())
        return;
    priceCurrentGroup();
    // The shown rows' quantities go to ar_rez first, the list is rebuilt, and the quantities are
    // then laid back onto the new rows.
    lines_.UpdateAr_Rez(false);
    refresh_ComboGrTovar();
    lines_.UpdateFromAr_Rez();
}

void GoodsList::SwitchAllSkladSwitch(bool on) {
    AppState &s = state_;
    s.view.setChecked(ControlNames::SwitchAllSklad, on);
    lines_.UpdateAr_Rez(true);
    if (on) {
        s.view.setEnabled(ControlNames::ComboGrTov, false);
        s.view.setText(ControlNames::InfoComboGroup, QStringLiteral("Все наименования"));
        clearGoodsList();
        if (!lines_.IsEmptyAr_rez()) {
            list_.setLook(RowLookSettings::from(s));
            // The code cache is dropped so basketLine rebuilds it from the current priced lines.
            pricedByCode_.clear();
            pricedByCodeBuilt_ = false;
            // On the "ТСД" configuration every ordered line shows, even at quantity "0", using the
            // reference goods line. Otherwise "0" lines are left out and basketLine picks the
            // client-priced line.
            const bool tsd = s.CurrSelUrConfigName == QStringLiteral("ТСД");
            QHash<QString, int> shown;
            for (int j = 0; j < s.ar_rez.size(); ++j) {
                const OrderLine &line = s.ar_rez.at(j);
                if (!line.ordered() || (line.quantity == QStringLiteral("0") && !tsd))
                    continue;
                const QString goodsLine = tsd ? goods_.GetInfoTov(line.code) : basketLine(j);
                // The rows shown so far, by code: a basket of hundreds of lines is built in one pass.
                if (!goodsLine.isEmpty()) {
                    const QString code = field(goodsLine, 4);
                    // shown maps a code to its row, so two order lines with one code share a row.
                    // The first showRow appends it and later calls get its index back.
                    shown.insert(code, showRow(shown.value(code, -1), goodsLine, j));
                }
            }
            // The last row added is the current one, as if each had been added in turn.
            if (list_.count() > 0) {
                list_.setSelectedRow(list_.count() - 1);
                lines_.refreshListTovarRow();
            }
        }
    } else {
        s.view.setEnabled(ControlNames::ComboGrTov, true);
        s.view.setText(ControlNames::InfoComboGroup, QStringLiteral("Группы"));
        // CurrGroup is cleared so ComboGrTovChange sees a changed group and rebuilds, even when
        // the box still shows the old group.
        s.CurrGroup.clear();
        ComboGrTovChange();
    }
    lines_.UpdateAr_Rez(true);
    if (on)
        s.view.setText(ControlNames::labelFullName, orderTotalText(s.SummaZaiavka));
}

// The client box is left untouched while the client name carries the "(!)" mark. Locking the
// screen also drops the selected row.
void GoodsList::BlockInterfaceZaiav(bool vid) {
    AppState &s = state_;
    ViewState &view = s.view;
    if (!s.NameKl.contains(QStringLiteral("(!)")))
        view.setEnabled(ControlNames::ComboKlients, vid);
    view.setEnabled(ControlNames::ListTov, vid);
    view.setEnabled(ControlNames::ComboGrTov, vid);
    const QColor color = vid ? UnlockedColor : LockedColor;
    view.setTextColor(ControlNames::LabelSelTov, color);
    view.setTextColor(ControlNames::InfoComboGroup, color);
    s.ComboKlients.setItemColor(s.ComboKlients.currentIndex(), vid ? ClientFreeColor : LockedColor);
    if (!vid)
        list_.setSelectedRow(-1);
    view.setEnabled(ControlNames::PanelCalc, vid);
}

void GoodsList::ListTov1Change(int row) {
    list_.setSelectedRow(row);
    // setSelectedRow turns an out-of-range row into -1, so OrderLines refreshes only for a real
    // row.
    if (list_.selectedRow() >= 0)
        lines_.refreshListTovarRow();
}

void GoodsList::clearGoodsList() {
    list_.clear();
}
