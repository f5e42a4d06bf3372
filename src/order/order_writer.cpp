/*
 * Writes a placed order. RecOK first rejects a missing, blocked or empty order. It then builds a
 * header and goods lines and writes them either to an outbox file named by a stamp (FTP mode) or
 * into the zakaz.txt collection, always paired with an archive copy through writePair(). After
 * that it writes the last-order file oneZ.txt, exports to a local folder if one is set, refreshes
 * stock, starts a new order, and may queue the FTP send and a reference synchronisation. Each
 * failure before the pair is written goes through notSaved() and leaves the order on screen.
 */
#include "order_writer.h"

#include "app_state.h"
#include "atomic_write.h"
#include "clock.h"
#include "document_counters.h"
#include "feedback.h"
#include "job_queue.h"
#include "kvutil.h"
#include "operations.h"
#include "order_editing.h"
#include "order_text.h"
#include "paths.h"
#include "progress.h"
#include "references.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {
const QString EmptyTitle = QStringLiteral("Пустая заявка!");
const QString EmptyText = QStringLiteral("Ни один товар не выбран!");
const QString ErrorTitle = QStringLiteral("Ошибка!");

// An empty path counts as no folder, so an unset local folder turns off its step.
bool folderExists(const QString &folder) {
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}
} // namespace

OrderWriter::OrderWriter(AppState &state, Feedback &feedback, Progress &progress, JobQueue &jobs,
                         Operations &ops, OrderEditing &editing, References &references)
    : state_(state), feedback_(feedback), progress_(progress), jobs_(jobs), ops_(ops), editing_(editing),
      references_(references) {}

void OrderWriter::report(int position, const QString &text, int max) {
    progress_.indikator(max, position, text);
}

// Only shows the alert; each caller returns on its own after calling it.
void OrderWriter::failStop(const QString &message, const QString &title) {
    feedback_.showAlertOk(message, title);
}

void OrderWriter::notSaved(const QString &reason) {
    // The order stays on screen while ButtOK is enabled again and ComboKlients is disabled.
    failStop(QStringLiteral("Заявка не сохранена: ") + reason +
                 QStringLiteral(".\r\nТовары заявки остались на экране, ее можно оформить еще раз."),
             ErrorTitle);
    // The order stays whole and editable, so the agent can free the disk and place it again.
    editing_.goods.BlockInterfaceZaiav(true);
    state_.view.setEnabled(QStringLiteral("ComboKlients"), false);
    state_.view.setEnabled(QStringLiteral("ButtOK"), true);
}

void OrderWriter::OtpravZaiavThread(const QString &path) {
    // The job text carries the order path after the "|".
    jobs_.post(QStringLiteral("FTP отправка заявки |") + path);
}

