/*
 * Gathers the entries of one search window, for goods or for clients, and answers the typed query
 * from them. The constructor starts a build that runs in slices of sliceMs_ milliseconds on a
 * zero-interval timer. When the all-goods switch is on, each group of state_.ar_gr is priced
 * first. Lines are then listed a thousand at a time into ar_, lines_ and index_, and built() hands
 * them to results_. Typing zeroes tag_, and the find timer counts it up and queues Find at
 * TagSearch; a Find asked for during the build waits for built(). FormHide turns the confirmed,
 * selected row into the current goods line or client.
 */
#include "find_session.h"

#include "app_state.h"
#include "client_prices.h"
#include "control_names.h"
#include "field_separators.h"
#include "goods_list.h"
#include "goods_list_model.h"
#include "goods_reference.h"
#include "kvutil.h"
#include "record_fields.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>
#include <memory>
#include <utility>

namespace {
// The goods lines or client rows of one listing step: a share well under a slice.
constexpr int LinesPerStep = 1000;

QString entryText(QStringView name, QStringView price) {
    return name + FindResultsModel::PriceMark + price;
}
} // namespace

FindSession::FindSession(AppState &state, FindModules modules, const QString &button, QObject *parent,
                         int sliceMs)
    : QObject(parent), state_(state), modules_(modules),
      kind_(button == ControlNames::SBFindTov ? FindKind::Tovar : FindKind::Klient), results_(this),
      sliceMs_(sliceMs) {
    timer_.setInterval(TimerInterval);
    connect(&timer_, &QTimer::timeout, this, &FindSession::TimerFindTimer);
    // A zero interval runs the next slice as soon as the event loop is free, so the window keeps
    // answering between slices.
    buildTimer_.setInterval(0);
    connect(&buildTimer_, &QTimer::timeout, this, &FindSession::buildSlice);
    if (kind_ == FindKind::Klient) {
        caption_ = QStringLiteral("поиск клиента");
    } else {
        favourites_ = std::make_unique<FavouriteCodes>(state_.predZaiav);
        allGoods_ = state_.view.isChecked(ControlNames::SwitchAllSklad);
        // Listing the whole stock reads state_.ar_tovart, which pricing fills group by group, so
        // the build starts with Pricing.
        if (allGoods_)
            stage_ = Stage::Pricing;
        caption_ = allGoods_ ? QStringLiteral("поиск наименования")
                             : QStringLiteral("поиск наименования, в группе: ") + state_.CurrGroup;
    }
    applyRowLook(kind_ == FindKind::Tovar ? state_.ListFindTovRowHeight : state_.ListFindKlRowHeight);
    EditFindChange(QString());
    tag_ = TagOpening;
    buildSlice();
}

// A hundred thousand entries take longer than a frame to free: a pool thread lets go of them. The
// list lets go of its share first, so the last share, which frees them, is the pool thread's.
FindSession::~FindSession() {
    results_.setEntries({}, {});
    struct Entries {
        QStringList ar;
        QVector<int> lines;
        SearchIndex index;
    };
    auto entries = std::make_shared<Entries>();
    entries->ar.swap(ar_);
    entries->lines.swap(lines_);
    entries->index = std::move(index_);
    // Without an application there is no pool to hand the entries to; the shared pointer then
    // frees them here when the destructor ends.
    if (QCoreApplication::instance())
        QThreadPool::globalInstance()->start([entries = std::move(entries)]() mutable { entries.reset(); });
}

void FindSession::buildSlice() {
    QElapsedTimer slice;
    slice.start();
    // A step is one group or at most LinesPerStep lines, so a slice overruns sliceMs_ by at most
    // one step.
    while (buildStep()) {
        if (slice.elapsed() >= sliceMs_) {
            buildTimer_.start();
            if (findWhenBuilt_)
                showGathering();
            return;
        }
    }
    buildTimer_.stop();
}

void FindSession::showGathering() {
    countText_ = QStringLiteral("к-во: %1  /  список готовится...").arg(ar_.size());
    emit changed();
}

