/*
 * Computes the current client's price for each goods line of the current group and stores a
 * rebuilt line in ar_tovart, at the same index the line has in ar_sprTov. TovarFromFile parses the
 * client's comma-separated price entries once, then for each line gathers its attributes. It takes
 * the price either from those entries or, for a client with a default markup, from the base price
 * raised by that markup. When neither gives a price, the base price is used. Afterwards the
 * group's row in ar_tovartIndex gets the "Load!" mark, which makes later calls skip the group.
 */
#include "client_prices.h"

#include "app_state.h"
#include "client_group_lists.h"
#include "control_names.h"
#include "display_text.h"
#include "field_separators.h"
#include "goods_reference.h"
#include "kvutil.h"
#include "money.h"
#include "price_text.h"
#include "progress.h"
#include "record_fields.h"
#include "reference_log.h"
#include "screen_colors.h"

#include <QVarLengthArray>
#include <optional>

namespace {

const QString PriceOf = QStringLiteral("Цены\\");
const QString BasePrice = QStringLiteral("Цены\\Реализация:");
const QString PriceGroup = QStringLiteral("Группы\\");
const QString GoodsCode = QStringLiteral("код тов:");
const QString Markup = QStringLiteral("Процент Реализация по умолчанию");
const QString MarkupValue = QStringLiteral("Процент Реализация по умолчанию=");
const QString PriceMark = QStringLiteral("Load!");
const QString Recounting = QStringLiteral("пересчет цен..");
const QString Recounted = QStringLiteral("пересчет цен..ок");
const QString PriceError = QStringLiteral("Ошибка в цене товара!");
const QString MarkupError = QStringLiteral("Ошибка в цене товара %!");
constexpr int LinesPerReport = 100;

using Attributes = QVarLengthArray<QStringView, 32>;

// A client price entry, taken apart once for the whole group.
struct PriceEntry {
    QString kind;           // the price kind, or a fixed price for a single goods item
    QString priceKey;       // "Цены\" + kind, followed by ":" in an entry without "("
    bool grouped = false;   // the entry names a price group or a goods item in "(...)"
    QString groupAttribute; // "Группы\" + path
    QString path;           // the text in brackets, "\" turned into ":"
    QString pathClosed;     // the path followed by ")"
};

// Example: "Opt" gives priceKey "Цены\Opt:" and no group. "Opt(Drinks\Juice)" gives kind "Opt",
// priceKey "Цены\Opt" with no colon, path "Drinks:Juice", pathClosed "Drinks:Juice)" and
// groupAttribute "Группы\Drinks:Juice".
PriceEntry parseEntry(const QString &entry) {
    PriceEntry e;
    const qsizetype open = entry.indexOf(QLatin1Char('('));
    if (open < 0) {
        e.kind = entry;
        e.priceKey = PriceOf + entry + QLatin1Char(':');
        return e;
    }
    e.grouped = true;
    e.kind = entry.left(open);
    e.priceKey = PriceOf + e.kind;
    const qsizetype next = entry.indexOf(QLatin1Char('('), open + 1);
    // The path runs from the first "(" up to the next "(", if there is one. Each ")" becomes a
    // space, so the trim drops a closing bracket.
    QString path = entry.mid(open + 1, next < 0 ? -1 : next - open - 1);
    path.replace(QLatin1Char('\\'), QLatin1Char(':')).replace(QLatin1Char(')'), QLatin1Char(' '));
    e.path = kvTrim(path);
    e.pathClosed = e.path + QLatin1Char(')');
    e.groupAttribute = PriceGroup + e.path;
    return e;
}

// An attribute without ":" yields a null view, so it matches no price key.
QStringView beforeColon(QStringView attribute) {
    const qsizetype colon = attribute.indexOf(QLatin1Char(':'));
    return colon < 0 ? QStringView() : attribute.left(colon);
}

// Without a colon, indexOf gives -1 and the whole attribute is returned.
QStringView afterColon(QStringView attribute) {
    return attribute.mid(attribute.indexOf(QLatin1Char(':')) + 1);
}

// The text may lie anywhere in the attribute, but the value is taken after the attribute's own
// first colon.
std::optional<QStringView> firstContaining(const Attributes &attributes, const QString &text) {
    for (QStringView a : attributes)
        if (a.contains(text))
            return afterColon(a);
    return std::nullopt;
}

std::optional<QStringView> firstKeyed(const Attributes &attributes, const QString &key) {
    for (QStringView a : attributes)
        if (beforeColon(a) == key)
            return afterColon(a);
    return std::nullopt;
}

// The default-markup list of the client's price settings: empty unless the settings name the
// markup and hold no group list.
QStringList markupList(const QString &settings) {
    // The settings are the fourth "|" field of the client's details. A group access or block list
    // there turns the markup off.
    if (!settings.contains(Markup) || settings.contains(ClientGroupLists::Access) ||
        settings.contains(ClientGroupLists::Block))
        return {};
    return rSplit(settings, FieldSeparators::Record);
}

// The percentage of the first element that gives it; empty when none does.
QString markupPercent(const QStringList &list) {
    for (const QString &item : list)
        if (item.contains(MarkupValue))
            return kvTrim(item.mid(item.indexOf(QLatin1Char('=')) + 1));
    return QString();
}

} // namespace

ClientPrices::ClientPrices(AppState &state, Progress &progress, GoodsReference &goods)
    : state_(state), progress_(progress), goods_(goods) {}