void OrderWriter::RecOK() {
    AppState &s = state_;
    ViewState &view = s.view;

    // No order is in progress, so a new one is opened instead.
    if (!s.comboKlient_Enabled) {
        failStop(EmptyText, EmptyTitle);
        view.setEnabled(QStringLiteral("menuOK"), false);
        editing_.session.initNewZaiavk();
        return;
    }
    // A client name with the "(!)" mark cannot be ordered for.
    if (s.NameKl.contains(QStringLiteral("(!)"))) {
        failStop(QStringLiteral("Покупатель заблокирован! Неоплата по сроку! Отгрузка заблокирована!"),
                 QStringLiteral("Блокировка!"));
        editing_.session.initNewZaiavk();
        return;
    }

    report(0, QStringLiteral("идет сохранение .."));
    const QString kind = orderKind(s.VidDokAll);
    editing_.lines.UpdateAr_Rez(true);
    report(100, QStringLiteral("идет сохранение ....."));
    if (editing_.lines.IsEmptyAr_rez()) {
        report(0, QStringLiteral("пустая заявка"));
        view.setEnabled(QStringLiteral("ButtOK"), false);
        failStop(EmptyText, EmptyTitle);
        editing_.session.initNewZaiavk();
        return;
    }

    view.setEnabled(QStringLiteral("ButtOK"), false);
    editing_.goods.BlockInterfaceZaiav(false);
    const QString suffix = personSuffix(s.VxodPersona, s.ProverVxodPersona, s.TextNastrIni);
    const QStringList goodsLines = orderGoodsLines(s.ar_rez, s.CurrSelUrConfigName == QStringLiteral("ТСД"));
    // This return happens before a new order is opened, unlike the empty check above.
    if (goodsLines.isEmpty()) {
        failStop(QStringLiteral("Ни один товар не добавлен!"), EmptyTitle);
        report(100, QStringLiteral("новая заявка"), 100);
        return;
    }

    // bounded(99) adds a number from 0 to 98, so two orders placed for the same client in the same
    // second differ only when these numbers differ.
    const QString stamp =
        orderStamp(clockNow(), s.VxodPersona, s.N_KLAll, int(QRandomGenerator::global()->bounded(99)));
    const QString fileName = stamp + QStringLiteral(".") + s.KodFileEx;
    const QString orderFile = s.PathSaveNowZ + fileName;
    const QString archive = joinPath(s.PathSaveNowZ, s.pReservMail);
    const QString archiveCopy = joinPath(archive, fileName);
    // With FTP off, orders are added to zakaz.txt instead of going to the outbox one file each.
    const bool collection = !s.otpravkaFTP;
    QString target = orderFile;
    // An archive copy of this stamp is an order placed within the same second and sent already:
    // writing over it would lose that order's copy.
    if ((!collection && QFileInfo::exists(orderFile)) || QFileInfo::exists(archiveCopy)) {
        failStop(QStringLiteral("Заявка ") + fileName +
                     QStringLiteral(" уже существует, но еще не отправлена!, дождитель завершения отправки"),
                 ErrorTitle);
        editing_.goods.BlockInterfaceZaiav(true);
        return;
    }
    // In collection mode fileSt starts as the present zakaz.txt, and a missing file starts it
    // empty. The new order is then added after the lines already there.
    QStringList fileSt;
    if (collection) {
        target = s.PathSaveNowZ + QStringLiteral("zakaz.txt");
        const TextRead read = readTextLines(target, &fileSt);
        if (!read.ok() && !read.missing()) {
            notSaved(QStringLiteral("не удалось прочитать файл ") + target + QStringLiteral(": ") +
                     read.error);
            return;
        }
        // Written back, a collection cut short by a NUL would lose the orders after it.
        if (read.partial()) {
            notSaved(QStringLiteral("файл ") + target + QStringLiteral(" поврежден (нулевой байт)"));
            return;
        }
    }
    const QString oneZ = s.PathSaveNowZ + QStringLiteral("oneZ.txt");
    QFile oldOneZ(oneZ);
    // The old last-order file is removed first, so if the new one fails to be written at the end,
    // no earlier order's file is left in its place.
    if (oldOneZ.exists() && !oldOneZ.remove()) {
        notSaved(QStringLiteral("не удалось удалить файл ") + oneZ + QStringLiteral(": ") +
                 oldOneZ.errorString());
        return;
    }
    report(200, QStringLiteral("открыли файл заявки"));

    OrderParams params;
    params.zTimeStart = s.zTimeStart;
    params.KeySelectDataZakaz = s.KeySelectDataZakaz;
    params.Dat1Sel = s.Dat1Sel;
    params.today = clockNow().date();
    params.KeyFormPrimOK = s.KeyFormPrimOK;
    params.TextPrimZakaz = s.TextPrimZakaz;
    // Only a note that is settled and not empty is added to the presets.
    if (s.KeyFormPrimOK && !s.TextPrimZakaz.isEmpty())
        rememberNote(s.TextPrimZakaz);
    const QString header = orderHeader(s.N_KLAll, suffix, kind, dopParam(params));
    // Only the collection header gets ";" and the stamp; the archive copy and oneZ.txt get the
    // plain header.
    fileSt << (collection ? header + QStringLiteral(";") + stamp : header) << goodsLines;
    const QStringList fileStOneZ = QStringList{header} + goodsLines;

    // The order and its archive copy are written as a pair: when the second cannot be written the
    // first is removed, so the order is either placed whole or not at all. The outbox order goes
    // first, as a program killed before its archive copy is mended at the next start (the outbox
    // is swept for copies that are missing); the collection file, which only grows, goes second.
    if (!QDir().mkpath(archive)) {
        notSaved(QStringLiteral("не удалось создать папку ") + archive);
        return;
    }
    // In collection mode the archive copy goes first and zakaz.txt second; in FTP mode the outbox
    // file goes first and the archive copy second.
    const QString reason = collection ? writePair(archiveCopy, fileStOneZ, target, fileSt)
                                      : writePair(target, fileSt, archiveCopy, fileStOneZ);
    if (!reason.isEmpty()) {
        notSaved(reason);
        return;
    }
    // The order is safe in the outbox and the archive; the last-order file is only a convenience.
    QString error;
    // Failing here only warns, because the order has already been written.
    if (!writeTextLines(oneZ, fileStOneZ, &error))
        feedback_.showAlertOk(QStringLiteral("Заявка сохранена, но не удалось записать файл ") + oneZ +
                                  QStringLiteral(": ") + error,
                              ErrorTitle);
    report(300, QStringLiteral("сохранение прошло успешно"));
    report(400, QStringLiteral("сохранена резервная копия .. пересчет остатков"));

    if (folderExists(s.FolderUpLoadLoc)) {
        const QString exported = joinPath(s.FolderUpLoadLoc, fileName);
        // The outbox file is removed only once its exported copy has been written and is found on
        // disk. In collection mode orderFile was not written here, so the remove finds nothing.
        if (saveCopy(exported, fileStOneZ, QStringLiteral("в локальную папку")) &&
            QFileInfo::exists(exported))
            QFile::remove(orderFile);
        report(400, QStringLiteral("сохранена заявка в локальной папке"));
    }

    if (s.OstControl)
        editing_.session.RefreshOstTovarTFromAr_Rez();
    report(500, QStringLiteral("остатки пересчитаны"));
    QString listError;
    if (!references_.loader.addSpravTovarKlients(&listError))
        feedback_.showAlertOk(listError, ErrorTitle);

    // A new order is opened before the send job is queued.
    editing_.session.initNewZaiavk();
    report(600, QStringLiteral("открыли новую заявку... началась отправка"));
    // FTP sending happens only in FTP mode and only when NotAutoOtprav is off; otherwise the file
    // waits in the outbox.
    if (collection || s.NotAutoOtprav) {
        report(0, QStringLiteral("Файл заявки сохранен"));
    } else {
        report(0, QStringLiteral("Отправка FTP началась"));
        OtpravZaiavThread(orderFile);
    }
    if (collection)
        report(0, QStringLiteral("все сохранено ОК!"));

    s.LastGlobNameKl = s.NameKl;
    editing_.goods.BlockInterfaceZaiav(true);
    s.comboKlient_Enabled = false;
    for (const char *name : {"ButtonSummaInfo", "ButtonCancelZaia", "ButtonViewDoc"})
        view.setEnabled(QString::fromLatin1(name), false);
    editing_.goods.SwitchAllSkladSwitch(false);

    // allZagruz goes false here so that, when the queued synchronisation and fill finish and set
    // it again, the draft keeper's tick sees a fresh load.
    if (s.otpravkaFTP && s.ZagruzSprAftezaiav) {
        s.allZagruz = false;
        jobs_.post(QStringLiteral("FTP синхронизация"));
        jobs_.post(QStringLiteral("заполнение \"заявки\""));
        s.CurrGroup.clear();
        editing_.goods.ComboGrTovChange();
        report(0, QStringLiteral("справочники обновлены"));
    }
    if (s.ZagruzSprAftezaiav && folderExists(s.FolderDownLoadLoc)) {
        copyReferencesFromLocalFolder();
        report(0, QStringLiteral("справочники обновлены из локальной папки"));
    }
    RefreshInfoOtprav(s, progress_);
    report(699, QStringLiteral("готов к следующей заявке"));
}

