#include "order_lines.h"

#include "app_state.h"
#include "clock.h"
#include "control_names.h"
#include "kvutil.h"
#include "screen_colors.h"

#include <QHash>

namespace {
const QColor &ClientLockedColor = ScreenColors::Green; // the client of the order being taken

// A typed quantity that really orders something starts the order.
bool startsOrder(const QString &zaiav) {
    return !zaiav.isEmpty() && zaiav != QStringLiteral("0") && IsDigit(zaiav);
}

// Quantity times price over the order lines; at MoneyMax or MoneyMin when beyond the range.
Money orderTotal(const QVector<OrderLine> &ar_rez) {
    Money total = 0;
    for (const OrderLine &line : ar_rez) {
        if (!line.ordered() || !line.hasPrice())
            continue;
        const Money sum = MoneyMul(StrToMoney(line.quantity), line.price());
        // Once a line or the total is beyond the range, no later line may bring it back to a figure.
        if (MoneyAtLimit(sum))
            return sum;
        total = MoneyAdd(total, sum);
        if (MoneyAtLimit(total))
            return total;
    }
    return total;
}
} // namespace

QString orderTotalText(Money SummaZaiavka) {
    if (MoneyAtLimit(SummaZaiavka))
        return QStringLiteral("Сумма заявки слишком велика!");
    return QStringLiteral("Сумма текущей заявки:  ") +
           FormatMoney(QStringLiteral("# ### ##0.00"), SummaZaiavka);
}

OrderLines::OrderLines(AppState &state, GoodsListModel &list) : state_(state), list_(list) {}

bool OrderLines::ownLine(const GoodsRow &r) const {
    return r.line >= 0 && r.line < state_.ar_rez.size() && !r.shifr_r.isEmpty() &&
           state_.ar_rez.at(r.line).code == r.shifr_r;
}

bool OrderLines::basketShown() const {
    return state_.view.isChecked(ControlNames::SwitchAllSklad);
}

int OrderLines::groupLine(const QString &group) const {
    for (const Row4 &g : state_.ar_tovartIndex)
        if (g[0] == group)
            return g[1].toInt();
    return -1;
}

void OrderLines::UpdateAr_Rez(bool par) {
    AppState &s = state_;
    if (s.CurrLoadGroup.isEmpty())
        s.CurrLoadGroup = s.CurrGroup;
    if (!par && s.CurrLoadGroup.isEmpty())
        return;
    if (list_.count() == 0)
        return;
    s.view.setProgress(ControlNames::ProgressZaiav, 0, list_.count() - 1);
    s.view.setText(ControlNames::labelFullName, QStringLiteral("сохранение ... ") + s.CurrLoadGroup);

    QVector<OrderLine> &rez = s.ar_rez;
    int from = 0;
    int to = rez.size() - 1;
    if (!par && !basketShown()) {
        from = groupLine(s.CurrLoadGroup) + 1;
        for (int j = from; j < rez.size(); ++j)
            if (rez.at(j).code.isEmpty()) {
                to = j - 1;
                break;
            }
    }

    // A row is saved into the goods line it was made from, whichever group that is: a row added by
    // a scan or the search lies outside the shown group, and clearing its mark unsaved would send
    // the office a quantity the screen no longer shows. Only a row whose line no longer holds its
    // code is looked up by code in the range, as the first line that has it. A row without a code
    // is never saved: it would land on a group line, whose code is empty too.
    QHash<QString, int> firstLine;
    for (int i = 0; i < list_.count(); ++i) {
        const GoodsRow &r = list_.row(i);
        if (r.edited && !r.shifr_r.isEmpty() && !ownLine(r))
            firstLine.insert(r.shifr_r, -1);
    }
    int missing = firstLine.size();
    for (int j = from; j <= to && missing > 0; ++j) {
        const auto it = firstLine.find(rez.at(j).code);
        if (it != firstLine.end() && *it < 0) {
            *it = j;
            --missing;
        }
    }
    QVector<int> unsaved;
    for (int i = 0; i < list_.count(); ++i) {
        const GoodsRow &r = list_.row(i);
        if (!r.edited)
            continue;
        const int j = ownLine(r) ? r.line : firstLine.value(r.shifr_r, -1);
        if (j < 0) {
            unsaved.append(i);
            continue;
        }
        OrderLine &line = rez[j];
        // The row shows the client's price where one applies; a price that is no number is kept as 0.
        QString price = r.priceText;
        if (price.isEmpty() || !IsDigit(price))
            price = r.cena;
        line.setPrice(IsDigit(price) ? price : QStringLiteral("0"));
        line.quantity = r.zaiav;
        line.name = r.name;
    }
    list_.clearEditFlags(unsaved);

    s.SummaZaiavka = orderTotal(rez);

    // The status texts end in a Latin "o", as the agents have always seen them.
    s.view.setText(ControlNames::labelFullName, par ? QStringLiteral("сохраненo успешно")
                                                    : QStringLiteral("сохраненo группа: ") + s.CurrLoadGroup);
}