void ClientPrices::TovarFromFile(const QString &infaKlientCeny) {
    const QString group = state_.CurrGroup;
    if (group.isEmpty() || !goods_.SecurIsGroup(group))
        return;
    Row4 *groupRow = nullptr;
    for (Row4 &row : state_.ar_tovartIndex)
        if (row[0] == group) {
            groupRow = &row;
            break;
        }
    // The "Load!" mark means this group was already priced for the current client.
    if (groupRow && (*groupRow)[2] == PriceMark)
        return;

    ViewState &view = state_.view;
    view.setProgress(ControlNames::ProgressZaiav, 0,
                     view.control(ControlNames::ProgressZaiav).maximum.value_or(0));
    QList<PriceEntry> entries;
    for (const QString &entry : rSplit(infaKlientCeny, QLatin1Char(',')))
        if (!entry.isEmpty())
            entries << parseEntry(entry);
    // A client with a default markup has it instead of its price entries.
    const QStringList markups = markupList(kvSplit(state_.InfoKl, QLatin1Char('|'), 3));
    const QString markup = markupPercent(markups);

    const LineTable &lines = state_.ar_sprTov;
    QStringList &priced = state_.ar_tovart;
    const int top = state_.iTopGr;
    const int end = state_.iEndGr;
    // The range starts one line above iTopGr to take in the group line, and is clamped to both
    // tables so no index runs past either.
    const int first = qMax(top - 1, 0);
    const int last = qMin(end, int(qMin(lines.size(), priced.size())) - 1);
    Attributes attributes;
    QString line;
    for (int i = first; i <= last; ++i) {
        if ((i - (top - 1)) % LinesPerReport == 0 && i >= top)
            progress_.indikator(end - top, i - top, Recounting);
        lines.lineInto(i, &line);
        if (line.isEmpty())
            continue;
        // Lines starting with "@" are copied through unpriced.
        if (line.startsWith(QLatin1Char('@'))) {
            priced[i] = line;
            continue;
        }
        attributes.clear();
        const QStringView rest = afterField(line, FieldSeparators::Record, 4);
        if (!rest.isEmpty())
            for (QStringView a : rest.tokenize(FieldSeparators::Record))
                attributes.append(a);
        const QStringView code = fieldAt(line, FieldSeparators::Record, 4);
        // "0" marks a line no rule has priced yet, which the base-price fallback below looks for.
        QString price = QStringLiteral("0");

        if (markups.isEmpty()) {
            // goodsCode is "код тов:" + code + ")". The path must hold the code and the closed
            // path must hold it followed by ")", so code 12 does not match "код тов:123". Because
            // ")" became spaces in the path, the code has to end the bracket.
            const QString goodsCode = GoodsCode + code + QLatin1Char(')');
            const QStringView goodsCodeOpen = QStringView(goodsCode).chopped(1);
            // Every entry is tried in turn, so the last entry that yields a price wins.
            for (const PriceEntry &e : std::as_const(entries)) {
                if (!e.grouped) {
                    if (const auto p = firstContaining(attributes, e.priceKey))
                        price = p->toString();
                    continue;
                }
                if (std::any_of(attributes.cbegin(), attributes.cend(),
                                [&e](QStringView a) { return a == e.groupAttribute; }))
                    if (const auto p = firstKeyed(attributes, e.priceKey))
                        price = p->toString();
                // A single goods item: its code must end the bracket.
                if (e.path.contains(goodsCodeOpen) && e.pathClosed.contains(goodsCode)) {
                    // A single goods item priced neither by key nor by fixedPrice keeps an empty
                    // price, and the "0" fallback below does not apply to it.
                    price.clear();
                    if (const auto p = firstKeyed(attributes, e.priceKey))
                        price = p->toString();
                    else if (!fixedPrice(e.kind, &price)) {
                        // The status line moves on at once: the office's support reads it here.
                        view.setText(ControlNames::labelFullName, PriceError);
                        qCWarning(lcReference).noquote()
                            << "the price" << displayText(e.kind) << "of the client"
                            << displayText(state_.N_KLAll) << "for the goods" << displayText(code.toString())
                            << "is not a number";
                    }
                }
            }
        } else if (!markup.isEmpty()) {
            // Example: base price 100 and markup 15 give 100 × (1 + 15/100) = 115. Both values
            // pass through StrToMoney and MoneyScale before the multiplication.
            if (const auto base = firstContaining(attributes, BasePrice)) {
                const QString basePrice = kvTrim(base->toString());
                const double result = double(StrToMoney(basePrice)) / MoneyScale *
                                      (1 + double(StrToMoney(markup)) / MoneyScale / 100);
                if (result != 0) {
                    price = formatPrice(result);
                } else {
                    view.setText(ControlNames::labelFullName, MarkupError);
                    price = basePrice;
                }
            }
        }
        if (price == QLatin1String("0"))
            if (const auto base = firstContaining(attributes, BasePrice))
                price = base->toString();

        // The rebuilt line keeps fields 0 to 2, then adds the price and the code, each followed by
        // the record separator.
        priced[i] = fieldAt(line, FieldSeparators::Record, 0) + FieldSeparators::Record +
                    fieldAt(line, FieldSeparators::Record, 1) + FieldSeparators::Record +
                    fieldAt(line, FieldSeparators::Record, 2) + FieldSeparators::Record + price +
                    FieldSeparators::Record + code + FieldSeparators::Record;
    }

    // Without a row in the group table, the mark cannot be set, and the group is priced again on
    // the next call.
    if (groupRow)
        (*groupRow)[2] = PriceMark;
    view.setTextColor(ControlNames::InfoComboGroup, ScreenColors::Green);
    progress_.indikator(end - top, end - top, Recounted);
    view.setProgress(ControlNames::ProgressZaiav, 0,
                     view.control(ControlNames::ProgressZaiav).maximum.value_or(0));
}
