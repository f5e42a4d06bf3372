#include "order_writer.h"

#include "app_state.h"
#include "atomic_write.h"
#include "clock.h"
#include "control_names.h"
#include "document_counters.h"
#include "feedback.h"
#include "job_names.h"
#include "job_queue.h"
#include "kvutil.h"
#include "operations.h"
#include "order_editing.h"
#include "order_text.h"
#include "paths.h"
#include "progress.h"
#include "references.h"
#include "remove_file.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {
const QString EmptyTitle = QStringLiteral("Пустая заявка!");
const QString EmptyText = QStringLiteral("Ни один товар не выбран!");
const QString ErrorTitle = QStringLiteral("Ошибка!");

bool folderExists(const QString &folder) {
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}
} // namespace

OrderWriter::OrderWriter(AppState &state, Feedback &feedback, Progress &progress, JobQueue &jobs,
                         OrderEditing &editing, References &references)
    : state_(state), feedback_(feedback), progress_(progress), jobs_(jobs), editing_(editing),
      references_(references) {}

void OrderWriter::report(int position, const QString &text, int max) {
    progress_.indikator(max, position, text);
}

void OrderWriter::failStop(const QString &message, const QString &title) {
    feedback_.showAlertOk(message, title);
}

void OrderWriter::notSaved(const QString &reason) {
    failStop(QStringLiteral("Заявка не сохранена: ") + reason +
                 QStringLiteral(".\r\nТовары заявки остались на экране, ее можно оформить еще раз."),
             ErrorTitle);
    keepOrderOnScreen();
}

void OrderWriter::keepOrderOnScreen() {
    // The order stays whole and editable, so the agent can free the disk, or wait, and place it again.
    editing_.goods.BlockInterfaceZaiav(true);
    state_.view.setEnabled(ControlNames::ComboKlients, false);
    state_.view.setEnabled(ControlNames::ButtOK, true);
}

void OrderWriter::OtpravZaiavThread(const QString &path) {
    jobs_.post(JobNames::upload(path));
}

void OrderWriter::RecOK() {
    PlacedOrder order;
    if (!takeOrderLines(&order) || !nameFiles(&order) || !readCollection(&order) ||
        !removeLastOrderFile(order))
        return;
    report(200, QStringLiteral("открыли файл заявки"));
    buildTexts(&order);
    // The draft names the order's file before the file exists: a kill from here on leaves either
    // the draft to bring back or the file that closes it, never both to be placed again.
    QString error;
    if (!editing_.keeper.recordPlacing(order.fileName, order.collection, &error)) {
        notSaved(error);
        return;
    }
    if (!writeFiles(order)) {
        editing_.keeper.placingFailed();
        return;
    }
    editing_.keeper.placed();
    writeExportCopy(order);
    startNewOrder();
    handOver(order);
    closeOrder();
    refreshReferences();
    RefreshInfoOtprav(state_, progress_);
    report(699, QStringLiteral("готов к следующей заявке"));
}

bool OrderWriter::takeOrderLines(PlacedOrder *order) {
    AppState &s = state_;
    ViewState &view = s.view;
    if (!s.comboKlient_Enabled) {
        failStop(EmptyText, EmptyTitle);
        view.setEnabled(ControlNames::menuOK, false);
        editing_.endOrder();
        return false;
    }
    if (s.NameKl.contains(QStringLiteral("(!)"))) {
        failStop(QStringLiteral("Покупатель заблокирован! Неоплата по сроку! Отгрузка заблокирована!"),
                 QStringLiteral("Блокировка!"));
        editing_.endOrder();
        return false;
    }

    report(0, QStringLiteral("идет сохранение .."));
    order->kind = orderKind(s.VidDokAll);
    editing_.lines.UpdateAr_Rez(true);
    report(100, QStringLiteral("идет сохранение ....."));
    if (editing_.lines.IsEmptyAr_rez()) {
        report(0, QStringLiteral("пустая заявка"));
        view.setEnabled(ControlNames::ButtOK, false);
        failStop(EmptyText, EmptyTitle);
        editing_.endOrder();
        return false;
    }
    // The order stays on the screen to be corrected: a total beyond any figure is never sent.
    if (MoneyAtLimit(s.SummaZaiavka)) {
        const QString message = orderTotalText(s.SummaZaiavka);
        report(0, message);
        failStop(message, ErrorTitle);
        return false;
    }

    view.setEnabled(ControlNames::ButtOK, false);
    editing_.goods.BlockInterfaceZaiav(false);
    order->suffix = personSuffix(s.VxodPersona, s.ProverVxodPersona, s.TextNastrIni);
    order->goodsLines = orderGoodsLines(s.ar_rez, s.CurrSelUrConfigName == QStringLiteral("ТСД"));
    if (order->goodsLines.isEmpty()) {
        failStop(QStringLiteral("Ни один товар не добавлен!"), EmptyTitle);
        report(100, QStringLiteral("новая заявка"), 100);
        return false;
    }
    return true;
}

