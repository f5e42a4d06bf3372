// Fetching the references of the office into the work folder. Every file arrives whole or not at
// all (FtpSession downloads to a temporary file), and spr.zip is unpacked beside the references
// and moved over them only once every entry was read back intact. Entries that would replace the
// agent's own files are left out, and so are empty or malformed goods and clients.
#include "agent_files.h"
#include "app_state.h"
#include "checked_fetch.h"
#include "control_names.h"
#include "date_stamp.h"
#include "document_sending.h"
#include "exchange.h"
#include "exchange_log.h"
#include "feedback.h"
#include "folder_listing.h"
#include "off_thread.h"
#include "office_files.h"
#include "paths.h"
#include "progress.h"
#include "remove_file.h"
#include "settings_file.h"
#include "zip_unpack.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {
// What the archive replaces: each of these is gone after unpacking unless the archive held it.
const QStringList archivedNames{OfficeFiles::Clients, OfficeFiles::Goods, OfficeFiles::Settings,
                                QStringLiteral("repDost.txt")};

// An office packing on Windows may spell the names in capitals; the loader looks for these.
void useReferenceSpelling(const QString &stagingDir, QStringList *names) {
    for (QString &name : *names) {
        for (const QString &reference : archivedNames) {
            if (name != reference && name.compare(reference, Qt::CaseInsensitive) == 0 &&
                !names->contains(reference) &&
                QFile::rename(joinPath(stagingDir, name), joinPath(stagingDir, reference)))
                name = reference;
        }
    }
}

// Takes out of names the entries that would replace one of the agent's files, and returns them.
QStringList takeAgentFiles(QStringList *names, const QString &KodFileEx) {
    QStringList kept;
    QStringList refused;
    for (const QString &name : *names)
        (replacesAgentFile(name, KodFileEx) ? refused : kept) << name;
    *names = kept;
    return refused;
}

// Takes out of names the goods and clients of the archive that may not replace the agent's copy:
// they go to *kept, and why to *refusals.
void keepMalformedOut(const QString &stagingDir, QStringList *names, QStringList *kept,
                      QStringList *refusals) {
    for (const QString &name : QStringList(*names)) {
        const QString why = referenceRefusal(joinPath(stagingDir, name), name,
                                             QStringLiteral(" в архиве ") + OfficeFiles::Archive);
        if (why.isEmpty())
            continue;
        names->removeAll(name);
        *kept << name;
        *refusals << why;
    }
}

// One reference to fetch: its path on the server and its name in the work folder.
struct ReferenceFetch {
    QString remote;
    QString local;
};

// What a download goes for, in order. With personal login the clients come only from the agent's
// own folder; before the personal download has run there are none to fetch.
QList<ReferenceFetch> referenceFetches(const AppState &state) {
    if (!state.PersonalFolder.isEmpty())
        return {{state.PersonalFolder + QStringLiteral("/") + OfficeFiles::Clients, OfficeFiles::Clients},
                {OfficeFiles::Goods, OfficeFiles::Goods},
                {OfficeFiles::Settings, OfficeFiles::Settings}};
    if (state.ZIPyes)
        return {{OfficeFiles::Archive, OfficeFiles::Archive}};
    QList<ReferenceFetch> fetches;
    if (!state.VxodPersona)
        fetches.append({OfficeFiles::Clients, OfficeFiles::Clients});
    fetches.append({OfficeFiles::Goods, OfficeFiles::Goods});
    fetches.append({OfficeFiles::Settings, OfficeFiles::Settings});
    return fetches;
}

QStringList localNames(const QList<ReferenceFetch> &fetches) {
    QStringList names;
    for (const ReferenceFetch &fetch : fetches)
        names << fetch.local;
    return names;
}

// The refused entries by name; a hostile archive may hold thousands, the message shows the first few.
QString refusedText(const QStringList &refused) {
    constexpr int shown = 10;
    QString text = QStringLiteral("Файлы из архива spr.zip не распакованы, чтобы не заменить документы "
                                  "агента: ") +
                   refused.mid(0, shown).join(QStringLiteral(", "));
    if (refused.size() > shown)
        text += QStringLiteral(" и еще %1").arg(refused.size() - shown);
    return text;
}
} // namespace

