#include "connections.h"

#include "app_state.h"
#include "connection_changes.h"
#include "control_names.h"
#include "document_counters.h"
#include "exchange.h"
#include "exchange_log.h"
#include "feedback.h"
#include "file_report.h"
#include "folder_listing.h"
#include "kvutil.h"
#include "operations.h"
#include "outbox_files.h"
#include "paths.h"
#include "provider_merge.h"
#include "question_dispatcher.h"
#include "remove_file.h"
#include "settings.h"
#include "settings_file.h"
#include "settings_keys.h"

#include <QDir>
#include <QFileInfo>
#include <limits>
#include <utility>

namespace {
const QString providersFolder = QStringLiteral("/providers");
// The maker's folder in the shared downloads folder holds the work folders of new connections.
const QString makerFolder = QStringLiteral("Morvel");
// Fewer lines than this are no provider file.
constexpr int minProviderLines = 3;
// Tags 1 and 2 are the login window's success and failure, never a code.
constexpr qint64 lowestCode = 3;

// An empty code names documents too ("stamp."): the agent sees that it is empty.
QString codeShown(const QString &code) {
    return code.isEmpty() ? QStringLiteral("(пусто)") : code;
}

// One level at a time. What counts is a folder being there afterwards: a file standing where the
// folder should be, or a creation that reported success and left nothing, is an error.
bool ensureFolder(const QString &path) {
    if (!QFileInfo::exists(path) && !QDir().mkdir(path))
        return false;
    return QFileInfo(path).isDir();
}
} // namespace

void setAddButtonLook(AppState &state, AddButtonLook look) {
    state.ButtAddUrLicLook = look;
    state.view.setText(ControlNames::ButtAddUrLic,
                       look == AddButtonLook::DeleteItem ? QStringLiteral("×") : QStringLiteral("+"));
}

Connections::Connections(AppState &state, Feedback &feedback, Settings &settings, Exchange &exchange,
                         Operations &ops, QuestionDispatcher &dispatcher)
    : state_(state), feedback_(feedback), settings_(settings), exchange_(exchange), ops_(ops),
      dispatcher_(dispatcher) {}

void Connections::ButtAddUrLicClick() {
    if (state_.ButtAddUrLicLook == AddButtonLook::DeleteItem) {
        if (state_.VxodPersona)
            dispatcher_.ask(QuestionTexts::Logout);
        return;
    }
    if (adding_)
        return;
    adding_ = true;
    state_.GlobKodUrLic = 0;
    ops_.showLoginWindow(UrLicPinPrompt, [this](qint64 tag) { padClosed(tag); });
}

void Connections::padClosed(qint64 tag) {
    if (tag >= lowestCode && tag <= std::numeric_limits<qint32>::max())
        InsertUrLic(qint32(tag));
    finish();
}

void Connections::afterAdding(std::function<void()> then) {
    if (!adding_) {
        if (then)
            then();
        return;
    }
    then_ = std::move(then);
}

void Connections::finish() {
    adding_ = false;
    if (auto then = std::exchange(then_, {}))
        then();
}

void Connections::InsertUrLic(qint32 KodUrLic) {
    const QString fileName = QStringLiteral("_") + QString::number(KodUrLic) + QStringLiteral(".ini");
    const QString local = joinPath(documentsFolder(), fileName);
    QString error;
    // A copy of an earlier attempt must not stand in for the office's answer.
    if (!removeFile(local, &error)) {
        feedback_.showAlertEr(QStringLiteral("Не удалось удалить файл ") + local + QStringLiteral(": ") +
                              error);
        return;
    }
    // Without the service server nothing is shown: there was nobody to ask about the code.
    if (!fetchProvider(fileName, local))
        return;
    const QString provider = readProvider(local);
    if (provider.isEmpty()) {
        feedback_.showAlertEr(QStringLiteral("Настройка не найдена!"));
        return;
    }
    const ProviderCheck check = checkProvider(provider);
    if (check.outcome == ProviderCheck::Outcome::Refused)
        feedback_.showAlertEr(check.refusal);
    if (!check.usable())
        return;

    const QString kvDir = joinPath(downloadsFolder(), makerFolder);
    if (!createWorkFolder(kvDir, check.folder)) {
        feedback_.showAlertEr(
            QStringLiteral("Ошибка при создании директории (возможно недостаточно прав доступа)!\r\n") +
            kvDir);
        return;
    }
    QString settings;
    const QString path = settingsFilePath();
    const TextRead read = readSettingsText(&settings);
    // Rewritten from what could be read, the file would keep only the new company.
    if (!read.ok() || read.partial()) {
        feedback_.showAlertEr(QStringLiteral("Не удалось прочитать файл настроек: ") + path +
                              (read.error.isEmpty() ? QString() : QStringLiteral(": ") + read.error));
        return;
    }
    const QString workFolder = withTrailingSeparator(joinPath(kvDir, check.folder));
    const QString merged = mergeProvider(settings, provider, check, workFolder);
    const QString &name = check.name;
    const bool known = !SuperMemoIniReadSection(settings, SettingsKeys::connectionSection(name)).isEmpty();
    const ConnectionChanges changes = known ? connectionChanges(settings, merged, name) : ConnectionChanges();
    if (sharesOutbox(merged, name, known) || outboxWaits(settings, name, changes))
        return;
    if (changes.naming.isEmpty()) {
        applyProvider(merged, name, changes.account);
        return;
    }
    feedback_.askQuestion(
        QStringLiteral("Подключение \"") + name + QStringLiteral("\" уже есть. Офис меняет в нём:\r\n") +
            changes.naming.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nЗаменить?"),
        QuestionKind::Warning, ResultNo, [this, settings, merged, name, changes](int result) {
            // A document may have been written while the question was open.
            if (result == ResultYes && !outboxWaits(settings, name, changes))
                applyProvider(merged, name, changes.account);
        });
}

