#include "settings.h"

#include "app_state.h"
#include "control_names.h"
#include "date_stamp.h"
#include "file_report.h"
#include "kvutil.h"
#include "nastr_screen.h"
#include "paths.h"
#include "settings_file.h"
#include "settings_keys.h"
#include "settings_log.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

using namespace SettingsKeys;

namespace {
// More would only crowd an office that counts connections per address.
constexpr int MostFtpConnections = 3;

// What is no number of connections reads as one: the safe order of the documents.
int ftpConnectionsOf(const QString &text) {
    bool ok = false;
    const int n = kvTrim(text).toInt(&ok);
    return ok ? std::clamp(n, 1, MostFtpConnections) : 1;
}

// Reals are stored with the decimal comma.
float toReal(const QString &text) {
    bool ok = false;
    const float v = kvTrim(text).replace(DecimalSeparator, QLatin1Char('.')).toFloat(&ok);
    return ok ? v : 0;
}

// No screen shows a row, a type or a column this large: a stored list size beyond it is damage, and
// a negative one too; both read as 0, the list's own choice.
constexpr float AbsurdListSize = 10000;

float toListSize(const QString &text) {
    const float v = toReal(text);
    return std::isfinite(v) && v >= 0 && v <= AbsurdListSize ? v : 0;
}

QString fromReal(float value) {
    return QString::number(double(value), 'g', 7).replace(QLatin1Char('.'), DecimalSeparator);
}

} // namespace

Settings::Settings(AppState &state, Feedback &feedback, Operations &ops)
    : state_(state), feedback_(feedback), ops_(ops) {}

QString Settings::read(Key key, const QString &connection) const {
    return readSetting(state_.TextNastrIni, key, connection);
}

bool Settings::yes(Key key, const QString &connection) const {
    return kvIsYes(read(key, connection));
}

const QString Settings::KeepOrderQuestion = QStringLiteral("Настройки сохранены. Отменить текущую заявку?");

bool Settings::LoadNastr(bool isRefresh, const QString &keepConnection) {
    ChoiceBox &box = state_.ComboUrLic;
    if (box.tag == 1)
        return false;
    box.tag = 1;
    ViewState &view = state_.view;

    // An unreadable file loads as the defaults; the agent is told, and no save replaces it.
    if (!reportRead(state_, feedback_, settingsFilePath(), readSettingsText(&state_.TextNastrIni)))
        state_.TextNastrIni.clear();
#ifdef Q_OS_WIN
    loadWindowGeometry();
#endif

    const bool pFormShow = isRefresh || box.count() == 0;
    if (pFormShow)
        box.setItems(StrokCombo(read(Key::Connections), QLatin1Char(',')));

    const QString byDefault = read(Key::DefaultConnection);
    QString name;
    if (pFormShow) {
        name = !keepConnection.isEmpty() && box.findText(keepConnection) >= 0 ? keepConnection : byDefault;
    } else {
        if (box.currentIndex() < 0)
            box.setCurrentIndex(box.findText(byDefault));
        name = box.currentText();
    }

    state_.CurrSelUrConfigName = name;
    if (name == QStringLiteral("ТСД"))
        view.setVisible(ControlNames::TabOpl, false);
    view.setText(ControlNames::LabelNameCurrConnect, name);
    view.setVisible(ControlNames::TabNastrConnect,
                    view.isVisible(ControlNames::TabNastr) && !kvTrim(name).isEmpty());

    const int item = name.isEmpty() ? -1 : box.findText(name);
    if (item >= 0) {
        view.setText(ControlNames::ToolBarLabel, QStringLiteral("Kavrio ") + state_.VerProg +
                                                     QStringLiteral(" (") + name + QStringLiteral(")"));
        if (pFormShow && box.currentIndex() < 0)
            box.setCurrentIndex(item);
        loadConnection(name);
    }

    loadGlobalSwitches();
    state_.KolZnakovPosleZpt = 3;
    loadListSizes();

    if (view.isVisible(ControlNames::TabNastr))
        loadNastrScreen(state_, nastrScreens_, ControlNames::VertScrollBoxNastrMain);
    if (view.isVisible(ControlNames::TabNastrConnect))
        loadNastrScreen(state_, nastrScreens_, ControlNames::VertScrollBoxNastr);

    box.tag = 0;
    return true;
}

void Settings::loadWindowGeometry() {
    // A value that is not an integer keeps the current one: the load must still finish, or the
    // guard would stay set and the legal-entity box would never load again.
    const QRect current = feedback_.windowRect();
    auto value = [this](Key key, int fallback) {
        bool ok = false;
        const int v = kvTrim(readSettingOr(state_.TextNastrIni, key, QString::number(fallback))).toInt(&ok);
        return ok ? v : fallback;
    };
    const int width = value(Key::Width, current.width());
    const int height = value(Key::Height, current.height());
    const int left = value(Key::Left, current.left());
    const int top = value(Key::Top, current.top());
    feedback_.setWindowRect(QRect(left, top, width, height));
}

