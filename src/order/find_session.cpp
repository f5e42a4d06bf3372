/*
 * Runs one search window over goods or clients. The constructor builds parallel lists: ar_ holds
 * each entry's text, lines_ its goods line or client row, and arDop_ its goods reference line.
 * index_ searches ar_, and results_ holds what it found. Typing restarts a tick count, and Find
 * runs once timer_ has ticked up to TagSearch, so the search waits for a pause. On closing,
 * FormHide turns a confirmed, selected result into a goods row in the list or a client chosen in a
 * combo box.
 */
#include "find_session.h"

#include "app_state.h"
#include "client_prices.h"
#include "control_names.h"
#include "goods_list.h"
#include "goods_list_model.h"
#include "goods_reference.h"
#include "kvutil.h"
#include "record_fields.h"

namespace {
constexpr QChar Sep = QLatin1Char(';');

// An entry is the name, then the model's PriceMark, then the price; ListRezChange takes the price
// back from after the last mark.
QString entryText(QStringView name, QStringView price) {
    return name + FindResultsModel::PriceMark + price;
}
} // namespace

FindSession::FindSession(AppState &state, FindModules modules, const QString &button, QObject *parent)
    : QObject(parent), state_(state), modules_(modules),
      kind_(button == ControlNames::SBFindTov ? FindKind::Tovar : FindKind::Klient), results_(this) {
    timer_.setInterval(TimerInterval);
    connect(&timer_, &QTimer::timeout, this, &FindSession::TimerFindTimer);
    if (kind_ == FindKind::Tovar)
        openGoods();
    else
        openClients();
    index_.setEntries(ar_);
    applyRowLook(kind_ == FindKind::Tovar ? state_.ListFindTovRowHeight : state_.ListFindKlRowHeight);
    // EditFindChange resets tag_ to 0, so tag_ is set only after it: the first search's wait
    // counts from TagOpening.
    EditFindChange(QString());
    tag_ = TagOpening;
}

void FindSession::openGoods() {
    AppState &s = state_;
    QVector<QColor> colors;
    const FavouriteCodes favourites(s.predZaiav);
    // Without the basket, only the rows of the shown group are searched, each with the price its
    // row shows.
    if (!s.view.isChecked(ControlNames::SwitchAllSklad)) {
        const GoodsListModel &rows = modules_.goodsRows;
        ar_.reserve(rows.count());
        for (int i = 0; i < rows.count(); ++i) {
            const GoodsRow &r = rows.row(i);
            // ar_, arDop_, lines_ and colors grow together, one item per entry, so one entry index
            // reaches all four.
            ar_ << entryText(r.name, r.cena);
            arDop_ << s.ar_sprTov.value(r.line);
            lines_ << r.line;
            colors << goodsNameColor(r.shifr_r, favourites, arDop_.last(), s);
        }
        caption_ = QStringLiteral("поиск наименования, в группе: ") + s.CurrGroup;
    } else {
        // With the basket, each group is made current and priced in turn, which leaves CurrGroup
        // at the last group of ar_gr.
        for (const QString &group : std::as_const(s.ar_gr))
            priceGroup(group);
        // Only lines that both tables hold are read. Empty lines and group lines, which start with
        // "@", make no entry.
        const int end = int(qMin(s.ar_tovart.size(), s.ar_sprTov.size()));
        for (int i = 0; i < end; ++i) {
            const QString &priced = s.ar_tovart.at(i);
            if (priced.isEmpty() || priced.startsWith(QLatin1Char('@')))
                continue;
            // In a priced line, field 0 is the name, field 3 the price and field 4 the code.
            const QString code = fieldAt(priced, Sep, 4).toString();
            ar_ << entryText(fieldAt(priced, Sep, 0), fieldAt(priced, Sep, 3));
            arDop_ << s.ar_sprTov.at(i);
            lines_ << i;
            colors << goodsNameColor(code, favourites, arDop_.last(), s);
        }
        caption_ = QStringLiteral("поиск наименования");
    }
    results_.setEntries(ar_, colors, true);
}

void FindSession::openClients() {
    ar_.reserve(state_.ar_sprKl.size());
    // A client's row in the clients table serves as its line.
    for (int row = 0; row < state_.ar_sprKl.size(); ++row) {
        ar_ << state_.ar_sprKl.name(row);
        lines_ << row;
    }
    caption_ = QStringLiteral("поиск клиента");
    results_.setEntries(ar_, {});
}

void FindSession::priceGroup(const QString &group) {
    state_.CurrGroup = group;
    modules_.goods.Opred_iTopGriEndGr(group);
    // The group is made current before it is located and priced with field 2 of InfoKl split at
    // "|".
    modules_.prices.TovarFromFile(kvSplit(state_.InfoKl, QLatin1Char('|'), 2));
}

// A height from the settings file is bounded like a zoomed one.
void FindSession::applyRowLook(double storedHeight) {
    // The negated test also catches NaN: a height below 1, or one that is not a number, keeps the
    // font size and gives the rows no fixed height (0).
    if (!(storedHeight >= 1)) {
        results_.setRowLook(results_.fontSize(), 0);
        return;
    }
    // A stored height is cut to MaxRowHeight before rounding and kept at least MinRowHeight; the
    // font is 2 pixels smaller than the row.
    const int height = qBound(MinRowHeight, qRound(qMin(storedHeight, double(MaxRowHeight))), MaxRowHeight);
    results_.setRowLook(height - 2, height);
}