void Exchange::pFTPLoadDownloadAllFiles(DocumentSending *beside) {
    BusyScope busy(busy_);
    markNoReferencesReceived();
    const QString work = state_.PathSaveNowZ;
    const QString folder = state_.FolderDownLoadFTP;
    OfficeSession office(state_, feedback_, progress_, limits_, OfficeSession::Status::Indicator);
    if (!openForDownload(office, beside))
        return;

    std::optional<QString> stamp;
    bool usable = office.enterFolder(folder);
    if (usable) {
        FolderListing listing;
        if (!office.run([&](FtpSession &s) { return readFolderListing(s, &listing); })) {
            if (!office.connectionFailed())
                office.showFolderMessage(folder);
            usable = false;
        } else if (!readReferenceStamp(office, listing.lines, listing.machineReadable, &stamp)) {
            usable = false;
        }
    }
    if (usable)
        notReceived_ = fetchReferences(office, work);
    // A connection that failed on the way ends the download as not done.
    if (office.unreachable()) {
        // One failing connection is told once for the whole exchange.
        if (beside)
            beside->connectionTold = true;
        return;
    }
    office.end();

    if (state_.ZIPyes && !notReceived_.contains(OfficeFiles::Archive) &&
        QFileInfo::exists(joinPath(work, OfficeFiles::Archive)) && !unpackReferences(work)) {
        if (!notReceived_.contains(OfficeFiles::Archive))
            notReceived_ << OfficeFiles::Archive;
        return;
    }
    state_.ButtonSinchrTag = 1;
    // With the archive, a goods file it did not hold was removed above.
    state_.goodsFileReceived = !notReceived_.contains(OfficeFiles::Goods) &&
                               !notReceived_.contains(OfficeFiles::Archive) &&
                               QFileInfo::exists(joinPath(work, OfficeFiles::Goods));
    // The time under the button is that of the references on the device: it moves only once all of
    // them came.
    if (stamp && notReceived_.isEmpty())
        showReferenceTime(*stamp);
}

bool Exchange::openForDownload(OfficeSession &office, DocumentSending *beside) {
    if (!beside || !beside->started())
        return office.open();
    awaitOffUiThread(beside->settledFuture);
    if (beside->worthSharing && office.openBeside(*beside->office, &beside->firstDone))
        return true;
    // The server takes one connection at a time, or was slow to give the second: the references
    // follow the documents, over their connection once it is free. A connection that failed under
    // them would fail here the same way.
    awaitOffUiThread(beside->done);
    if (beside->sent) {
        office.takeOver(*beside->office);
        return true;
    }
    return !beside->office->connectionLost() && office.open();
}

void Exchange::showReferenceTime(const QString &t) {
    state_.ButtonSinchrTagString = localTimeOfUtcStamp(t);
    state_.view.setText(ControlNames::LabelSinchr, state_.ButtonSinchrTagString);
    // Kept with the connection, so the next start shows it before any synchronisation. The settings
    // file takes only a valid time: t comes from the server.
    const QString kept = validUtcStamp(t);
    const QString connection = state_.CurrSelUrConfigName;
    if (kept.isEmpty() || connection.isEmpty())
        return;
    if (!RecWriteParamNastr(state_, feedback_, SettingsKeys::connectionSection(connection),
                            SettingsKeys::setting(SettingsKeys::Key::ReferenceTime).name.toString(), kept))
        qCWarning(lcExchange).noquote() << "the time of the references was not kept";
}

void Exchange::markNoReferencesReceived() {
    state_.ButtonSinchrTag = 0;
    state_.goodsFileReceived = false;
    notReceived_ = localNames(referenceFetches(state_));
}

bool Exchange::readReferenceStamp(OfficeSession &office, const QStringList &lines, bool machineReadable,
                                  std::optional<QString> *stamp) {
    QString name;
    const int line = findReferenceLine(lines, &name);
    if (line < 0)
        return true;
    QString t;
    if (machineReadable) {
        t = modifyFact(lines.at(line));
        if (t.isEmpty())
            return true;
    } else if (!office.run([&](FtpSession &s) { return s.modifyTime(name, &t); })) {
        // A server without MDTM simply gives no time; the previous one stays shown.
        return !office.connectionFailed();
    }
    *stamp = t;
    return true;
}