void Settings::loadConnection(const QString &name) {
    auto yes = [&](Key key) { return this->yes(key, name); };
    auto text = [&](Key key) { return read(key, name); };
    ViewState &view = state_.view;

    state_.GlobDirName = withTrailingSeparator(text(Key::WorkFolder));
    state_.PathSaveNowZ = state_.GlobDirName;
    state_.CurrUserName = text(Key::CurrUserName);
    state_.KodFileEx = text(Key::KodFileEx);
    state_.otpravkaFTP = yes(Key::otpravkaFTP);
    state_.NotAutoOtprav = yes(Key::NotAutoOtprav);
    state_.ZagruzSprAftezaiav = yes(Key::ZagruzSprAftezaiav);
    state_.IPServerFTP = text(Key::IPServerFTP);
    state_.UserNameFTP = text(Key::UserNameFTP);
    state_.PasswordFTP = text(Key::PasswordFTP);
    state_.FolderUploadFTP = text(Key::FolderUploadFTP);
    state_.FolderDownLoadFTP = text(Key::FolderDownLoadFTP);
    state_.FolderUpLoadLoc = text(Key::FolderUpLoadLoc);
    state_.FolderDownLoadLoc = text(Key::FolderDownLoadLoc);
    state_.ZIPyes = yes(Key::ZIPyes);
    state_.ftpConnections = ftpConnectionsOf(text(Key::FtpConnections));
    state_.ftpEncryption = text(Key::FtpEncryption);
    state_.ftpServerKey = text(Key::FtpServerKey);
    state_.OstTovBeforeOforml = yes(Key::OstTovBeforeOforml);
    createArchiveFolder();
    // The scanners, once switched on, stay for the rest of the run.
    if (yes(Key::ScannerClipboard))
        state_.scannerClipboard = true;
    if (yes(Key::ScannerCamera))
        state_.scannerCamera = true;
    view.setVisible(ControlNames::LayoutKlient, !yes(Key::HideClientBar));
    const QString kinds = text(Key::ListRaspredOplat);
    state_.ListRaspredOplat.clear();
    if (!kinds.isEmpty())
        state_.ListRaspredOplat = StrokCombo(kinds, QLatin1Char(';'));
    view.setVisible(ControlNames::TabOpl, !yes(Key::HidePaymentTab));
    const bool orderTab = !yes(Key::HideOrderTab);
    view.setVisible(ControlNames::TabZaiav, orderTab);
    view.setVisible(ControlNames::ButtZaiav, orderTab);
    view.setVisible(ControlNames::TabRep, !yes(Key::HideReportsTab));
    state_.KeySelectDataZakaz = yes(Key::KeySelectDataZakaz);
    state_.KeyPrimZakaz = yes(Key::KeyPrimZakaz);
    // The time of this connection's references, kept in UTC: shown on the device's clock as it
    // reads now, and never the time of another connection's references.
    state_.ButtonSinchrTagString = localTimeOfUtcStamp(text(Key::ReferenceTime));
    view.setText(ControlNames::LabelSinchr, state_.ButtonSinchrTagString);
}

void Settings::createArchiveFolder() {
    const QString work = state_.PathSaveNowZ;
    const QString archive = work + state_.pReservMail;
    if (work.size() <= 2 || QFileInfo::exists(archive) || !state_.pReservMail.contains(pathSeparator()))
        return;
    // Only inside a work folder that is there: one that is not is told when the references load.
    // Whatever writes into the archive creates the folder again, and says so when it cannot.
    if (QFileInfo(work).isDir() && !QDir().mkpath(archive))
        qCWarning(lcSettings).noquote() << "the archive folder was not created:" << archive;
}

void Settings::loadGlobalSwitches() {
    state_.menuOKItems = StrokCombo(read(Key::menuOK), QLatin1Char(','));
    state_.OstControl = yes(Key::OstControl);
    state_.OstControlZagr = yes(Key::OstControlZagr);
    state_.OnlyPrivaz = yes(Key::OnlyPrivaz);
    state_.OnlyKassaAvto = yes(Key::OnlyKassaAvto);
    state_.VxodPersona = yes(Key::VxodPersona);
    state_.VxodNotvxod = yes(Key::VxodNotvxod);
    state_.AutoTabZaiaStart = yes(Key::AutoTabZaiaStart);
    state_.AvtoScrollTov = yes(Key::AvtoScrollTov);
    state_.kassaOnlyToDay = yes(Key::kassaOnlyToDay);
}

void Settings::loadListSizes() {
    state_.ListTovRowHeight = int(std::lround(toListSize(read(Key::ListTovRowHeight))));
    state_.ListTovFontSize = toListSize(read(Key::ListTovFontSize));
    state_.ListTovFontDetailSize = toListSize(read(Key::ListTovFontDetailSize));
    state_.ListTovDetailSize = toListSize(read(Key::ListTovDetailSize));
    state_.ListFindTovRowHeight = toListSize(read(Key::ListFindTovRowHeight));
    state_.ListFindKlRowHeight = toListSize(read(Key::ListFindKlRowHeight));

    const bool zagol = yes(Key::CheckZagolVisible);
    state_.view.setChecked(ControlNames::CheckZagolVisible, zagol);
    ops_.CheckZagolVisibleChange(zagol);
    const bool klava = yes(Key::CheckKlavaVisible);
    state_.view.setChecked(ControlNames::CheckKlavaVisible, klava);
    ops_.CheckKlavaVisibleChange(klava);
}