void OrderLines::UpdateFromAr_Rez() {
    AppState &s = state_;
    const QVector<OrderLine> &rez = s.ar_rez;
    if (list_.count() == 0 || rez.size() <= 1 || !s.comboKlient_Enabled)
        return;
    // A row shows the line it was made from. Only a row whose line no longer holds its code (the
    // goods were loaded again) is looked up by its code in the shown group, up to the first line
    // without a price.
    const int from = groupLine(s.CurrLoadGroup) + 1;
    int to = rez.size() - 1;
    for (int j = from; j < rez.size(); ++j)
        if (!rez.at(j).hasPrice()) {
            to = j - 1;
            break;
        }
    // Walking the range backwards leaves every code on its first line.
    QHash<QString, int> firstLine;
    for (int j = to; j >= from; --j)
        firstLine.insert(rez.at(j).code, j);

    QVector<GoodsListModel::Restored> restored;
    bool anyOrdered = false;
    for (int i = 0; i < list_.count(); ++i) {
        const GoodsRow &r = list_.row(i);
        int j = ownLine(r) ? r.line : -1;
        if (j < 0 && !r.shifr_r.isEmpty())
            j = firstLine.value(r.shifr_r, -1);
        if (j < 0)
            continue;
        const OrderLine &line = rez.at(j);
        // An ordered line counts its own price (a repeated order's, say): the row shows that one.
        restored.append({i, line.quantity, line.counted() ? line.priceText() : QString()});
        anyOrdered = anyOrdered || startsOrder(line.quantity);
    }
    if (restored.isEmpty())
        return;
    list_.restoreZaiav(restored);
    // The current row stays the one the agent chose; the order starts if any row orders something.
    if (anyOrdered) {
        startOrder();
        s.view.setEnabled(ControlNames::ButtOK, true);
    }
    refreshListTovarRow();
}

QHash<QString, int> OrderLines::firstLines(const QVector<OrderDraft::Line> &wanted) const {
    const QVector<OrderLine> &rez = state_.ar_rez;
    QHash<QString, int> firstLine;
    for (const OrderDraft::Line &w : wanted)
        firstLine.insert(w.code, -1);
    for (int j = 0, missing = int(firstLine.size()); j < rez.size() && missing > 0; ++j) {
        const auto it = firstLine.find(rez.at(j).code);
        if (it != firstLine.end() && *it < 0) {
            *it = j;
            --missing;
        }
    }
    return firstLine;
}

int OrderLines::fillByCode(const QVector<OrderDraft::Line> &wanted) {
    QVector<OrderLine> &rez = state_.ar_rez;
    const QHash<QString, int> firstLine = firstLines(wanted);
    int filled = 0;
    for (const OrderDraft::Line &w : wanted) {
        const int j = firstLine.value(w.code, -1);
        if (j < 0)
            continue;
        OrderLine &line = rez[j];
        line.setPrice(w.price);
        line.quantity = w.quantity;
        line.name = kvSplit(state_.ar_tovart.value(j), QLatin1Char(';'), 0);
        if (line.name.isEmpty())
            line.name = kvSplit(state_.ar_sprTov.value(j), QLatin1Char(';'), 0);
        ++filled;
    }
    return filled;
}

bool OrderLines::IsEmptyAr_rez() const {
    const QVector<OrderLine> &rez = state_.ar_rez;
    if (rez.size() == 1)
        return true;
    for (const OrderLine &line : rez)
        if (line.ordered())
            return false;
    return true;
}

void OrderLines::ListTovar_ColorOst() {
    if (list_.selectedRow() < 0)
        return;
    startOrder();
}

void OrderLines::startOrder() {
    AppState &s = state_;
    if (!s.zTimeStart.isEmpty())
        return;
    s.comboKlient_Enabled = true;
    using namespace ControlNames;
    for (const QString &button : {ButtonSummaInfo, ButtonViewDoc, ButtonCancelZaia, ButtOK})
        s.view.setEnabled(button, true);
    s.view.setEnabled(ControlNames::ComboKlients, false);
    s.ComboKlients.setItemColor(s.ComboKlients.currentIndex(), ClientLockedColor);
    s.view.setEnabled(ControlNames::SBFindKl, false);
    s.view.setVisible(ControlNames::SBFindKl, false);
    s.zTimeStart = clockNow().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    // Prices are taken afresh for every group shown from now on.
    for (Row4 &g : s.ar_tovartIndex)
        g[2].clear();
    changed();
}

void OrderLines::refreshListTovarRow() {
    AppState &s = state_;
    const int i = list_.selectedRow();
    if (!list_.hasRow(i))
        return;
    list_.redraw(i);
    const GoodsRow &r = list_.row(i);
    QString text = r.text;
    text.remove(QStringLiteral("\r\n"));
    s.view.setText(ControlNames::labelFullName, text + QStringLiteral(" О:") + r.ost + QStringLiteral(" ц:") +
                                                    r.cena + QStringLiteral(" З:") + r.zaiav);
    s.view.setText(ControlNames::LabelZ, r.zaiav);
    if (startsOrder(r.zaiav)) {
        ListTovar_ColorOst();
        s.view.setEnabled(ControlNames::ButtOK, true);
    }
}

void OrderLines::ButtonSummaInfoClick() {
    if (!state_.comboKlient_Enabled)
        return;
    UpdateAr_Rez(true);
    state_.view.setText(ControlNames::labelFullName, orderTotalText(state_.SummaZaiavka));
}
