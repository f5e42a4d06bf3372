/*
 * Keeps the order on the screen mirrored in one draft file per company, and brings it back after a
 * reload or a change of company. current() builds a draft from AppState and from the model's
 * edited rows that are not saved yet. store() writes that draft only when its text or its company
 * differs from the last successful write, and write() adds one alert for each run of failures.
 * setAside() saves the order before a load, tick() calls bringBack() when loading finishes, and
 * fill() puts the lines back with the prices now loaded. recordPlacing() must succeed before the
 * order file is created, and placed() or placingFailed() follows it.
 */
#include "order_keeper.h"

#include "app_state.h"
#include "clock.h"
#include "feedback.h"
#include "goods_list.h"
#include "goods_list_model.h"
#include "kvutil.h"
#include "note_presets.h"
#include "order_lines.h"
#include "order_log.h"
#include "order_session.h"
#include "paths.h"
#include "remove_file.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>

namespace {
const QString RestoredTitle = QStringLiteral("Заявка восстановлена");
const QString StampFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");
// The prices that changed are named up to this many; the rest are counted.
constexpr int NamedPriceChanges = 5;

// A start time is accepted only when it parses in StampFormat, seconds included; any other text
// leaves the time already set.
bool isStamp(const QString &text) {
    return QDateTime::fromString(text, StampFormat).isValid();
}
} // namespace

OrderKeeper::OrderKeeper(AppState &state, Feedback &feedback, GoodsListModel &model, OrderLines &lines,
                         GoodsList &goods, OrderSession &session)
    : state_(state), feedback_(feedback), model_(model), lines_(lines), goods_(goods), session_(session) {}

OrderDraft OrderKeeper::current() const {
    const AppState &s = state_;
    OrderDraft d;
    d.connection = s.CurrSelUrConfigName;
    d.client = s.N_KLAll;
    d.timeStart = s.zTimeStart;
    d.date = s.Dat1Sel;
    d.note = s.TextPrimZakaz;
    d.noteSettled = s.KeyFormPrimOK;
    d.placing = placing_;
    d.placingCollection = placingCollection_;
    // Keyed by the index in ar_rez, so an edited row replaces its saved line instead of adding a
    // second one. values() comes out in ascending index, which keeps the screen's order.
    QMap<int, OrderDraft::Line> byLine;
    for (int j = 0; j < s.ar_rez.size(); ++j) {
        const OrderLine &line = s.ar_rez.at(j);
        if (line.ordered())
            byLine.insert(j, {line.code, line.priceText(), line.quantity});
    }
    // A row typed since the last save counts as the screen shows it.
    for (int i = 0; i < model_.count(); ++i) {
        const GoodsRow &r = model_.row(i);
        // An edited row counts only when its index is in range and that line still holds the same
        // code, so a stale row cannot overwrite a different line.
        if (!r.edited || r.line < 0 || r.line >= s.ar_rez.size() || s.ar_rez.at(r.line).code != r.shifr_r)
            continue;
        // Clearing the quantity on screen drops the line even when it was saved as ordered.
        if (r.zaiav.isEmpty())
            byLine.remove(r.line);
        else
            byLine.insert(r.line, {r.shifr_r, IsDigit(r.priceText) ? r.priceText : r.cena, r.zaiav});
    }
    d.lines = byLine.values().toVector();
    return d;
}

bool OrderKeeper::store(const OrderDraft &draft, QString *error) {
    const QStringList text = orderDraftText(draft);
    // Skips the disk only when both the text and the company match the last successful write. The
    // company is part of the check because the same text may belong to another company's file.
    if (text == written_ && writtenFor_ == draft.connection)
        return true;
    const QString path = orderDraftPath(draft.connection);
    QString reason;
    if (!QDir().mkpath(orderDraftFolder())) {
        reason = QStringLiteral("не удалось создать папку ") + orderDraftFolder();
    } else if (writeTextLines(path, text, &reason)) {
        written_ = text;
        writtenFor_ = draft.connection;
        return true;
    }
    // Forgets what was written, so the next call writes again instead of taking the failed text as
    // being on disk.
    written_.clear();
    *error = path + QStringLiteral(": ") + reason;
    return false;
}

bool OrderKeeper::write(const OrderDraft &draft) {
    QString error;
    if (store(draft, &error)) {
        failing_ = false;
        return true;
    }
    // Told once, not at every key; the next change tries again.
    if (!failing_)
        feedback_.showAlertEr(QStringLiteral("Черновик заявки не записан: ") + error);
    // A success resets failing_, so a later run of failures is reported again.
    failing_ = true;
    return false;
}