// Returns an empty string on success and otherwise the reason. When the second write fails, the
// first file is deleted.
QString OrderWriter::writePair(const QString &first, const QStringList &firstLines, const QString &second,
                               const QStringList &secondLines) {
    QString error;
    if (!writeTextLines(first, firstLines, &error))
        return QStringLiteral("не удалось записать файл ") + first + QStringLiteral(": ") + error;
    if (!writeTextLines(second, secondLines, &error)) {
        QFile::remove(first);
        return QStringLiteral("не удалось записать файл ") + second + QStringLiteral(": ") + error;
    }
    return QString();
}

// A failed copy is reported, and the order counts as saved either way; the return says whether the
// copy was written.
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
    // A presets file that could not be read whole is left untouched, so rewriting it cannot
    // shorten it.
    if ((!read.ok() && !read.missing()) || read.partial())
        return;
    presets.sort();
    // Notes are compared without case, so "Срочно" and "СРОЧНО" count as one preset. The list is
    // sorted first and the new note is added at the end.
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
        // A reference is copied only when both the local source and the work folder's own file
        // exist.
        if (!QFileInfo::exists(target) || !QFileInfo::exists(source))
            continue;
        QFile in(source);
        QByteArray bytes;
        QString error;
        // A read that returns fewer bytes than the file size counts as failed, so a cut file never
        // replaces a reference.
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