bool Connections::sharesOutbox(const QString &merged, const QString &name, bool known) {
    using namespace SettingsKeys;
    const QString other = sharedOutbox(merged, name);
    if (other.isEmpty())
        return false;
    const QString code = readSetting(merged, Key::KodFileEx, name);
    feedback_.showAlertEr(
        QStringLiteral("Подключение \"") + name +
        (known ? QStringLiteral("\" не изменено") : QStringLiteral("\" не добавлено")) +
        QStringLiteral(": у подключения \"") + other + QStringLiteral("\" та же рабочая папка ") +
        readSetting(merged, Key::WorkFolder, name) + QStringLiteral(" и тот же код документов ") +
        codeShown(code) +
        QStringLiteral(", и документы одного ушли бы в офис как документы другого. Сообщите "
                       "об этом в офис."));
    return true;
}

bool Connections::outboxWaits(const QString &settings, const QString &name,
                              const ConnectionChanges &changes) {
    using namespace SettingsKeys;
    if (changes.naming.isEmpty())
        return false;
    const QString stored = readSetting(settings, Key::WorkFolder, name);
    const QString folder = kvTrim(stored).isEmpty() ? QString() : withTrailingSeparator(stored);
    const QString code = readSetting(settings, Key::KodFileEx, name);
    const QStringList waiting = documentFiles(folder, code);
    if (waiting.isEmpty())
        return false;
    feedback_.showAlertEr(
        QStringLiteral("Подключение \"") + name + QStringLiteral("\" не изменено. Офис меняет в нём:\r\n") +
        changes.naming.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nНо в папке отправки ") + folder +
        QStringLiteral(" ждут отправки документы (") + QString::number(waiting.size()) +
        QStringLiteral(") с кодом ") + codeShown(code) +
        QStringLiteral(": после замены они не ушли бы в офис. Сначала отправьте их (\"Обновить\"), "
                       "потом введите код подключения снова."));
    return true;
}

void Connections::applyProvider(const QString &merged, const QString &name, const QStringList &moved) {
    const QString path = settingsFilePath();
    QString error;
    if (!saveSettingsText(merged, &error)) {
        feedback_.showAlertEr(QStringLiteral("Настройки не сохранены: ") + path + QStringLiteral(": ") +
                              error);
        return;
    }
    state_.TextNastrIni = merged;
    // The new company is chosen: the order in progress stays with its own company.
    ops_.setOrderAside();
    // False only while another load runs: that one reads the file just saved.
    if (!settings_.LoadNastr(true))
        qCInfo(lcExchange) << "the settings were being loaded when the new connection was added";
    // The references loaded are the previous company's.
    state_.allZagruz = false;
    // Orders of such a connection go to a local folder and never by FTP: the agent should know.
    const QString local = kvTrim(SettingsKeys::readSetting(merged, SettingsKeys::Key::FolderUpLoadLoc, name));
    if (!local.isEmpty())
        feedback_.showAlertOk(QStringLiteral("Заявки подключения \"") + name +
                                  QStringLiteral("\" сохраняются в папку ") + local +
                                  QStringLiteral(" и не отправляются по FTP."),
                              QStringLiteral("Подключение добавлено"));
    // The agent learns where the documents go from now on.
    if (!moved.isEmpty())
        feedback_.showAlertOk(QStringLiteral("Подключение \"") + name +
                                  QStringLiteral("\": офис изменил\r\n") + moved.join(QStringLiteral("\r\n")),
                              QStringLiteral("Подключение изменено"));
    if (state_.view.isEnabled(ControlNames::ButtonSinchr))
        exchange_.ButtonSinchrClick();
}

bool Connections::fetchProvider(const QString &fileName, const QString &local) {
    std::unique_ptr<FtpSession> session = exchange_.ConnectMH();
    if (!session) {
        qCInfo(lcExchange) << "the service server did not answer";
        return false;
    }
    // A folder or file the server refuses means no provider for this code.
    const bool fetched = callOffUiThread([&] {
        FolderListing listing;
        return session->changeDir(providersFolder) && readFolderListing(*session, &listing) &&
               listing.containsName(fileName) && session->download(fileName, local);
    });
    if (!fetched)
        qCInfo(lcExchange).noquote() << "no provider" << fileName << session->lastError();
    callOffUiThread([&] { session->quit(); });
    return true;
}

QString Connections::readProvider(const QString &local) {
    QStringList lines;
    const TextRead read = readTextLines(local, &lines);
    if (read.missing())
        return QString();
    if (!reportRead(state_, feedback_, local, read))
        return QString();
    if (lines.size() < minProviderLines) {
        QString error;
        if (!removeFile(local, &error))
            qCWarning(lcExchange).noquote() << "a short provider file was not removed:" << local << error;
        return QString();
    }
    return lines.join(QStringLiteral("\r\n"));
}

bool Connections::createWorkFolder(const QString &kvDir, const QString &folder) {
    const QString work = joinPath(kvDir, folder);
    if (!ensureFolder(kvDir) || !ensureFolder(work))
        return false;
    // The archive folder is "reservMail" + separator + year: each level in turn.
    QString archive = work;
    for (const QString &level : state_.pReservMail.split(pathSeparator(), Qt::SkipEmptyParts)) {
        archive = joinPath(archive, level);
        if (!ensureFolder(archive))
            return false;
    }
    return true;
}