void OrderKeeper::changed() {
    // Nothing is written while the keeper itself fills or empties the screen, after the order is
    // placed, while comboKlient_Enabled is unset, or while no company is chosen.
    if (quiet_ || closed_ || !state_.comboKlient_Enabled || state_.CurrSelUrConfigName.isEmpty())
        return;
    (void)write(current());
}

void OrderKeeper::tick() {
    const bool loaded = state_.allZagruz;
    // Only a change of allZagruz from false to true brings the order back, so one load restores
    // once. setAside resets loaded_ so that the next finished load counts again.
    if (loaded && !loaded_)
        bringBack();
    loaded_ = loaded;
    // Runs at every tick, so a change no hook reported reaches the draft at the latest one tick
    // later.
    changed();
}

void OrderKeeper::setAside() {
    // A load follows: once it is done, the order of the company then chosen comes back.
    loaded_ = false;
    // loaded_ is already reset above, so even when nothing is set aside, the next load still
    // brings the company's draft back.
    if (!state_.comboKlient_Enabled || quiet_)
        return;
    const OrderDraft draft = current();
    // Kept in memory too: a draft that could not be written still comes back in this run.
    (void)write(draft);
    // Kept in memory even if the write failed; takeDraft looks here before the disk.
    aside_.insert(draft.connection, draft);
    // Keeps the emptying of the screen from writing an empty draft over the one just saved; the
    // guard clears quiet_ on any exit.
    quiet_ = true;
    const auto done = qScopeGuard([this] { quiet_ = false; });
    session_.initNewZaiavk();
    // Forces the next store to write, even when the text matches what this keeper last wrote.
    written_.clear();
    writtenFor_.clear();
}

void OrderKeeper::placed() {
    ended();
    // The rest of placing lets the screen breathe: a tick then must not keep the placed order.
    closed_ = true;
}

void OrderKeeper::ended() {
    const QString connection = state_.CurrSelUrConfigName;
    // Taken before placing_ is cleared below, so it still tells whether this order was being
    // placed.
    const bool placed = !placing_.isEmpty();
    closed_ = false;
    // Removes any copy set aside for this company, so a later bringBack cannot restore the ended
    // order.
    aside_.remove(connection);
    placing_.clear();
    written_.clear();
    writtenFor_.clear();
    if (connection.isEmpty())
        return;
    QString error;
    // A placed order's draft names its file, so it never comes back even when it stays.
    if (!removeFile(orderDraftPath(connection), &error) && !placed)
        feedback_.showAlertEr(
            QStringLiteral("Черновик заявки не удален, при следующем запуске она появится снова: ") + error);
}

bool OrderKeeper::recordPlacing(const QString &fileName, bool collection, QString *error) {
    // Set before store so that current() puts the file name into the draft. On failure it is
    // cleared again, so no later draft names a file that was never created.
    placing_ = fileName;
    placingCollection_ = collection;
    if (store(current(), error))
        return true;
    *error = QStringLiteral("не удалось записать черновик ") + *error;
    placing_.clear();
    return false;
}

void OrderKeeper::placingFailed() {
    placing_.clear();
    changed();
}

void OrderKeeper::drop(const QString &path, const QString &why) {
    QString error;
    if (!removeFile(path, &error))
        qCWarning(lcOrder).noquote() << "the draft was not removed:" << error;
    feedback_.showAlertEr(QStringLiteral("Незавершенная заявка не восстановлена: ") + why);
}

void OrderKeeper::keepUnread(const QString &path, const QString &why) {
    // The unread file is moved to a name with a time suffix, so the next write at the draft's path
    // does not overwrite it.
    const QString kept =
        path + QStringLiteral(".neprochitan-") + clockNow().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString message = QStringLiteral("Черновик заявки не прочитан: ") + path + QStringLiteral(": ") + why;
    if (QFile::rename(path, kept))
        message += QStringLiteral(". Он сохранен как ") + kept + QLatin1Char('.');
    else
        message += QStringLiteral(". Сохранить его под другим именем не удалось: новая заявка запишется на "
                                  "его место.");
    feedback_.showAlertEr(message);
}