bool OrderWriter::nameFiles(PlacedOrder *order) {
    const AppState &s = state_;
    order->stamp =
        orderStamp(clockNow(), s.VxodPersona, s.N_KLAll, int(QRandomGenerator::global()->bounded(99)));
    order->fileName = order->stamp + QStringLiteral(".") + s.KodFileEx;
    order->orderFile = s.PathSaveNowZ + order->fileName;
    order->archive = joinPath(s.PathSaveNowZ, s.pReservMail);
    order->archiveCopy = joinPath(order->archive, order->fileName);
    order->collection = !s.otpravkaFTP;
    order->target = order->collection ? s.PathSaveNowZ + QStringLiteral("zakaz.txt") : order->orderFile;
    order->oneZ = s.PathSaveNowZ + QStringLiteral("oneZ.txt");
    // An archive copy of this stamp is an order placed within the same second and sent already:
    // writing over it would lose that order's copy.
    if ((!order->collection && QFileInfo::exists(order->orderFile)) ||
        QFileInfo::exists(order->archiveCopy)) {
        nameTaken(order->fileName);
        return false;
    }
    return true;
}

void OrderWriter::nameTaken(const QString &fileName) {
    failStop(QStringLiteral("Заявка ") + fileName +
                 QStringLiteral(" уже существует, но еще не отправлена!, дождитель завершения отправки"),
             ErrorTitle);
    keepOrderOnScreen();
}

bool OrderWriter::readCollection(PlacedOrder *order) {
    if (!order->collection)
        return true;
    const TextRead read = readTextLines(order->target, &order->fileSt);
    if (!read.ok() && !read.missing()) {
        notSaved(QStringLiteral("не удалось прочитать файл ") + order->target + QStringLiteral(": ") +
                 read.error);
        return false;
    }
    // Written back, a collection cut short by a NUL would lose the orders after it.
    if (read.partial()) {
        notSaved(QStringLiteral("файл ") + order->target + QStringLiteral(" поврежден (нулевой байт)"));
        return false;
    }
    return true;
}

bool OrderWriter::removeLastOrderFile(const PlacedOrder &order) {
    QFile oldOneZ(order.oneZ);
    if (oldOneZ.exists() && !oldOneZ.remove()) {
        notSaved(QStringLiteral("не удалось удалить файл ") + order.oneZ + QStringLiteral(": ") +
                 oldOneZ.errorString());
        return false;
    }
    return true;
}

void OrderWriter::buildTexts(PlacedOrder *order) {
    const AppState &s = state_;
    OrderParams params;
    params.zTimeStart = s.zTimeStart;
    params.KeySelectDataZakaz = s.KeySelectDataZakaz;
    params.Dat1Sel = s.Dat1Sel;
    params.today = clockNow().date();
    params.KeyFormPrimOK = s.KeyFormPrimOK;
    params.TextPrimZakaz = s.TextPrimZakaz;
    if (s.KeyFormPrimOK && !s.TextPrimZakaz.isEmpty())
        rememberNote(s.TextPrimZakaz);
    const QString header = orderHeader(s.N_KLAll, order->suffix, order->kind, dopParam(params));
    order->fileSt << (order->collection ? header + QStringLiteral(";") + order->stamp : header)
                  << order->goodsLines;
    order->fileStOneZ = QStringList{header} + order->goodsLines;
}