QStringList Exchange::fetchReferences(OfficeSession &office, const QString &workFolder) {
    // Clients from the shared folder must not stay where only the agent's own may be.
    QString error;
    if (state_.PersonalFolder.isEmpty() && !state_.ZIPyes && state_.VxodPersona &&
        !removeFile(joinPath(workFolder, OfficeFiles::Clients), &error))
        qCWarning(lcExchange).noquote() << "the shared clients were not removed:" << error;
    const QList<ReferenceFetch> fetches = referenceFetches(state_);
    const QString staging = joinPath(workFolder, StagingFolder);
    QStringList refused;
    QStringList refusals;
    for (int i = 0; i < fetches.size(); ++i) {
        const ReferenceFetch &fetch = fetches.at(i);
        const bool archive = fetch.local == OfficeFiles::Archive;
        QString refusal;
        const CheckedFetch fetched =
            fetchChecked(office, fetch.remote, workFolder, fetch.local, staging, &refusal);
        if (fetched == CheckedFetch::Refused) {
            // The agent's copy stays; the other references still come.
            refused << fetch.local;
            refusals << refusal;
            continue;
        }
        if (fetched == CheckedFetch::Done) {
            if (archive)
                progress_.indikAllinfo(QStringLiteral("справочники получены успешно zip"));
            continue;
        }
        const FtpSession::Error kind = office.ftp().lastErrorKind();
        const QString reason = office.ftp().lastError();
        const bool connectionLost = office.connectionFailed(); // shows its own message
        if (!refusals.isEmpty())
            feedback_.showAlertEr(refusals.join(QStringLiteral("\r\n")));
        if (kind == FtpSession::Error::TooSlow) {
            progress_.indikAllinfo(reason);
        } else if (kind == FtpSession::Error::TooLarge) {
            progress_.indikAllinfo(QStringLiteral("файлы справочников НЕ получены!"));
            feedback_.showAlertEr(QStringLiteral("Справочники не получены: ") + reason);
        } else if (!connectionLost && archive) {
            feedback_.showAlertEr(
                QStringLiteral("Ошибка при сохранении файла spr.zip, возможно нет разрешения на "
                               "работу с хранилищем! \r") +
                workFolder);
        } else if (!connectionLost) {
            progress_.indikAllinfo(QStringLiteral("файлы справочников НЕ получены!"));
        }
        // The fetches after a failure are skipped: those references wait for the next time.
        return refused + localNames(fetches.mid(i));
    }
    if (!refusals.isEmpty())
        feedback_.showAlertEr(refusals.join(QStringLiteral("\r\n")));
    return refused;
}

bool Exchange::unpackReferences(const QString &workFolder) {
    const QString archive = joinPath(workFolder, OfficeFiles::Archive);
    const QString staging = joinPath(workFolder, StagingFolder);
    QStringList names;
    QString error;
    bool done = callOffUiThread([&] {
        // A folder left by a run that was cut off.
        if (!discardStaging(staging)) {
            error = QStringLiteral("не удалось удалить папку ") + staging;
            return false;
        }
        return unpackZipToStaging(archive, staging, &names, &error);
    });
    QStringList refused;
    QStringList kept;
    QStringList refusals;
    if (done) {
        refused = takeAgentFiles(&names, state_.KodFileEx);
        useReferenceSpelling(staging, &names);
        callOffUiThread([&] { keepMalformedOut(staging, &names, &kept, &refusals); });
        done = callOffUiThread([&] { return moveStagedFiles(staging, workFolder, names, &error); });
        // What is left is cleared before the next archive is unpacked.
        if (!discardStaging(staging))
            qCWarning(lcExchange).noquote() << "the staging folder was not removed:" << staging;
    }
    if (!done) {
        progress_.indikAllinfo(QStringLiteral("справочники НЕ обновлены!"));
        feedback_.showAlertEr(
            QStringLiteral("Архив справочников spr.zip поврежден, справочники не обновлены!\r\n") + error);
        return false;
    }
    for (const QString &name : archivedNames) {
        if (kept.contains(name)) {
            if (!notReceived_.contains(name))
                notReceived_ << name;
            continue;
        }
        if (names.contains(name) || removeFile(joinPath(workFolder, name), &error))
            continue;
        // What stays is no fresh copy: the stock check must not trust it.
        qCWarning(lcExchange).noquote()
            << "a reference the archive replaces was not removed:" << name << error;
        if (!notReceived_.contains(name))
            notReceived_ << name;
    }
    if (!refused.isEmpty())
        feedback_.showAlertEr(refusedText(refused));
    if (!refusals.isEmpty())
        feedback_.showAlertEr(refusals.join(QStringLiteral("\r\n")));
    progress_.indikAllinfo(QStringLiteral("разархивирование справочников завершено успешно"));
    return true;
}