void FindSession::EditFindChange(const QString &text) {
    // The query is cut to MaxQueryLength, the shown info is cleared and the tick count restarts,
    // so a search waits for TagSearch quiet ticks.
    query_ = text.left(MaxQueryLength);
    infoPos_.clear();
    tag_ = 0;
    emit changed();
}

void FindSession::TimerFindTimer() {
    ++tag_;
    if (tag_ == TagSearch) {
        // After the current event, as the window's own search thread handed it over; a window
        // closed meanwhile drops it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!closed_)
                    Find();
            },
            Qt::QueuedConnection);
    }
    // Past TagWrap the count falls back to TagIdle rather than growing without end.
    if (tag_ >= TagWrap)
        tag_ = TagIdle;
}

void FindSession::Find() {
    // A new result clears the selection, since the old row may now show another entry.
    const QVector<int> &found = index_.find(query_.trimmed());
    results_.setFound(found);
    selected_ = -1;
    // All entries, then those found: for example "к-во: 120  /  7".
    countText_ = QStringLiteral("к-во: %1  /  %2").arg(ar_.size()).arg(found.size());
    emit changed();
}

void FindSession::ListRezChange(int row) {
    const int entry = results_.entryAt(row);
    selected_ = entry < 0 ? -1 : row;
    // A row with no entry clears the selection and the info text.
    if (entry < 0) {
        infoPos_.clear();
        emit changed();
        return;
    }
    const QString &text = ar_.at(entry);
    // Choosing the same text again changes nothing and signals nothing.
    if (text == infoPos_)
        return;
    infoPos_ = text;
    dopInfo_.clear();
    if (kind_ == FindKind::Tovar) {
        // As the row shows it: the price is what follows the last mark.
        const qsizetype mark = text.lastIndexOf(FindResultsModel::PriceMark);
        if (mark >= 0)
            dopInfo_ = text.mid(mark + FindResultsModel::PriceMark.size());
    }
    emit changed();
}

void FindSession::confirm() {
    // FormHide reads this tag to tell a confirmed close from any other.
    windowTag_ = 1;
}

void FindSession::close() {
    closed_ = true;
    timer_.stop();
}

FindChoice FindSession::FormHide(bool paymentTabActive) {
    // Closing first stops the timer and makes any queued search drop itself; the tag is reset so
    // that a later showing starts unconfirmed.
    close();
    const bool confirmed = windowTag_ == 1;
    windowTag_ = 0;
    shown_ = false;
    const int entry = results_.entryAt(selected_);
    // Nothing is chosen unless the window was confirmed and the selected row maps to a non-empty
    // entry.
    if (!confirmed || entry < 0 || ar_.at(entry).isEmpty())
        return FindChoice::None;
    const int line = lines_.at(entry);
    if (kind_ == FindKind::Tovar) {
        if (!chooseGoodsLine(line))
            return FindChoice::None;
        // afterFFind is set only when a goods row was chosen or added; scroll mode then brings
        // that row back.
        state_.afterFFind = true;
        return FindChoice::Goods;
    }
    // On the payment tab the client is chosen in that tab's box, not in the order's.
    ChoiceBox &box = paymentTabActive ? state_.ComboMoney_klient : state_.ComboKlients;
    // The box is filled from the same clients table; should it have been reloaded since the window
    // opened, the row is only trusted when it still holds the name.
    const int item = box.itemText(line) == ar_.at(entry) ? line : box.findText(ar_.at(entry));
    if (item < 0)
        return FindChoice::None;
    box.setCurrentIndex(item);
    return FindChoice::Client;
}

bool FindSession::chooseGoodsLine(int line) {
    AppState &s = state_;
    const GoodsListModel &rows = modules_.goodsRows;
    // Without the basket, a row already in the list for the line is chosen instead of being added
    // a second time. With the basket, or when no row has the line, the line is added.
    if (!s.view.isChecked(ControlNames::SwitchAllSklad)) {
        for (int i = 0; i < rows.count(); ++i)
            if (rows.row(i).line == line) {
                modules_.goodsList.ListTov1Change(i);
                return true;
            }
    }
    if (line < 0 || line >= s.ar_sprTov.size())
        return false;
    if (s.ar_tovart.value(line).isEmpty()) {
        // Not priced yet: its group becomes the current one and is priced.
        for (int i = line; i >= 0; --i)
            if (s.ar_sprTov.at(i).startsWith(QLatin1Char('@'))) {
                priceGroup(s.ar_sprTov.at(i).mid(1));
                break;
            }
    }
    const QString priced = s.ar_tovart.value(line);
    // A line that is still unpriced, or is a group line itself, adds nothing.
    if (priced.isEmpty() || priced.startsWith(QLatin1Char('@')))
        return false;
    modules_.goodsList.AddListTovItem(priced, line);
    return true;
}

void FindSession::ListBoxZoomFont(bool grow) {
    // An empty result has no rows to zoom.
    if (results_.rowCount() == 0)
        return;
    int height = results_.rowHeight();
    // Rows without a fixed height count as the font size plus 2, the gap applyRowLook keeps: a
    // font of 14 gives 16, which grows to 17.
    if (height == 0)
        height = qRound(results_.fontSize()) + 2;
    // Zooming stops at MinRowHeight going down and at MaxRowHeight going up.
    if ((!grow && height <= MinRowHeight) || (grow && height >= MaxRowHeight))
        return;
    height += grow ? 1 : -1;
    results_.setRowLook(height - 2, height);
    (kind_ == FindKind::Tovar ? state_.ListFindTovRowHeight : state_.ListFindKlRowHeight) = float(height);
    // The edit box's font follows the rows: a row height of 20 gives 26.
    editFontSize_ = 1.3 * height;
    emit changed();
}