bool OrderKeeper::takeDraft(OrderDraft *draft, int *dropped, QString *source) {
    const AppState &s = state_;
    const QString connection = s.CurrSelUrConfigName;
    *source = orderDraftPath(connection);
    // The copy in memory comes first: it holds the order even when writing its file failed.
    if (aside_.contains(connection)) {
        *draft = aside_.take(connection);
        return true;
    }
    // The first version's file in the work folder PathSaveNowZ is tried only when the company's
    // own file is missing.
    if (!QFileInfo::exists(*source)) {
        *source = legacyOrderDraftPath(s.PathSaveNowZ);
        if (!QFileInfo::exists(*source))
            return false;
    }
    QStringList text;
    // A file larger than MaxDraftFileBytes is never read. The reason given to keepUnread then
    // names the limit in MB, which is 8 for 8 << 20 bytes.
    const bool tooLarge = QFileInfo(*source).size() > MaxDraftFileBytes;
    const TextRead read = tooLarge ? TextRead{} : readTextLines(*source, &text);
    if (!read.ok()) {
        keepUnread(*source,
                   tooLarge ? QStringLiteral("файл больше %1 МБ").arg(MaxDraftFileBytes >> 20) : read.error);
        return false;
    }
    const DraftRead parsed = parseOrderDraft(text);
    // A file without the draft header is removed through drop, not set aside.
    if (!parsed.valid) {
        drop(*source, QStringLiteral("файл ") + *source + QStringLiteral(" поврежден"));
        return false;
    }
    // The first version's draft of another company in the same folder is left for that company.
    if (parsed.draft.connection != connection)
        return false;
    *draft = parsed.draft;
    *dropped = parsed.droppedLines;
    return true;
}

bool OrderKeeper::placedAlready(const OrderDraft &draft) {
    const AppState &s = state_;
    const QString archive = joinPath(s.PathSaveNowZ, s.pReservMail);
    // Outside the collection mode, the order counts as placed when its file exists in the work
    // folder or in the folder pReservMail beneath it.
    if (!draft.placingCollection)
        return QFileInfo::exists(joinPath(s.PathSaveNowZ, draft.placing)) ||
               QFileInfo::exists(joinPath(archive, draft.placing));
    // The collection file holds the order's header, closed by its stamp, once the order is placed.
    const QString stamp = draft.placing.section(QLatin1Char('.'), 0, 0);
    QStringList collection;
    if (readTextLines(joinPath(s.PathSaveNowZ, QStringLiteral("zakaz.txt")), &collection).ok())
        for (const QString &line : collection)
            if (line.startsWith(QLatin1Char('@')) && line.endsWith(QLatin1Char(';') + stamp))
                return true;
    // Its archive copy, written first, without the collection's lines is half an order: it goes, and
    // the order comes back to be placed whole.
    QString error;
    // Returns false, so the draft is restored and placed again; a failure to remove the copy is
    // only logged.
    if (!removeFile(joinPath(archive, draft.placing), &error))
        qCWarning(lcOrder).noquote() << "a half-placed order's copy stays:" << error;
    return false;
}

bool OrderKeeper::bringBack() {
    AppState &s = state_;
    // An order typed meanwhile is not mixed with the draft; the draft waits for the next load.
    if (s.comboKlient_Enabled || s.CurrSelUrConfigName.isEmpty() || quiet_)
        return false;
    OrderDraft draft;
    int dropped = 0;
    QString source;
    if (!takeDraft(&draft, &dropped, &source))
        return false;
    if (!draft.placing.isEmpty() && placedAlready(draft)) {
        // The draft of an order that is already placed is removed, and the agent is told; nothing
        // is put on the screen.
        QString error;
        if (!removeFile(source, &error))
            qCWarning(lcOrder).noquote() << "a placed order's draft stays:" << error;
        feedback_.showAlertOk(QStringLiteral("Заявка ") + draft.placing +
                                  QStringLiteral(" была оформлена до закрытия программы и второй раз не "
                                                 "оформляется."),
                              QStringLiteral("Заявка оформлена"));
        return false;
    }
    // The restored order is no longer being placed, so the draft written by fill carries no file
    // name.
    draft.placing.clear();
    // The first version's file is removed only after a successful fill, because fill has already
    // written the company's own draft.
    const bool legacy = source == legacyOrderDraftPath(s.PathSaveNowZ);
    const bool filled = fill(draft, dropped);
    if (filled && legacy) {
        QString error;
        if (!removeFile(source, &error))
            qCWarning(lcOrder).noquote() << "the first version's draft stays:" << error;
    }
    return filled;
}

