// The agent's own clients file from the personal folder on the office's server: the download that
// decides a personal login.
#include "app_state.h"
#include "checked_fetch.h"
#include "exchange.h"
#include "exchange_log.h"
#include "feedback.h"
#include "folder_listing.h"
#include "job_names.h"
#include "office_files.h"
#include "paths.h"

PersonalDownload Exchange::pFTPLoginPersonal(const QString &pFolder, QString *refusal) {
    // Without a work folder the file would land wherever the program was started.
    if (pFolder.isEmpty() || state_.IPServerFTP.isEmpty() || state_.PathSaveNowZ.size() <= 1)
        return PersonalDownload::NotFound;
    BusyScope busy(busy_);
    OfficeSession office(state_, feedback_, progress_, limits_, OfficeSession::Status::Quiet);
    if (!office.open())
        return PersonalDownload::Unreachable;
    // A refused folder or file is the agent's; a connection or a transfer that broke, the server's.
    auto failed = [&office] {
        const bool broken =
            office.connectionFailed() || office.ftp().lastErrorKind() == FtpSession::Error::Transfer;
        return broken ? PersonalDownload::Unreachable : PersonalDownload::NotFound;
    };
    if (!office.enterFolder(state_.FolderDownLoadFTP) || !office.enterFolder(pFolder))
        return office.unreachable() ? PersonalDownload::Unreachable : PersonalDownload::NotFound;
    FolderListing listing;
    if (!office.run([&](FtpSession &s) { return readFolderListing(s, &listing); }))
        return failed();
    if (!listing.containsName(OfficeFiles::Clients, Qt::CaseInsensitive))
        return PersonalDownload::NotFound;
    const QString work = state_.PathSaveNowZ;
    QString why;
    const CheckedFetch fetched = fetchChecked(office, OfficeFiles::Clients, work, OfficeFiles::Clients,
                                              joinPath(work, StagingFolder), &why);
    if (fetched == CheckedFetch::Failed && office.ftp().lastErrorKind() == FtpSession::Error::TooLarge)
        why = QStringLiteral("Файл клиентов не получен: ") + office.ftp().lastError();
    else if (fetched == CheckedFetch::Failed) {
        qCWarning(lcExchange).noquote()
            << "the personal clients file did not come:" << office.ftp().lastError();
        return failed();
    }
    office.end();
    if (!why.isEmpty()) {
        qCWarning(lcExchange).noquote() << why;
        if (refusal)
            *refusal = why;
        return PersonalDownload::Refused;
    }
    return PersonalDownload::Fetched;
}

void Exchange::ThSinhroFTPLoginPersonal() {
    if (deferWhileBusy(JobNames::PersonalLogin))
        return;
    QString refusal;
    const PersonalDownload result = pFTPLoginPersonal(state_.PersonalFolder, &refusal);
    // The office's file stayed out: the agent works on with the clients the device has, and
    // without them there is no login.
    const bool keptClients =
        result == PersonalDownload::Refused &&
        referenceRefusal(joinPath(state_.PathSaveNowZ, OfficeFiles::Clients), OfficeFiles::Clients).isEmpty();
    state_.TryVxod = result == PersonalDownload::Fetched || keptClients;
    state_.personalServerReached = result != PersonalDownload::Unreachable;
    state_.personalDownloadRefusal = refusal;
    if (keptClients)
        feedback_.showAlertEr(refusal);
    state_.personalDownloadBusy = false;
}
