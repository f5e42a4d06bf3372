#include "clients_reference.h"

#include "app_state.h"
#include "choice_box.h"
#include "client_prices.h"
#include "control_names.h"
#include "file_report.h"
#include "goods_reference.h"
#include "kvutil.h"
#include "operations.h"
#include "progress.h"
#include "record_fields.h"
#include "text_file.h"

#include <QFileInfo>

namespace {

const QString Blocked = QStringLiteral("(!)");
const QString BlockedMessage =
    QStringLiteral("Покупатель заблокирован! Неоплата по сроку!\r\nОтгрузка заблокирована!");
const QString &OrderBar = ControlNames::ProgressZaiav;
const QString &Status = ControlNames::labelFullName;
const QColor Red = QColor::fromRgba(0xFFFF0000);
const QColor Green = QColor::fromRgba(0xFF008000);
const QColor White = QColor::fromRgba(0xFFFFFFFF);
constexpr QChar FieldSeparator = QLatin1Char('|');
constexpr int LinesPerReport = 100;

} // namespace

ClientsReference::ClientsReference(AppState &state, Feedback &feedback, Progress &progress, Operations &ops,
                                   GoodsReference &goods, ClientPrices &prices)
    : state_(state), feedback_(feedback), progress_(progress), ops_(ops), goods_(goods), prices_(prices) {}

void ClientsReference::KlientZagruzk(const QString &fileName) {
    ChoiceBox &box = state_.ComboKlients;
    if (box.tag == 1 || !QFileInfo::exists(fileName))
        return;
    box.tag = 1;
    QStringList lines;
    if (!reportRead(state_, feedback_, fileName, readTextLines(fileName, &lines)) || lines.isEmpty()) {
        box.tag = 0;
        return;
    }

    // Built aside and put in place at once: the screen may run a handler while the loader
    // breathes, and it must find the previous table or the new one, never half of it.
    const int count = int(lines.size());
    QVector<Row2> rows(count);
    QStringList names;
    names.reserve(count);
    QHash<qint32, int> index;
    index.reserve(count);
    ViewState &view = state_.view;
    view.setProgress(OrderBar, 0, count);
    // The names pass through the status lines to show the load moving; the lines then say again
    // what they said, not the name of whichever client came last.
    const QString mainStatus = view.text(ControlNames::LabelGlavnInfo);
    const QString orderStatus = view.text(Status);
    for (int i = 0; i < count; ++i) {
        const QString &line = lines.at(i);
        const qsizetype separator = line.indexOf(FieldSeparator);
        Row2 &row = rows[i];
        row[0] = separator < 0 ? line : line.left(separator);
        if (separator >= 0)
            row[1] = line.mid(separator + 1);
        names << row[0];
        // Clients are found by a positive number; for a repeated number the later line wins.
        const qint32 number = toInt32Or0(fieldAt(row[1], FieldSeparator, 1));
        if (number > 0)
            index.insert(number, i);
        if (i % LinesPerReport == 0) {
            view.setProgress(OrderBar, i, count);
            view.setText(ControlNames::LabelGlavnInfo, row[0]);
            view.setText(Status, row[0]);
            progress_.breatheSometimes();
        }
    }

    // The lines are not kept: ar_sprKl holds all of them, and a second copy of a large clients file
    // would be the largest table in memory.
    lines.clear();
    state_.ListFileKl.clear();
    state_.ar_sprKl = std::move(rows);
    state_.ar_sprKlIndex = std::move(index);
    view.setText(ControlNames::LabelGlavnInfo, mainStatus);
    view.setText(Status, orderStatus);
    box.appendAll(names);
    if (box.count() > 0) {
        const int last = state_.LastGlobNameKl.isEmpty() ? -1 : box.findText(state_.LastGlobNameKl);
        box.setCurrentIndex(last < 0 ? 0 : last);
    }
    state_.ComboMoney_klient.appendAll(names);
    view.setProgress(OrderBar, 0, count);
    box.tag = 0;
}

void ClientsReference::ComboKlientsChange() {
    state_.N_KLAll.clear();
    ChoiceBox &box = state_.ComboKlients;
    const int row = box.currentIndex();
    if (row < 0 || row >= state_.ar_sprKl.size() || state_.ar_sprKl.at(row)[0].isEmpty())
        return;
    const QString name = state_.ar_sprKl.at(row)[0];
    const QString details = state_.ar_sprKl.at(row)[1];

    const QString debt = kvSplit(details, FieldSeparator, 0);
    const qsizetype documents = debt.indexOf(QLatin1Char(';'));
    state_.currKl_DolgRasch = documents < 0 ? QString() : QStringLiteral("-;") + debt.mid(documents + 1);
    const QString total = documents < 0 ? debt : debt.left(documents);

    state_.NameKl = name;
    state_.currKl_Name = name;
    state_.InfoKl = details;
    ViewState &view = state_.view;
    view.setText(ControlNames::ButInfoDolg, total);
    view.setTextColor(ControlNames::ButInfoDolg, total.contains(QLatin1Char('-')) ? Red : Green);
    state_.N_KLAll = kvSplit(details, FieldSeparator, 1);
    state_.iN_KLAll = row;
    for (QString &line : state_.ar_tovart)
        line.clear();
    state_.predZaiav = kvSplit(details, FieldSeparator, 4);

    if (name.contains(Blocked)) {
        box.setItemColor(row, Red);
        view.setText(Status, BlockedMessage);
        view.setTextColor(Status, Red);
        ops_.BlockInterfaceZaiav(false);
        return;
    }
    view.setText(Status, QString());
    view.setTextColor(Status, White);
    ops_.BlockInterfaceZaiav(true);
    if (state_.N_KLAll.isEmpty())
        return;
    for (Row4 &group : state_.ar_tovartIndex)
        group[2].clear();
    ops_.clearGoodsList();
    // The range is taken afresh: the group may have been chosen while no client was current, and
    // then its range was never computed.
    goods_.Opred_iTopGriEndGr(state_.CurrGroup);
    prices_.TovarFromFile(kvSplit(details, FieldSeparator, 2));
    ops_.refreshGoodsList();
}

QString ClientsReference::GetInfoKl(const QString &N_KL, const QString &Vid) const {
    const qint32 number = toInt32Or0(N_KL);
    if (number < 1)
        return QString();
    const int row = state_.ar_sprKlIndex.value(number, -1);
    if (row < 0 || row >= state_.ar_sprKl.size())
        return QString();
    if (Vid.isEmpty())
        return state_.ar_sprKl.at(row)[0];
    if (Vid == QLatin1String("info"))
        return state_.ar_sprKl.at(row)[1];
    return QString();
}
