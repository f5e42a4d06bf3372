/*
 * Scans the work folder and the archive beneath it for documents the program wrote, telling
 * payments from orders by a leading K and taking the MMDD each name carries. Counting tallies the
 * documents waiting in the work folder and today's documents in the archive. The sweep runs before
 * a folder's first count, so an order cut off between its two writes gets its archive copy first.
 * Putting back copies unconfirmed archive documents into the work folder, each written whole or
 * not at all.
 */
#include "document_counters.h"

#include "app_state.h"
#include "atomic_write.h"
#include "clock.h"
#include "control_names.h"
#include "date_stamp.h"
#include "delivery_report.h"
#include "order_log.h"
#include "outbox_files.h"
#include "paths.h"
#include "progress.h"
#include "text_file.h"

#include <QDir>
#include <QFile>

namespace {
QString archiveFolderOf(const AppState &state) {
    return joinPath(state.PathSaveNowZ, state.pReservMail);
}
} // namespace

bool isPaymentFile(const QString &name) {
    return name.startsWith(QLatin1Char('K'));
}

QString documentDay(const QString &name) {
    // E.g. payment K0315120000 gives 0315 from positions 1 to 4, and order 0315120000 gives 0315
    // from positions 0 to 3.
    return isPaymentFile(name) ? name.mid(1, 4) : name.left(4);
}

DocumentCounts countDocuments(const QString &workFolder, const QString &archiveFolder,
                              const QString &KodFileEx, const QDate &today) {
    DocumentCounts c;
    for (const QString &name : documentFiles(workFolder, KodFileEx))
        ++(isPaymentFile(name) ? c.iK : c.iZ);
    const QString day = dayStamp(today);
    for (const QString &name : documentFiles(archiveFolder, KodFileEx))
        if (documentDay(name) == day)
            ++(isPaymentFile(name) ? c.iKall : c.iZall);
    return c;
}

namespace {
// A whole copy of source at target, or nothing.
[[nodiscard]] bool copyWhole(const QString &source, const QString &target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    // A short read, where fewer bytes arrive than the file's size, yields false rather than a
    // truncated copy.
    return bytes.size() == in.size() && writeFileAtomic(target, bytes);
}
} // namespace

int sweepWorkFolder(AppState &state) {
    const QString work = state.PathSaveNowZ;
    if (work.isEmpty() || state.sweptFolders.contains(work))
        return 0;
    // Marked before any work, so a sweep that fails partway is not retried for this folder in the
    // same run.
    state.sweptFolders.insert(work);
    const QString archive = archiveFolderOf(state);
    removeAtomicLeftovers(work);
    removeAtomicLeftovers(archive);
    // Leftovers are removed even with no entity code set; only the copying needs the code.
    if (state.KodFileEx.isEmpty())
        return 0;
    int mended = 0;
    for (const QString &name : documentFiles(work, state.KodFileEx)) {
        const QString copy = joinPath(archive, name);
        if (nameTaken(copy))
            continue;
        if (QDir().mkpath(archive) && copyWhole(joinPath(work, name), copy))
            ++mended;
        else
            qCWarning(lcOrder).noquote() << "the archive copy could not be made:" << copy;
    }
    return mended;
}

void RefreshInfoOtprav(AppState &state, Progress &progress) {
    if (state.PathSaveNowZ.isEmpty())
        return;
    sweepWorkFolder(state);
    const DocumentCounts c =
        countDocuments(state.PathSaveNowZ, archiveFolderOf(state), state.KodFileEx, clockNow().date());
    const QString &label = ControlNames::LabelInfoSinhr;
    state.view.setText(
        label, QStringLiteral("Заявки сегодня: %1 (неотправ.): %2\r\nОплаты сегодня: %3 (неотправ.): %4")
                   .arg(c.iZall)
                   .arg(c.iZ)
                   .arg(c.iKall)
                   .arg(c.iK));
    // E.g. 7 waiting orders and 3 waiting payments make 10 and turn the label red; 9 leaves it
    // black.
    state.view.setTextColor(label, QColor::fromRgba(c.iZ + c.iK >= 10 ? 0xFFFF0000 : 0xFF000000));
    progress.pSleepIndik();
}

QStringList ProverDostavkaCopy(const AppState &state, const QDate &today) {
    const DeliveryReport report = DeliveryReport::read(state.PathSaveNowZ);
    // Without an answer nothing counts as confirmed, so copying back is skipped rather than
    // returning every archived document to the outbox.
    if (!report.answered())
        return {};

    const QString archive = archiveFolderOf(state);
    const QStringList orderDays{dayStamp(today), dayStamp(today.addDays(-1))};
    QStringList copied;
    for (const QString &name : documentFiles(archive, state.KodFileEx)) {
        const QString day = documentDay(name);
        // Yesterday's orders may still be unconfirmed; payments qualify only from today.
        const bool candidate = isPaymentFile(name) ? day == orderDays.first() : orderDays.contains(day);
        if (!candidate || report.confirms(name))
            continue;
        const QString target = joinPath(state.PathSaveNowZ, name);
        // Whatever stands at the name, a dangling link too, is left as it is.
        if (nameTaken(target))
            continue;
        if (copyWhole(joinPath(archive, name), target))
            copied << name;
        else
            qCWarning(lcOrder).noquote() << "not put back for sending:" << target;
    }
    return copied;
}