bool Settings::SaveNastr() {
    ViewState &view = state_.view;
    QString &text = state_.TextNastrIni;
    QString problem;
    if (!readSettingsForRewrite(&text, &problem)) {
        feedback_.showAlertEr(problem);
        return false;
    }
    auto write = [&text](Key key, const QString &value) { text = writeSetting(text, key, value); };
    write(Key::ListTovRowHeight, QString::number(state_.ListTovRowHeight));
    write(Key::ListTovFontSize, fromReal(state_.ListTovFontSize));
    write(Key::ListTovFontDetailSize, fromReal(state_.ListTovFontDetailSize));
    write(Key::ListTovDetailSize, fromReal(state_.ListTovDetailSize));
    write(Key::ListFindTovRowHeight, fromReal(state_.ListFindTovRowHeight));
    write(Key::ListFindKlRowHeight, fromReal(state_.ListFindKlRowHeight));
    write(Key::CheckZagolVisible, kvYesNo(view.isChecked(ControlNames::CheckZagolVisible)));
    write(Key::CheckKlavaVisible, kvYesNo(view.isChecked(ControlNames::CheckKlavaVisible)));
    if (!save(text))
        return false;

    // What the settings screens edit is written only when both were built during this run.
    if (!nastrScreensBuilt(nastrScreens_))
        return true;
    if (!readSettingsForRewrite(&text, &problem)) {
        feedback_.showAlertEr(problem);
        return false;
    }
    // The file as read stays in TextNastrIni until the screens' values are all accepted.
    QString next = text;
    const NastrScreens::Control *connections =
        nastrScreens_.find(ControlNames::VertScrollBoxNastrMain, ControlNames::EditNastrULic);
    next = writeSetting(next, Key::Connections, connections->text);
    QString selected;
    if (state_.ComboUrLic.currentIndex() >= 0) {
        selected = state_.CurrSelUrConfigName;
        next = writeSetting(next, Key::DefaultConnection, selected);
        view.setText(ControlNames::LabelNameCurrConnect, selected);
    }
    view.setVisible(ControlNames::TabNastrConnect,
                    view.isVisible(ControlNames::TabNastr) && !kvTrim(selected).isEmpty());
    if (!saveNastrScreen(state_, nastrScreens_, ControlNames::VertScrollBoxNastr, &next, &problem) ||
        !saveNastrScreen(state_, nastrScreens_, ControlNames::VertScrollBoxNastrMain, &next, &problem)) {
        feedback_.showAlertEr(QStringLiteral("Настройки не сохранены: ") + problem);
        return false;
    }
#ifdef Q_OS_WIN
    const QRect r = feedback_.windowRect();
    next = writeSetting(next, Key::Width, QString::number(r.width()));
    next = writeSetting(next, Key::Height, QString::number(r.height()));
    next = writeSetting(next, Key::Left, QString::number(r.left()));
    next = writeSetting(next, Key::Top, QString::number(r.top()));
#endif
    if (!save(next))
        return false;
    text = next;
    return true;
}

bool Settings::save(const QString &text) {
    QString error;
    if (saveSettingsText(text, &error))
        return true;
    feedback_.showAlertEr(QStringLiteral("Настройки не сохранены: ") + settingsFilePath() +
                          QStringLiteral(": ") + error);
    return false;
}

void Settings::ButtSaveNastrClick() {
    // A failed save keeps what the screens show, so the agent can try again.
    if (!SaveNastr())
        return;
    feedback_.showAlertEr(QStringLiteral("Сохранено успешно"));
    // False only while another load runs, which reads the file just saved as well.
    if (!state_.comboKlient_Enabled) {
        (void)LoadNastr(true);
        return;
    }
    // An open order belongs to the connection on screen: asked once, and by default it stays, on
    // its connection.
    const QString connection = state_.CurrSelUrConfigName;
    feedback_.askQuestion(KeepOrderQuestion, QuestionKind::Warning, ResultNo, [this, connection](int result) {
        if (result == ResultYes) {
            ops_.initNewZaiavk();
            (void)LoadNastr(true);
        } else {
            (void)LoadNastr(true, connection);
        }
    });
}

void Settings::ComboUrLicChange() {
    // The box is filled and chosen by the load itself: only the agent's choice counts.
    if (state_.ComboUrLic.tag == 1)
        return;
    // The order in progress stays with its company and comes back when it is chosen again.
    ops_.setOrderAside();
    if (!LoadNastr(false)) {
        state_.ComboUrLic.tag = 0;
        return;
    }
    state_.allZagruz = false;
    ops_.ZapolnProgZaiav();
    ops_.RefreshInfoOtprav();
}
