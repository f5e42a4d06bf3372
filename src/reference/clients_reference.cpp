/*
 * Loads the clients file into the application state and reacts to the choice of a client.
 * KlientZagruzk reads the file off the screen's thread and, once it succeeds, swaps the tables in
 * and fills both client boxes. ComboKlientsChange takes the chosen row apart into the current
 * client's state, then reprices the current group. GetInfoKl looks a client up by number through
 * ar_sprKlIndex.
 */
#include "clients_reference.h"

#include "app_state.h"
#include "choice_box.h"
#include "client_prices.h"
#include "clients_file.h"
#include "control_names.h"
#include "field_separators.h"
#include "file_report.h"
#include "goods_reference.h"
#include "kvutil.h"
#include "operations.h"
#include "progress.h"
#include "record_fields.h"
#include "run_aside.h"
#include "screen_colors.h"

#include <QFileInfo>

namespace {

const QString Blocked = QStringLiteral("(!)");
const QString BlockedMessage =
    QStringLiteral("Покупатель заблокирован! Неоплата по сроку!\r\nОтгрузка заблокирована!");

} // namespace

ClientsReference::ClientsReference(AppState &state, Feedback &feedback, Progress &progress, Operations &ops,
                                   GoodsReference &goods, ClientPrices &prices)
    : state_(state), feedback_(feedback), progress_(progress), ops_(ops), goods_(goods), prices_(prices) {}

void ClientsReference::KlientZagruzk(const QString &fileName) {
    ChoiceBox &box = state_.ComboKlients;
    // Tag 1 marks a load in progress, so a handler that runs during the read cannot start a second
    // load.
    if (box.tag == 1 || !QFileInfo::exists(fileName))
        return;
    box.tag = 1;
    // Read aside and put in place at once: the screen runs handlers while the file is read, and
    // they find the previous table or the new one, never half of it.
    ClientsTables t = runAside(progress_, [fileName] { return readClientsFile(fileName); });
    // A failed read or an empty table keeps the previous tables and releases the tag.
    if (!reportRead(state_, feedback_, fileName, t.read) || t.clients.isEmpty()) {
        box.tag = 0;
        return;
    }

    const int count = int(t.clients.size());
    state_.ListFileKl.clear();
    state_.ar_sprKl = std::move(t.clients);
    state_.ar_sprKlIndex = std::move(t.rows);
    // Both boxes share the one list of names.
    box.appendAll(t.names);
    if (box.count() > 0) {
        // The previously chosen client is selected again if its name is still in the box;
        // otherwise the first row is selected.
        const int last = state_.LastGlobNameKl.isEmpty() ? -1 : box.findText(state_.LastGlobNameKl);
        box.setCurrentIndex(last < 0 ? 0 : last);
    }
    state_.ComboMoney_klient.appendAll(t.names);
    state_.view.setProgress(ControlNames::ProgressZaiav, 0, count);
    box.tag = 0;
}

// Moves the tables out and leaves empty ones in the state.
ClientsTables ClientsReference::takeTables() {
    ClientsTables t;
    state_.ListFileKl.clear();
    std::swap(state_.ar_sprKl, t.clients);
    std::swap(state_.ar_sprKlIndex, t.rows);
    return t;
}

void ClientsReference::ComboKlientsChange() {
    state_.N_KLAll.clear();
    ChoiceBox &box = state_.ComboKlients;
    const int row = box.currentIndex();
    if (row < 0 || row >= state_.ar_sprKl.size())
        return;
    const auto [name, details] = state_.ar_sprKl.at(row);
    if (name.isEmpty())
        return;

    // The first detail field holds the total debt, optionally followed by ";" and the documents.
    // Example: "-1500;doc1" shows "-1500" in red and sets currKl_DolgRasch to "-;doc1".
    const QString debt = kvSplit(details, FieldSeparators::Client, 0);
    const qsizetype documents = debt.indexOf(QLatin1Char(';'));
    state_.currKl_DolgRasch = documents < 0 ? QString() : QStringLiteral("-;") + debt.mid(documents + 1);
    const QString total = documents < 0 ? debt : debt.left(documents);

    state_.NameKl = name;
    state_.currKl_Name = name;
    state_.InfoKl = details;
    ViewState &view = state_.view;
    view.setText(ControlNames::ButInfoDolg, total);
    view.setTextColor(ControlNames::ButInfoDolg,
                      total.contains(QLatin1Char('-')) ? ScreenColors::Red : ScreenColors::Green);
    state_.N_KLAll = kvSplit(details, FieldSeparators::Client, 1);
    state_.iN_KLAll = row;
    // Prices computed for the previous client are dropped for every goods line.
    for (QString &line : state_.ar_tovart)
        line.clear();
    state_.predZaiav = kvSplit(details, FieldSeparators::Client, 4);

    // A name holding "(!)" blocks ordering and returns before any pricing.
    if (name.contains(Blocked)) {
        box.setItemColor(row, ScreenColors::Red);
        view.setText(ControlNames::labelFullName, BlockedMessage);
        view.setTextColor(ControlNames::labelFullName, ScreenColors::Red);
        ops_.BlockInterfaceZaiav(false);
        return;
    }
    view.setText(ControlNames::labelFullName, QString());
    view.setTextColor(ControlNames::labelFullName, ScreenColors::White);
    ops_.BlockInterfaceZaiav(true);
    if (state_.N_KLAll.isEmpty())
        return;
    // Clearing every group's "Load!" mark makes each group be priced again for this client when it
    // is next shown.
    for (Row4 &group : state_.ar_tovartIndex)
        group[2].clear();
    ops_.clearGoodsList();
    // The range is taken afresh: the group may have been chosen while no client was current, and
    // then its range was never computed.
    goods_.Opred_iTopGriEndGr(state_.CurrGroup);
    prices_.TovarFromFile(kvSplit(details, FieldSeparators::Client, 2));
    ops_.refreshGoodsList();
}

QString ClientsReference::GetInfoKl(const QString &N_KL, const QString &Vid) const {
    // A number below 1, an unknown number or an unknown Vid gives an empty string. An empty Vid
    // gives the name, and "info" gives the details.
    const qint32 number = toInt32Or0(N_KL);
    if (number < 1)
        return QString();
    const int row = state_.ar_sprKlIndex.value(number, -1);
    if (row < 0 || row >= state_.ar_sprKl.size())
        return QString();
    if (Vid.isEmpty())
        return state_.ar_sprKl.name(row);
    if (Vid == QLatin1String("info"))
        return state_.ar_sprKl.details(row);
    return QString();
}
