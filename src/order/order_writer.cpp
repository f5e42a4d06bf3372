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
const QString OpenError = QStringLiteral("Ошибка при открытии файла! файл занят другой программой: ");
const QString WriteError = QStringLiteral("Ошибка при записи в файл! файл занят другой программой: ");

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

void OrderWriter::failStop(const QString &message, const QString &title) {
    feedback_.showAlertOk(message, title);
}

void OrderWriter::OtpravZaiavThread(const QString &path) {
    jobs_.post(QStringLiteral("FTP отправка заявки |") + path);
}

void OrderWriter::RecOK() {
    AppState &s = state_;
    ViewState &view = s.view;

    if (!s.comboKlient_Enabled) {
        failStop(EmptyText, EmptyTitle);
        view.setEnabled(QStringLiteral("menuOK"), false);
        editing_.session.initNewZaiavk();
        return;
    }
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
    if (goodsLines.isEmpty()) {
        failStop(QStringLiteral("Ни один товар не добавлен!"), EmptyTitle);
        report(100, QStringLiteral("новая заявка"), 100);
        return;
    }

    const QString stamp =
        orderStamp(clockNow(), s.VxodPersona, s.N_KLAll, int(QRandomGenerator::global()->bounded(99)));
    const QString fileName = stamp + QStringLiteral(".") + s.KodFileEx;
    const QString orderFile = s.PathSaveNowZ + fileName;
    const bool collection = !s.otpravkaFTP;
    QString target = orderFile;
    if (!collection && QFileInfo::exists(orderFile)) {
        failStop(QStringLiteral("Заявка ") + fileName +
                     QStringLiteral(" уже существует, но еще не отправлена!, дождитель завершения отправки"),
                 ErrorTitle);
        editing_.goods.BlockInterfaceZaiav(true);
        return;
    }
    QStringList fileSt;
    if (collection) {
        target = s.PathSaveNowZ + QStringLiteral("zakaz.txt");
        if (QFileInfo::exists(target) && !readTextLines(target, &fileSt)) {
            failStop(OpenError + target, ErrorTitle);
            return;
        }
    }
    const QString oneZ = s.PathSaveNowZ + QStringLiteral("oneZ.txt");
    if (QFileInfo::exists(oneZ) && !QFile::remove(oneZ)) {
        failStop(WriteError + oneZ, ErrorTitle);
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
    if (s.KeyFormPrimOK && !s.TextPrimZakaz.isEmpty())
        rememberNote(s.TextPrimZakaz);
    const QString header = orderHeader(s.N_KLAll, suffix, kind, dopParam(params));
    fileSt << (collection ? header + QStringLiteral(";") + stamp : header) << goodsLines;
    const QStringList fileStOneZ = QStringList{header} + goodsLines;

    if (!writeTextLines(target, fileSt)) {
        failStop(OpenError + target, ErrorTitle);
        return;
    }
    if (!writeTextLines(oneZ, fileStOneZ)) {
        failStop(WriteError + oneZ, ErrorTitle);
        return;
    }
    report(300, QStringLiteral("сохранение прошло успешно"));

    // From here the order is safe in the outbox: a copy that cannot be written is reported and the
    // remaining steps still run, so the agent never loses the order.
    const QString archive = joinPath(s.PathSaveNowZ, s.pReservMail);
    QDir().mkpath(archive);
    saveCopy(joinPath(archive, fileName), fileStOneZ, QStringLiteral("резервной копии"));
    report(400, QStringLiteral("сохранена резервная копия .. пересчет остатков"));

    if (folderExists(s.FolderUpLoadLoc)) {
        const QString exported = joinPath(s.FolderUpLoadLoc, fileName);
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

    editing_.session.initNewZaiavk();
    report(600, QStringLiteral("открыли новую заявку... началась отправка"));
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

bool OrderWriter::saveCopy(const QString &path, const QStringList &lines, const QString &what) {
    QString error;
    if (writeTextLines(path, lines, &error))
        return true;
    feedback_.showAlertOk(QStringLiteral("Заявка сохранена, но не удалось записать копию ") + what +
                              QStringLiteral(": ") + path + QStringLiteral("\r\n") + error,
                          ErrorTitle);
    return false;
}

void OrderWriter::rememberNote(const QString &note) {
    const QString path = state_.PathSaveNowZ + QStringLiteral("DopolnKL.txt");
    QStringList presets;
    if (QFileInfo::exists(path) && !readTextLines(path, &presets))
        return;
    presets.sort();
    for (const QString &line : presets)
        if (line.toUpper() == note.toUpper())
            return;
    presets << note;
    writeTextLines(path, presets);
}

void OrderWriter::copyReferencesFromLocalFolder() {
    // Each reference is replaced in one step, so the work folder never lacks one; a reference the
    // work folder does not have is not brought in.
    for (const char *name : {"spr_kl.txt", "spr_tov.txt", "spr_nast.txt"}) {
        const QString file = QString::fromLatin1(name);
        const QString source = joinPath(state_.FolderDownLoadLoc, file);
        const QString target = state_.PathSaveNowZ + file;
        QFile in(source);
        if (!QFileInfo::exists(target) || !in.open(QIODevice::ReadOnly))
            continue;
        writeFileAtomic(target, in.readAll());
    }
}