bool OrderWriter::writeFiles(const PlacedOrder &order) {
    // The order and its archive copy are written as a pair: when the second cannot be written the
    // first is removed, so the order is either placed whole or not at all. The outbox order goes
    // first, as a program killed before its archive copy is mended at the next start (the outbox
    // is swept for copies that are missing); the collection file, which only grows, goes second.
    if (!QDir().mkpath(order.archive)) {
        notSaved(QStringLiteral("не удалось создать папку ") + order.archive);
        return false;
    }
    // An order file and an archive copy are created, never written over: another program on the
    // same folder may have taken the name since it was checked.
    bool taken = false;
    const QString reason = order.collection ? writePair({order.archiveCopy, order.fileStOneZ, true},
                                                        {order.target, order.fileSt, false}, &taken)
                                            : writePair({order.target, order.fileSt, true},
                                                        {order.archiveCopy, order.fileStOneZ, true}, &taken);
    if (taken) {
        nameTaken(order.fileName);
        return false;
    }
    if (!reason.isEmpty()) {
        notSaved(reason);
        return false;
    }
    // The order is safe in the outbox and the archive; the last-order file is only a convenience.
    QString error;
    if (!writeTextLines(order.oneZ, order.fileStOneZ, &error))
        feedback_.showAlertOk(QStringLiteral("Заявка сохранена, но не удалось записать файл ") + order.oneZ +
                                  QStringLiteral(": ") + error,
                              ErrorTitle);
    report(300, QStringLiteral("сохранение прошло успешно"));
    report(400, QStringLiteral("сохранена резервная копия .. пересчет остатков"));
    return true;
}

void OrderWriter::writeExportCopy(const PlacedOrder &order) {
    if (!folderExists(state_.FolderUpLoadLoc))
        return;
    const QString exported = joinPath(state_.FolderUpLoadLoc, order.fileName);
    QString error;
    // The exported order goes to the office that way: left in the outbox it would go a second time.
    if (saveCopy(exported, order.fileStOneZ, QStringLiteral("в локальную папку")) &&
        QFileInfo::exists(exported) && !removeFile(order.orderFile, &error))
        feedback_.showAlertOk(
            QStringLiteral("Заявка сохранена в локальной папке, но осталась в папке отправки "
                           "и будет отправлена еще раз: не удалось удалить файл ") +
                order.orderFile + QStringLiteral(": ") + error,
            ErrorTitle);
    report(400, QStringLiteral("сохранена заявка в локальной папке"));
}

void OrderWriter::startNewOrder() {
    // A stock that could not be written has been told (or the damaged goods file was, when it
    // loaded); the order stands all the same.
    bool reload = false;
    const bool stockWritten = !state_.OstControl || editing_.session.RefreshOstTovarTFromAr_Rez(&reload);
    if (reload)
        jobs_.post(JobNames::FillOrderTab);
    report(500, stockWritten ? QStringLiteral("остатки пересчитаны") : QStringLiteral("остатки не записаны"));
    QString listError;
    if (!references_.loader.addSpravTovarKlients(&listError))
        feedback_.showAlertOk(listError, ErrorTitle);
    editing_.endOrder();
    report(600, QStringLiteral("открыли новую заявку... началась отправка"));
}

void OrderWriter::handOver(const PlacedOrder &order) {
    if (order.collection || state_.NotAutoOtprav) {
        report(0, QStringLiteral("Файл заявки сохранен"));
    } else {
        report(0, QStringLiteral("Отправка FTP началась"));
        OtpravZaiavThread(order.orderFile);
    }
    if (order.collection)
        report(0, QStringLiteral("все сохранено ОК!"));
}

void OrderWriter::closeOrder() {
    AppState &s = state_;
    s.LastGlobNameKl = s.NameKl;
    editing_.goods.BlockInterfaceZaiav(true);
    s.comboKlient_Enabled = false;
    for (const QString &name :
         {ControlNames::ButtonSummaInfo, ControlNames::ButtonCancelZaia, ControlNames::ButtonViewDoc})
        s.view.setEnabled(name, false);
    editing_.goods.SwitchAllSkladSwitch(false);
}

