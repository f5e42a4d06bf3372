// The agent's own clients file from the personal folder on the office's server: the download that
// decides a personal login.
#include "app_state.h"
#include "exchange.h"
#include "exchange_log.h"
#include "folder_listing.h"
#include "job_names.h"
#include "paths.h"

namespace {
const QString clientsFile = QStringLiteral("spr_kl.txt");
} // namespace

PersonalDownload Exchange::pFTPLoginPersonal(const QString &pFolder) {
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
    if (!listing.containsName(clientsFile, Qt::CaseInsensitive))
        return PersonalDownload::NotFound;
    const QString target = joinPath(state_.PathSaveNowZ, clientsFile);
    if (!office.run([&](FtpSession &s) { return s.download(clientsFile, target); })) {
        qCWarning(lcExchange).noquote()
            << "the personal clients file did not come:" << office.ftp().lastError();
        return failed();
    }
    office.end();
    return PersonalDownload::Fetched;
}

void Exchange::ThSinhroFTPLoginPersonal() {
    if (deferWhileBusy(JobNames::PersonalLogin))
        return;
    const PersonalDownload result = pFTPLoginPersonal(state_.PersonalFolder);
    state_.TryVxod = result == PersonalDownload::Fetched;
    state_.personalServerReached = result != PersonalDownload::Unreachable;
    state_.personalDownloadBusy = false;
}