void FindSession::finishBuilding() {
    while (buildStep()) {
    }
    buildTimer_.stop();
}

bool FindSession::buildStep() {
    switch (stage_) {
    case Stage::Pricing:
        // Groups are looked up anew at every step: the list of groups is the state's, not ours.
        if (nextGroup_ < state_.ar_gr.size())
            priceGroup(state_.ar_gr.at(nextGroup_++));
        else
            stage_ = Stage::Listing;
        return true;
    case Stage::Listing: {
        const bool more = kind_ == FindKind::Klient ? listClients()
                          : allGoods_               ? listGoods()
                                                    : listShownGroup();
        // built() runs once, on the step that finds nothing more; every later step in Ready
        // returns false.
        if (!more)
            built();
        return more;
    }
    case Stage::Ready:
        break;
    }
    return false;
}

bool FindSession::listShownGroup() {
    const GoodsListModel &rows = modules_.goodsRows;
    // nextLine_ counts the rows of the shown list here, while each entry keeps the row's own line
    // in the goods reference.
    if (nextLine_ >= rows.count())
        return false;
    for (const int end = qMin(rows.count(), nextLine_ + LinesPerStep); nextLine_ < end; ++nextLine_) {
        const GoodsRow &r = rows.row(nextLine_);
        colors_ << goodsNameColor(r.shifr_r, *favourites_, state_.ar_sprTov, r.line, state_);
        addEntry(entryText(r.name, r.cena), r.line);
    }
    return true;
}

bool FindSession::listGoods() {
    const AppState &s = state_;
    const int lines = int(qMin(s.ar_tovart.size(), s.ar_sprTov.size()));
    if (nextLine_ >= lines)
        return false;
    for (const int end = qMin(lines, nextLine_ + LinesPerStep); nextLine_ < end; ++nextLine_) {
        const QString &priced = s.ar_tovart.at(nextLine_);
        // Empty lines and lines starting with '@' become no entry, but nextLine_ still moves on,
        // so each entry keeps its own line number.
        if (priced.isEmpty() || priced.startsWith(QLatin1Char('@')))
            continue;
        const QString code = fieldAt(priced, FieldSeparators::Record, 4).toString();
        colors_ << goodsNameColor(code, *favourites_, s.ar_sprTov, nextLine_, s);
        addEntry(entryText(fieldAt(priced, FieldSeparators::Record, 0),
                           fieldAt(priced, FieldSeparators::Record, 3)),
                 nextLine_);
    }
    return true;
}

bool FindSession::listClients() {
    const int rows = int(state_.ar_sprKl.size());
    if (nextLine_ >= rows)
        return false;
    for (const int end = qMin(rows, nextLine_ + LinesPerStep); nextLine_ < end; ++nextLine_)
        addEntry(state_.ar_sprKl.name(nextLine_), nextLine_);
    return true;
}

// The three lists grow together, so an entry's index is the same in ar_, lines_ and index_.
void FindSession::addEntry(const QString &text, int line) {
    ar_ << text;
    lines_ << line;
    index_.append(text);
}

// Every entry is in: the list takes them in one step, and a search asked for meanwhile runs.
void FindSession::built() {
    stage_ = Stage::Ready;
    favourites_.reset();
    // colors_ is moved out and left empty; ar_ is shared with the list and kept for ListRezChange
    // and FormHide.
    results_.setEntries(ar_, std::exchange(colors_, {}), kind_ == FindKind::Tovar);
    if (findWhenBuilt_) {
        findWhenBuilt_ = false;
        Find();
    }
}

void FindSession::priceGroup(const QString &group) {
    // Each call overwrites state_.CurrGroup, so a full build leaves it at the last group priced.
    state_.CurrGroup = group;
    modules_.goods.Opred_iTopGriEndGr(group);
    modules_.prices.TovarFromFile(kvSplit(state_.InfoKl, QLatin1Char('|'), 2));
}