void OrderWriter::refreshReferences() {
    AppState &s = state_;
    if (s.otpravkaFTP && s.ZagruzSprAftezaiav) {
        s.allZagruz = false;
        jobs_.post(JobNames::Synchronise);
        jobs_.post(JobNames::FillOrderTab);
        s.CurrGroup.clear();
        editing_.goods.ComboGrTovChange();
        report(0, QStringLiteral("справочники обновлены"));
    }
    if (s.ZagruzSprAftezaiav && folderExists(s.FolderDownLoadLoc)) {
        copyReferencesFromLocalFolder();
        report(0, QStringLiteral("справочники обновлены из локальной папки"));
    }
}

bool OrderWriter::writeOne(const FileToWrite &file, QString *error, bool *taken) {
    return file.created ? writeNewTextLines(file.path, file.lines, error, taken)
                        : writeTextLines(file.path, file.lines, error);
}

QString OrderWriter::writePair(const FileToWrite &first, const FileToWrite &second, bool *taken) {
    QString error;
    if (!writeOne(first, &error, taken))
        return QStringLiteral("не удалось записать файл ") + first.path + QStringLiteral(": ") + error;
    if (!writeOne(second, &error, taken)) {
        QString reason =
            QStringLiteral("не удалось записать файл ") + second.path + QStringLiteral(": ") + error;
        // An order left half placed would still be sent, or counted by the reports.
        if (!removeFile(first.path, &error))
            reason +=
                QStringLiteral("; не удалось удалить файл ") + first.path + QStringLiteral(": ") + error;
        return reason;
    }
    return QString();
}

bool OrderWriter::saveCopy(const QString &path, const QStringList &lines, const QString &what) {
    QString error;
    if (writeTextLines(path, lines, &error))
        return true;
    feedback_.showAlertOk(QStringLiteral("Заявка сохранена, но ее копия ") + what +
                              QStringLiteral(" не записана: файл ") + path + QStringLiteral(": ") + error,
                          ErrorTitle);
    return false;
}

void OrderWriter::rememberNote(const QString &note) {
    const QString path = state_.PathSaveNowZ + QStringLiteral("DopolnKL.txt");
    QStringList presets;
    // Presets that cannot be read whole are left as they are; the order goes on without them.
    const TextRead read = readTextLines(path, &presets);
    if ((!read.ok() && !read.missing()) || read.partial())
        return;
    presets.sort();
    for (const QString &line : presets)
        if (line.toUpper() == note.toUpper())
            return;
    presets << note;
    QString error;
    if (!writeTextLines(path, presets, &error))
        progress_.indikAllinfo(QStringLiteral("примечание не запомнено: ") + path + QStringLiteral(": ") +
                               error);
}

void OrderWriter::copyReferencesFromLocalFolder() {
    // Each reference is replaced in one step, so the work folder never lacks one; a reference the
    // work folder does not have is not brought in.
    for (const char *name : {"spr_kl.txt", "spr_tov.txt", "spr_nast.txt"}) {
        const QString file = QString::fromLatin1(name);
        const QString source = joinPath(state_.FolderDownLoadLoc, file);
        const QString target = state_.PathSaveNowZ + file;
        if (!QFileInfo::exists(target) || !QFileInfo::exists(source))
            continue;
        QFile in(source);
        QByteArray bytes;
        QString error;
        if (!in.open(QIODevice::ReadOnly) || (bytes = in.readAll()).size() != in.size()) {
            error = QStringLiteral("не удалось прочитать файл ") + source + QStringLiteral(": ") +
                    in.errorString();
        } else if (!writeFileAtomic(target, bytes, &error)) {
            error = QStringLiteral("не удалось записать файл ") + target + QStringLiteral(": ") + error;
        }
        if (!error.isEmpty())
            feedback_.showAlertOk(QStringLiteral("Справочник не обновлен из локальной папки: ") + error,
                                  ErrorTitle);
    }
}