bool OrderKeeper::fill(const OrderDraft &draft, int dropped) {
    AppState &s = state_;
    const QString path = orderDraftPath(draft.connection);
    bool isNumber = false;
    // The client must be a number that ar_sprKlIndex maps to a row inside ComboKlients. For
    // example, "abc" fails the number test, and a number missing from the map gives -1.
    const int row = s.ar_sprKlIndex.value(draft.client.toInt(&isNumber), -1);
    if (!isNumber || row < 0 || row >= s.ComboKlients.count()) {
        drop(path, QStringLiteral("покупателя ") + draft.client + QStringLiteral(" нет в справочнике"));
        return false;
    }
    // quiet_ stays set while the client and the lines are filled, so no half-filled screen reaches
    // the draft; the guard clears it on any early return.
    quiet_ = true;
    auto done = qScopeGuard([this] { quiet_ = false; });
    s.ComboKlients.setCurrentIndex(row);

    // The first line of each code, for its price and name in the references now loaded.
    const QHash<QString, int> firstLine = lines_.firstLines(draft.lines);
    QVector<OrderDraft::Line> wanted;
    QStringList priceChanges;
    for (const OrderDraft::Line &line : draft.lines) {
        // Every repeat of a code uses the price of its first line.
        const int j = firstLine.value(line.code, -1);
        // Goods the references no longer have, or the client may not buy, do not come back.
        const QString price = j < 0 ? QString() : goods_.clientPrice(j);
        if (price.isEmpty())
            continue;
        // Compares money values, not the text of the prices.
        if (StrToMoney(price) != StrToMoney(line.price))
            priceChanges << kvSplit(s.ar_sprTov.value(j), QLatin1Char(';'), 0) + QStringLiteral(": ") +
                                line.price + QStringLiteral(" → ") + price;
        wanted.append({line.code, price, line.quantity});
    }
    const int filled = lines_.fillByCode(wanted);
    // Counts every draft line that did not come back. For example, 10 lines with 7 filled and 1
    // already dropped while parsing gives 1 + 10 − 7 = 4.
    dropped += int(draft.lines.size()) - filled;
    // quiet_ is cleared by hand before drop removes the draft file and tells the agent.
    if (filled == 0) {
        done.dismiss();
        quiet_ = false;
        drop(path, QStringLiteral("ни одного товара нет в справочнике"));
        return false;
    }
    lines_.startOrder();
    // The start time goes into the order's header: only a time as this program writes it is taken.
    if (isStamp(draft.timeStart))
        s.zTimeStart = draft.timeStart;
    s.Dat1Sel = draft.date;
    // The note is cleaned again because the draft file is outside input.
    s.TextPrimZakaz = cleanNote(draft.note);
    s.KeyFormPrimOK = draft.noteSettled;
    goods_.SwitchAllSkladSwitch(true);
    goods_.ListTov1Change(0);
    done.dismiss();
    quiet_ = false;
    // Clearing written_ makes the restored order be written even if the file already holds the
    // same text.
    written_.clear();
    (void)write(current());

    QString message = QStringLiteral("Восстановлена незавершенная заявка: строк ") + QString::number(filled) +
                      QLatin1Char('.');
    if (dropped > 0)
        message += QStringLiteral("\r\nНе восстановлено строк: ") + QString::number(dropped) +
                   QStringLiteral(" (товара нет в справочнике или строка повреждена).");
    // At most NamedPriceChanges changes are named. For example, 7 changes give the count 7, five
    // names and "; ...".
    if (!priceChanges.isEmpty()) {
        message += QStringLiteral("\r\nЦены по справочнику изменились, строк ") +
                   QString::number(priceChanges.size()) + QStringLiteral(": ") +
                   priceChanges.mid(0, NamedPriceChanges).join(QStringLiteral("; "));
        if (priceChanges.size() > NamedPriceChanges)
            message += QStringLiteral("; ...");
        message += QLatin1Char('.');
    }
    feedback_.showAlertOk(message, RestoredTitle);
    return true;
}

void OrderKeeper::tellWaitingElsewhere() {
    // The agent is told at most once in this keeper's life, whether or not anything was waiting.
    if (toldElsewhere_)
        return;
    toldElsewhere_ = true;
    const AppState &s = state_;
    QStringList waiting;
    const QDir folder(orderDraftFolder());
    for (const QFileInfo &file :
         folder.entryInfoList({QStringLiteral("chernovik-*.txt")}, QDir::Files, QDir::Name)) {
        QStringList text;
        // Files that are too large or cannot be read are skipped without a message.
        if (file.size() > MaxDraftFileBytes || !readTextLines(file.filePath(), &text).ok())
            continue;
        const DraftRead read = parseOrderDraft(text);
        const QString &connection = read.draft.connection;
        // A company is listed only for a valid draft that has lines, belongs to another company
        // than the one chosen, and whose company is among the items of ComboUrLic.
        if (read.valid && !read.draft.lines.isEmpty() && connection != s.CurrSelUrConfigName &&
            s.ComboUrLic.items().contains(connection))
            waiting << QStringLiteral("«") + connection + QStringLiteral("»");
    }
    if (waiting.isEmpty())
        return;
    feedback_.showAlertOk(QStringLiteral("Незавершенная заявка ждет в юр.лице ") +
                              waiting.join(QStringLiteral(", ")) +
                              QStringLiteral(". Выберите его в списке юр.лиц, и заявка откроется."),
                          QStringLiteral("Незавершенная заявка"));
}
