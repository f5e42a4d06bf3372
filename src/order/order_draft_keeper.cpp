/*
 * Keeps the order in progress on disk as a draft and brings it back after a load of the company's
 * references finishes. tick() is the driver: when allZagruz turns from false to true it calls
 * restore(), and then it calls keep(). keep() builds the text from current() and writes it only
 * when it differs from written_, the last text it wrote. restore() checks the file, the company
 * and the client before it fills anything, and then sets written_ so that the restored draft is
 * not written back at once. drop() deletes a draft that cannot be used and says why.
 */
#include "order_draft_keeper.h"

#include "app_state.h"
#include "feedback.h"
#include "goods_list.h"
#include "goods_list_model.h"
#include "kvutil.h"
#include "order_lines.h"
#include "order_log.h"
#include "remove_file.h"
#include "text_file.h"

#include <QFileInfo>
#include <QMap>

namespace {
const QString RestoredTitle = QStringLiteral("Заявка восстановлена");
} // namespace

// Any reason removeFile gives for failing comes back through error.
bool removeOrderDraft(const QString &workFolder, QString *error) {
    return removeFile(orderDraftPath(workFolder), error);
}

OrderDraftKeeper::OrderDraftKeeper(AppState &state, Feedback &feedback, GoodsListModel &model,
                                   OrderLines &lines, GoodsList &goods)
    : state_(state), feedback_(feedback), model_(model), lines_(lines), goods_(goods) {}

// The saved lines come from ar_rez first, and the edited rows of the goods list are then laid over
// them.
OrderDraft OrderDraftKeeper::current() const {
    const AppState &s = state_;
    OrderDraft d;
    d.connection = s.CurrSelUrConfigName;
    d.client = s.N_KLAll;
    d.timeStart = s.zTimeStart;
    d.date = s.Dat1Sel;
    d.note = s.TextPrimZakaz;
    d.noteSettled = s.KeyFormPrimOK;
    QMap<int, OrderDraft::Line> byLine;
    for (int j = 0; j < s.ar_rez.size(); ++j) {
        const OrderLine &line = s.ar_rez.at(j);
        if (line.ordered())
            byLine.insert(j, {line.code, line.priceText(), line.quantity});
    }
    // A row typed since the last save counts as the screen shows it.
    for (int i = 0; i < model_.count(); ++i) {
        const GoodsRow &r = model_.row(i);
        // A row counts only when its line is inside ar_rez and that line still has the row's code;
        // other rows are passed over.
        if (!r.edited || r.line < 0 || r.line >= s.ar_rez.size() || s.ar_rez.at(r.line).code != r.shifr_r)
            continue;
        // An edited row whose quantity was cleared takes its saved line out of the draft.
        if (r.zaiav.isEmpty())
            byLine.remove(r.line);
        else
            byLine.insert(r.line, {r.shifr_r, IsDigit(r.priceText) ? r.priceText : r.cena, r.zaiav});
    }
    d.lines = byLine.values().toVector();
    return d;
}

// Nothing is written until comboKlient_Enabled is set and the work folder is known.
void OrderDraftKeeper::keep() {
    if (!state_.comboKlient_Enabled || state_.PathSaveNowZ.isEmpty())
        return;
    const QStringList text = orderDraftText(current());
    // The text is the same as the last one written, so the file is not rewritten on every tick.
    if (text == written_)
        return;
    const QString path = orderDraftPath(state_.PathSaveNowZ);
    QString error;
    if (!writeTextLines(path, text, &error)) {
        // Told once, not every second; the next change tries again.
        if (!failing_)
            feedback_.showAlertEr(QStringLiteral("Черновик заявки не записан: ") + path +
                                  QStringLiteral(": ") + error);
        // failing_ keeps the alert to the first failure of a run and is cleared by the next good
        // write.
        failing_ = true;
        return;
    }
    failing_ = false;
    // written_ changes only after a good write, so a failed text is tried again on the next call.
    written_ = text;
}