// A height from the settings file is bounded like a zoomed one.
void FindSession::applyRowLook(double storedHeight) {
    // Written as a negated comparison, so a NaN stored height also falls back to the font's own
    // height.
    if (!(storedHeight >= 1)) {
        results_.setRowLook(results_.fontSize(), 0);
        return;
    }
    // A stored 1000 becomes MaxRowHeight; the font is two pixels under the row, as in
    // ListBoxZoomFont.
    const int height = qBound(MinRowHeight, qRound(qMin(storedHeight, double(MaxRowHeight))), MaxRowHeight);
    results_.setRowLook(height - 2, height);
}

void FindSession::EditFindChange(const QString &text) {
    query_ = text.left(MaxQueryLength);
    infoPos_.clear();
    tag_ = 0;
    emit changed();
}

void FindSession::TimerFindTimer() {
    ++tag_;
    // Each edit zeroes tag_, so the search runs only once TagSearch ticks pass without typing;
    // from TagWrap the count is set back to TagIdle.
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
    if (tag_ >= TagWrap)
        tag_ = TagIdle;
}

void FindSession::Find() {
    // A search asked for before the list is ready is kept for built(), and the count gathered so
    // far is shown meanwhile.
    if (building()) {
        findWhenBuilt_ = true;
        showGathering();
        return;
    }
    const QVector<int> &found = index_.find(query_.trimmed());
    results_.setFound(found);
    selected_ = -1;
    countText_ = QStringLiteral("к-во: %1  /  %2").arg(ar_.size()).arg(found.size());
    emit changed();
}

void FindSession::ListRezChange(int row) {
    const int entry = results_.entryAt(row);
    // selected_ is a row of the result list, not an entry, and it is -1 when the row holds no
    // entry.
    selected_ = entry < 0 ? -1 : row;
    if (entry < 0) {
        infoPos_.clear();
        emit changed();
        return;
    }
    const QString &text = ar_.at(entry);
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
    windowTag_ = 1;
}

void FindSession::close() {
    closed_ = true;
    timer_.stop();
    buildTimer_.stop();
}

FindChoice FindSession::FormHide(bool paymentTabActive) {
    close();
    // The confirmation is used once: it is cleared here, so a later hiding without confirm()
    // chooses nothing.
    const bool confirmed = windowTag_ == 1;
    windowTag_ = 0;
    shown_ = false;
    const int entry = results_.entryAt(selected_);
    if (!confirmed || entry < 0 || ar_.at(entry).isEmpty())
        return FindChoice::None;
    const int line = lines_.at(entry);
    if (kind_ == FindKind::Tovar) {
        if (!chooseGoodsLine(line))
            return FindChoice::None;
        state_.afterFFind = true;
        return FindChoice::Goods;
    }
    // With the payment tab active, the client is chosen in the payment box; otherwise it is chosen
    // in the order's client box.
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
    // With the switch off, a line shown in the goods list is chosen by its row there. Otherwise,
    // or when the line is not shown, it is added from the reference.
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
    if (priced.isEmpty() || priced.startsWith(QLatin1Char('@')))
        return false;
    modules_.goodsList.AddListTovItem(priced, line);
    return true;
}

void FindSession::ListBoxZoomFont(bool grow) {
    if (results_.rowCount() == 0)
        return;
    int height = results_.rowHeight();
    // A row height of 0 means the font sets the height: a font of 16 gives a row of 18.
    if (height == 0)
        height = qRound(results_.fontSize()) + 2;
    if ((!grow && height <= MinRowHeight) || (grow && height >= MaxRowHeight))
        return;
    height += grow ? 1 : -1;
    results_.setRowLook(height - 2, height);
    (kind_ == FindKind::Tovar ? state_.ListFindTovRowHeight : state_.ListFindKlRowHeight) = float(height);
    // A row of 20 gets an 18-pixel list font and an edit font of 26.
    editFontSize_ = 1.3 * height;
    emit changed();
}
