#include "order_session.h"

#include "app_state.h"
#include "control_names.h"
#include "feedback.h"
#include "goods_list.h"
#include "goods_list_model.h"
#include "office_files.h"
#include "paths.h"
#include "question_dispatcher.h"
#include "record_fields.h"
#include "screen_colors.h"
#include "text_file.h"

#include <QHash>
#include <map>

OrderSession::OrderSession(AppState &state, Feedback &feedback, QuestionDispatcher &dispatcher,
                           GoodsList &goodsList)
    : state_(state), feedback_(feedback), dispatcher_(dispatcher), goodsList_(goodsList) {}

void OrderSession::initNewZaiavk() {
    AppState &s = state_;
    goodsList_.clearGoodsList();
    s.Dat1Sel = QDate();
    s.KeyFormDatSel = false;
    s.TextPrimZakaz.clear();
    s.KeyFormPrimOK = false;
    for (OrderLine &line : s.ar_rez)
        line.quantity.clear();
    // The quantity of the row last typed belonged to the order just ended.
    s.view.setText(ControlNames::LabelZ, QString());
    s.comboKlient_Enabled = false;
    s.view.setEnabled(ControlNames::ComboKlients, true);
    s.ComboKlients.setItemColor(s.ComboKlients.currentIndex(), ScreenColors::Black);
    s.view.setEnabled(ControlNames::SBFindKl, true);
    s.view.setVisible(ControlNames::SBFindKl, true);
    s.zTimeStart.clear();
    // A new order finds the tab as a first one does: no basket, no order buttons.
    s.view.setChecked(ControlNames::SwitchAllSklad, false);
    s.view.setEnabled(ControlNames::ComboGrTov, true);
    s.view.setText(ControlNames::InfoComboGroup, QStringLiteral("Группы"));
    for (const QString &button : {ControlNames::ButtonSummaInfo, ControlNames::ButtonViewDoc,
                                  ControlNames::ButtonCancelZaia, ControlNames::ButtOK})
        s.view.setEnabled(button, false);
    // Prices saved in the order lines stay; a line saved again overwrites its price.
    s.CurrGroup = s.ComboGrTov.currentText();
    goodsList_.priceCurrentGroup();
    goodsList_.refresh_ComboGrTovar();
}

void OrderSession::ButtonCancelZaiaClick() {
    if (state_.comboKlient_Enabled)
        dispatcher_.ask(QuestionTexts::CancelOrder);
}

namespace {
// The stock (field 2) lowered in every goods line whose code is ordered, by line; empty when no
// line changes.
std::map<qsizetype, QString> lowerStock(const LineTable &lines, const QVector<OrderLine> &ar_rez,
                                        const QHash<QString, int> &ordered) {
    constexpr QChar Sep = QLatin1Char(';');
    std::map<qsizetype, QString> changed;
    QString line;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // "@" is the same byte in both encodings the file may have.
        const QByteArrayView raw = lines.rawLine(i);
        if (raw.isEmpty() || raw.contains('@'))
            continue;
        lines.lineInto(i, &line);
        const QString code = fieldAt(line, Sep, 4).toString();
        const int j = code.isEmpty() ? -1 : ordered.value(code, -1);
        if (j < 0)
            continue;
        const Money stock =
            MoneySub(StrToMoney(fieldAt(line, Sep, 2).toString()), StrToMoney(ar_rez.at(j).quantity));
        changed[i] = fieldAt(line, Sep, 0) + Sep + fieldAt(line, Sep, 1) + Sep + MoneyToStr(stock) + Sep +
                     afterField(line, Sep, 2);
    }
    return changed;
}
} // namespace

bool OrderSession::RefreshOstTovarTFromAr_Rez(bool *reload) {
    AppState &s = state_;
    if (reload)
        *reload = false;
    // The first ordered line of every code.
    QHash<QString, int> ordered;
    for (int j = s.ar_rez.size() - 1; j >= 0; --j)
        if (s.ar_rez.at(j).ordered())
            ordered.insert(s.ar_rez.at(j).code, j);

    const std::map<qsizetype, QString> changed = lowerStock(s.ar_sprTov, s.ar_rez, ordered);
    if (changed.empty())
        return true;
    const LineTable lines = s.ar_sprTov.replaced(changed);
    const QString path = joinPath(s.PathSaveNowZ, OfficeFiles::Goods);
    // A stock check may have fetched a fresh goods file since the references were loaded: its stock
    // is lowered, not the older copy in memory, which is then loaded afresh.
    LineTable onDisk;
    const TextRead read = readTextLines(path, &onDisk);
    const bool fresher = read.ok() && !read.partial() && onDisk != s.ar_sprTov;
    if (fresher)
        onDisk = onDisk.replaced(lowerStock(onDisk, s.ar_rez, ordered));
    s.ar_sprTov = lines;
    // The loaded lines share the new bytes: kept apart, the old ones would stay in memory beside them.
    s.ListFileTov = lines;
    // A goods file read only in part would lose its other lines: the new stock stays in memory.
    if (s.goodsFilePartial && !fresher) {
        s.view.setText(ControlNames::labelFullName,
                       QStringLiteral("остатки не записаны: файл поврежден ") + path);
        return false;
    }
    QString error;
    if (!writeTextTable(path, fresher ? onDisk : lines, &error)) {
        feedback_.showAlertOk(QStringLiteral("Ошибка при записи в файл! ") + path + QStringLiteral(": ") +
                                  error,
                              QStringLiteral("Ошибка!"));
        return false;
    }
    if (fresher) {
        s.allZagruz = false;
        if (reload)
            *reload = true;
    }
    goodsList_.clearGoodsList();
    s.view.setText(ControlNames::labelFullName, QString());
    goodsList_.refresh_ComboGrTovar();
    s.CurrGroup.clear();
    return true;
}
