#include "reference_loader.h"

#include "app_state.h"
#include "clients_reference.h"
#include "control_names.h"
#include "feedback.h"
#include "file_report.h"
#include "goods_reference.h"
#include "office_files.h"
#include "operations.h"
#include "paths.h"
#include "progress.h"
#include "run_aside.h"
#include "text_file.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

namespace {

constexpr int Steps = 4;

// Appends the entries a list does not hold yet in any letter case, and writes it back whole.
[[nodiscard]] bool appendNew(const QString &path, const QStringList &entries, QString *error) {
    QStringList lines;
    // A list that exists but cannot be read whole is left alone rather than replaced by less.
    const TextRead read = readTextLines(path, &lines);
    if (!read.ok() && !read.missing()) {
        if (error)
            *error = QStringLiteral("Не удалось прочитать файл ") + path + QStringLiteral(": ") + read.error;
        return false;
    }
    if (read.partial()) {
        if (error)
            *error = QStringLiteral("Файл ") + path +
                     QStringLiteral(" поврежден (нулевой байт) и не будет перезаписан");
        return false;
    }
    QSet<QString> known;
    for (const QString &line : std::as_const(lines))
        known.insert(line.toUpper());
    for (const QString &entry : entries)
        if (!known.contains(entry.toUpper())) {
            known.insert(entry.toUpper());
            lines << entry;
        }
    QString why;
    if (writeTextLines(path, lines, &why))
        return true;
    if (error)
        *error = writeFailedText(path, why);
    return false;
}

} // namespace

ReferenceLoader::ReferenceLoader(AppState &state, Feedback &feedback, Progress &progress, Operations &ops,
                                 GoodsReference &goods, ClientsReference &clients)
    : state_(state), feedback_(feedback), progress_(progress), ops_(ops), goods_(goods), clients_(clients) {}

void ReferenceLoader::setBar(int position) {
    state_.view.setProgress(ControlNames::Progress, position, Steps);
}

void ReferenceLoader::settingsNeeded(const QString &problem, const QString &path) {
    feedback_.showAlertEr(problem + QLatin1Char('\r') + path + QLatin1Char('\r') +
                          QStringLiteral("требуется настройка программы!, перейдите в раздел \"Настройки\""));
    setBar(0);
}

void ReferenceLoader::ZapolnProgZaiav() {
    if (loading_ || state_.allZagruz || state_.ComboUrLic.currentIndex() < 0)
        return;
    loading_ = true;
    const auto done = qScopeGuard([this] { loading_ = false; });
    // The tables the order's lines point into are replaced: the order waits aside and comes back.
    ops_.setOrderAside();

    // The folder is taken once, so a connection chosen while this load runs is not mixed into it.
    const QString folder = state_.GlobDirName;
    setBar(0);
    state_.GlobTextNastrIni.clear();

    state_.ComboGrTov.clear();
    state_.ComboKlients.clear();
    ops_.clearGoodsList();
    state_.ComboMoney_klient.clear();
    state_.comboKlient_Enabled = false;
    state_.view.setEnabled(ControlNames::menuOK, false);
    // The first group of the new references must count as a change, even when it has the name of
    // the group shown before, or its goods would never be listed.
    state_.CurrGroup.clear();
    // A reload starts from empty tables, as the first load does: the old references beside the new
    // ones would double the memory at its peak, and nothing shows them now that their boxes are
    // empty and the order is aside. 100,000 order lines take a while to free, so that is done aside.
    runAside(progress_, [goods = goods_.takeTables(), clients = clients_.takeTables()]() mutable {
        goods = GoodsTables();
        clients = ClientsTables();
    });
    state_.view.setText(ControlNames::ToolBarLabel, QStringLiteral("Kavrio ") + state_.VerProg +
                                                        QStringLiteral(" (") + state_.CurrSelUrConfigName +
                                                        QStringLiteral(")"));

    if (!QFileInfo(folder).isDir()) {
        settingsNeeded(QStringLiteral("Путь к данным указан неверно! "), folder);
        return;
    }
    const QString settings = joinPath(folder, QStringLiteral("spr_nast.txt"));
    if (!reportRead(state_, feedback_, settings, readTextFile(settings, &state_.GlobTextNastrIni)))
        state_.GlobTextNastrIni.clear();
    setBar(1);
    progress_.pSleepIndik();

    const QString clients = joinPath(folder, OfficeFiles::Clients);
    if (!QFileInfo::exists(clients) && !state_.VxodPersona) {
        settingsNeeded(QStringLiteral("Путь к справочнику клиентов указан неверно! "), clients);
        return;
    }
    setBar(2);
    progress_.pSleepIndik();
    if (QFileInfo::exists(clients))
        clients_.KlientZagruzk(clients);
    setBar(3);
    progress_.pSleepIndik();

    const QString goods = joinPath(folder, OfficeFiles::Goods);
    if (!QFileInfo::exists(goods)) {
        settingsNeeded(QStringLiteral("Путь к справочнику товаров указан неверно! "), goods);
        return;
    }
    const bool goodsLoaded = goods_.TovarZagruzk(goods);
    setBar(4);
    progress_.pSleepIndik();
    state_.parallelZagruz = false;
    // Loaded for the connection that is still chosen; after a switch the next tab opening loads again.
    // Goods that could not be read are loaded again at the next opening.
    state_.allZagruz = goodsLoaded && folder == state_.GlobDirName;
    setBar(0);
    progress_.pSleepIndik();
}

bool ReferenceLoader::addSpravTovarKlients(QString *error) {
    const QString archive = state_.PathSaveNowZ + state_.pReservMail;
    QStringList goods;
    for (const OrderLine &line : std::as_const(state_.ar_rez))
        if (line.ordered())
            goods << line.code + QLatin1Char(';') + line.name;
    return appendNew(joinPath(archive, QStringLiteral("tovars.txt")), goods, error) &&
           appendNew(joinPath(archive, QStringLiteral("klients.txt")),
                     {state_.N_KLAll + QLatin1Char(';') + state_.NameKl}, error);
}