// Called once per second by the main window's timer.
void OrderDraftKeeper::tick() {
    const bool loaded = state_.allZagruz;
    if (loaded && !loaded_)
        restore();
    // loaded_ holds the last allZagruz, so restore() runs once for each false-to-true change.
    // RecOK sets allZagruz to false before a synchronisation, so the load after it brings the
    // draft back too.
    loaded_ = loaded;
    // Runs after restore(). Because restore() has set written_ to the restored text, nothing is
    // written unless the screen differs from it.
    keep();
}

// Deletes the file so the same broken draft is not offered at every load. A failed delete is only
// logged, and the alert is shown either way.
void OrderDraftKeeper::drop(const QString &why) {
    QString error;
    if (!removeOrderDraft(state_.PathSaveNowZ, &error))
        qCWarning(lcOrder).noquote() << "the draft was not removed:" << error;
    feedback_.showAlertEr(QStringLiteral("Незавершенная заявка не восстановлена: ") + why);
}

bool OrderDraftKeeper::restore() {
    AppState &s = state_;
    const QString path = orderDraftPath(s.PathSaveNowZ);
    // An order typed meanwhile is not mixed with the draft; the draft waits for the next load.
    if (s.comboKlient_Enabled || !QFileInfo::exists(path))
        return false;
    QStringList text;
    // A draft that cannot be read is kept on disk, so the next load tries it again.
    const TextRead read = readTextLines(path, &text);
    if (!read.ok()) {
        feedback_.showAlertEr(QStringLiteral("Черновик заявки не прочитан: ") + path + QStringLiteral(": ") +
                              read.error);
        return false;
    }
    const DraftRead draft = parseOrderDraft(text);
    if (!draft.valid) {
        drop(QStringLiteral("файл ") + path + QStringLiteral(" поврежден"));
        return false;
    }
    const OrderDraft &d = draft.draft;
    // The draft of another company in the same folder is left for that company.
    if (d.connection != s.CurrSelUrConfigName)
        return false;
    // The client must parse as an integer and map through ar_sprKlIndex to a row inside
    // ComboKlients; value() gives -1 for an unknown client.
    bool isNumber = false;
    const int row = s.ar_sprKlIndex.value(d.client.toInt(&isNumber), -1);
    if (!isNumber || row < 0 || row >= s.ComboKlients.count()) {
        drop(QStringLiteral("покупателя ") + d.client + QStringLiteral(" нет в справочнике"));
        return false;
    }
    s.ComboKlients.setCurrentIndex(row);

    const int filled = lines_.fillByCode(d.lines);
    // Lines the parser dropped, plus the lines fillByCode could not place. Example: the parser
    // dropped 1 line, d.lines holds 5 and 3 are filled, so 1 + 5 − 3 = 3 are reported.
    const int dropped = draft.droppedLines + int(d.lines.size()) - filled;
    if (filled == 0) {
        drop(QStringLiteral("ни одного товара нет в справочнике"));
        return false;
    }
    lines_.startOrder();
    // zTimeStart is taken from the draft only when the draft has one; otherwise it keeps whatever
    // it holds after startOrder().
    if (!d.timeStart.isEmpty())
        s.zTimeStart = d.timeStart;
    s.Dat1Sel = d.date;
    s.TextPrimZakaz = d.note;
    s.KeyFormPrimOK = d.noteSettled;
    goods_.SwitchAllSkladSwitch(true);
    goods_.ListTov1Change(0);
    // The restored state counts as already written, so the next keep() does not write the same
    // draft again.
    written_ = orderDraftText(current());
    QString message = QStringLiteral("Восстановлена незавершенная заявка: строк ") + QString::number(filled) +
                      QLatin1Char('.');
    if (dropped > 0)
        message += QStringLiteral("\r\nНе восстановлено строк: ") + QString::number(dropped) +
                   QStringLiteral(" (товара нет в справочнике или строка повреждена).");
    feedback_.showAlertOk(message, RestoredTitle);
    return true;
}
