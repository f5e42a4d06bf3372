/*
 * Reads and writes "kavrio.ini", working on its whole text held in state_.TextNastrIni through the
 * SuperMemoIni helpers. LoadNastr fills the legal-entity box and picks a connection. It copies
 * that connection's keys, the global switches and the list sizes into AppState and the view.
 * ComboUrLic.tag guards LoadNastr against running inside itself. SaveNastr writes in two passes:
 * first the list sizes, then, only when both settings screens were built, what those screens edit
 * along with the window geometry. ButtSaveNastrClick and ComboUrLicChange are the entry points
 * from the screen.
 */
#include "settings.h"

#include "app_state.h"
#include "file_report.h"
#include "kvutil.h"
#include "paths.h"
#include "settings_file.h"
#include "settings_keys.h"

#include <QDir>
#include <QFileInfo>

using namespace SettingsKeys;

namespace {

// An integer setting that does not parse reads as 0.
int toInt(const QString &text) {
    // The text is trimmed before parsing, so " 12 " gives 12 and "abc" gives 0.
    bool ok = false;
    const int v = kvTrim(text).toInt(&ok);
    return ok ? v : 0;
}

// Reals are stored with the decimal comma.
float toReal(const QString &text) {
    // The stored comma is turned into a point before parsing: "12,5" gives 12.5, and text that
    // cannot be parsed gives 0.
    bool ok = false;
    const float v = kvTrim(text).replace(DecimalSeparator, QLatin1Char('.')).toFloat(&ok);
    return ok ? v : 0;
}

// Seven significant digits hide float noise: 0.1f becomes "0.1" and then "0,1" rather than a long
// tail of digits.
QString fromReal(float value) {
    return QString::number(double(value), 'g', 7).replace(QLatin1Char('.'), DecimalSeparator);
}

} // namespace

Settings::Settings(AppState &state, Feedback &feedback, Operations &ops)
    : state_(state), feedback_(feedback), ops_(ops) {}

// Reads from the text held in memory, not from the file; def is returned when the key is missing.
QString Settings::read(const QString &section, const QString &key, const QString &def) const {
    return SuperMemoIniReadString(state_.TextNastrIni, section, key, def);
}

// Returns false only when a load is already running. Once tag is set, every path reaches the reset
// at the end, so a change the box reports during setItems is ignored instead of loading again.
bool Settings::LoadNastr(bool isRefresh) {
    ChoiceBox &box = state_.ComboUrLic;
    if (box.tag == 1)
        return false;
    box.tag = 1;
    ViewState &view = state_.view;

    // An unreadable file loads as the defaults; the agent is told, and no save replaces it.
    reportRead(state_, feedback_, settingsFilePath(), readSettingsText(&state_.TextNastrIni));
#ifdef Q_OS_WIN
    loadWindowGeometry();
#endif

    // The items are rebuilt on a refresh or when the box is empty; "A,B" under Connections gives
    // two items.
    const bool pFormShow = isRefresh || box.count() == 0;
    if (pFormShow)
        box.setItems(StrokCombo(read(Main, Connections), QLatin1Char(',')));

    const QString byDefault = read(Main, DefaultConnection);
    QString name;
    // After a rebuild the default connection is used. Otherwise the box's current text is used,
    // and the default is selected first if nothing is selected; a default that is not in the box
    // leaves no selection.
    if (pFormShow) {
        name = byDefault;
    } else {
        if (box.currentIndex() < 0)
            box.setCurrentIndex(box.findText(byDefault));
        name = box.currentText();
    }

    state_.CurrSelUrConfigName = name;
    // This hides the payment tab only when the name is not in the box: loadConnection sets TabOpl
    // again from its own key.
    if (name == QStringLiteral("ТСД"))
        view.setVisible(QStringLiteral("TabOpl"), false);
    view.setText(QStringLiteral("LabelNameCurrConnect"), name);
    view.setVisible(QStringLiteral("TabNastrConnect"),
                    view.isVisible(QStringLiteral("TabNastr")) && !kvTrim(name).isEmpty());

    // Only a name found in the box is applied. An empty or unknown name leaves the previous
    // connection's values in the state. The toolbar then reads "Kavrio <VerProg> (A)" for
    // connection A.
    const int item = name.isEmpty() ? -1 : box.findText(name);
    if (item >= 0) {
        view.setText(QStringLiteral("ToolBarLabel"), QStringLiteral("Kavrio ") + state_.VerProg +
                                                         QStringLiteral(" (") + name + QStringLiteral(")"));
        // The box is pointed at the item only if nothing is selected yet.
        if (pFormShow && box.currentIndex() < 0)
            box.setCurrentIndex(item);
        loadConnection(name);
    }

    loadGlobalSwitches();
    // Set to 3 on every load; no key of the file changes it.
    state_.KolZnakovPosleZpt = 3;
    loadListSizes();

    // LoadNastrInterface runs only while a settings tab is shown.
    if (view.isVisible(QStringLiteral("TabNastr")) || view.isVisible(QStringLiteral("TabNastrConnect")))
        Operations::run(ops_.LoadNastrInterface);

    box.tag = 0;
    return true;
}

void Settings::loadWindowGeometry() {
    // A value that is not an integer keeps the current one: the load must still finish, or the
    // guard would stay set and the legal-entity box would never load again.
    const QRect current = feedback_.windowRect();
    // The fallback is also the default text, so a missing key keeps the current value as well.
    // This runs only on Windows.
    auto value = [this](const QString &key, int fallback) {
        bool ok = false;
        const int v = kvTrim(read(Windows, key, QString::number(fallback))).toInt(&ok);
        return ok ? v : fallback;
    };
    const int width = value(QStringLiteral("Width"), current.width());
    const int height = value(QStringLiteral("Height"), current.height());
    const int left = value(QStringLiteral("Left"), current.left());
    const int top = value(QStringLiteral("Top"), current.top());
    feedback_.setWindowRect(QRect(left, top, width, height));
}

// Copies the keys of the section "Юр.лицо <name>" into the state and the view. Only "Принимать ZIP
// файлы" has a default here, "ДА".
void Settings::loadConnection(const QString &name) {
    const QString sec = connectionSection(name);
    auto yes = [&](const char *key) { return kvIsYes(read(sec, QString::fromUtf8(key))); };
    auto text = [&](const char *key) { return read(sec, QString::fromUtf8(key)); };
    ViewState &view = state_.view;

    // The work folder gets a trailing separator and also becomes the save folder, which
    // createArchiveFolder uses below.
    state_.GlobDirName = withTrailingSeparator(text("путь"));
    state_.PathSaveNowZ = state_.GlobDirName;
    state_.CurrUserName = text("Оператор");
    state_.KodFileEx = text("Код");
    state_.otpravkaFTP = yes("Авто отправка FTP");
    state_.NotAutoOtprav = yes("Не отправлять заявку сразу");
    state_.ZagruzSprAftezaiav = yes("Автоматически получать справочники после отправки");
    state_.IPServerFTP = text("Адрес FTP");
    state_.UserNameFTP = text("Login FTP");
    state_.PasswordFTP = text("Passw FTP");
    state_.FolderUploadFTP = text("Upload FTP");
    state_.FolderDownLoadFTP = text("DownLoad FTP");
    state_.FolderUpLoadLoc = text("Upload loc");
    state_.FolderDownLoadLoc = text("DownLoad");
    state_.ZIPyes = kvIsYes(read(sec, QStringLiteral("Принимать ZIP файлы"), QStringLiteral("ДА")));
    state_.OstTovBeforeOforml = yes("Перед оформлением проверять остатки товара на сервере");
    createArchiveFolder();
    // The scanners, once switched on, stay for the rest of the run.
    if (yes("Сканер (буфер обмена)"))
        state_.scannerClipboard = true;
    if (yes("Сканер камера, приложение ZXing"))
        state_.scannerCamera = true;
    view.setVisible(QStringLiteral("LayoutKlient"), !yes("Не отображать панель \"Клиент\""));
    const QString kinds = text("Распределять оплату по видам");
    // The list is cleared first so a connection without this key does not keep the previous
    // connection's list; the kinds are separated by ';'.
    state_.ListRaspredOplat.clear();
    if (!kinds.isEmpty())
        state_.ListRaspredOplat = StrokCombo(kinds, QLatin1Char(';'));
    view.setVisible(QStringLiteral("TabOpl"), !yes("Не отображать вкладку Оплата"));
    // One key shows or hides both the order tab and its button.
    const bool orderTab = !yes("Не отображать вкладку Заказ");
    view.setVisible(QStringLiteral("TabZaiav"), orderTab);
    view.setVisible(QStringLiteral("ButtZaiav"), orderTab);
    view.setVisible(QStringLiteral("TabRep"), !yes("Не отображать вкладку Отчеты"));
    state_.KeySelectDataZakaz = yes("Выбирать дату заказа");
    state_.KeyPrimZakaz = yes("Добавить примечание к заказу");
}

// Nothing is made when the work path has two characters or fewer (empty or "C:"), when the archive
// already exists, or when pReservMail has no separator. QDir::mkdir makes only the last level, so
// reservMail is made before the archive path itself.
void Settings::createArchiveFolder() {
    const QString work = state_.PathSaveNowZ;
    const QString archive = work + state_.pReservMail;
    if (work.size() <= 2 || QFileInfo::exists(archive) || !state_.pReservMail.contains(pathSeparator()))
        return;
    QDir().mkdir(work + QStringLiteral("reservMail"));
    QDir().mkdir(archive);
}

void Settings::loadGlobalSwitches() {
    auto yes = [&](const char *key, const char *def) {
        return kvIsYes(read(Main, QString::fromUtf8(key), QString::fromUtf8(def)));
    };
    // The menu items are a comma list, "авто" by default.
    state_.menuOKItems =
        StrokCombo(read(Main, QStringLiteral("Пункты меню ОК"), QStringLiteral("авто")), QLatin1Char(','));
    state_.OstControl = yes("Обновлять остатки локально", "Да");
    state_.OstControlZagr = yes("Работать с 0 остатком", "Нет");
    state_.OnlyPrivaz = yes("Оплата только по привязке", "Нет");
    state_.OnlyKassaAvto = yes("Ввод денег нумерация только авто", "Нет");
    state_.VxodPersona = yes("RBVxodPersona", "Нет");
    state_.VxodNotvxod = yes("RBVxodNotvxod", "Нет");
    state_.AutoTabZaiaStart = yes("Запускать программу \"Заказ\" сразу", "Нет");
    state_.AvtoScrollTov = yes("Не раскрывать список товаров для скроллинга", "ДА");
    state_.kassaOnlyToDay = yes("Отправка заявок оплаты только сегодняшний день", "Нет");
}

void Settings::loadListSizes() {
    // A missing key reads as "0", so every size is 0 until one has been saved.
    auto value = [&](const char *key) { return read(Browse, QString::fromUtf8(key), QStringLiteral("0")); };
    state_.ListTovRowHeight = toInt(value("ListTovRowHeight"));
    state_.ListTovFontSize = toReal(value("ListTovFontSize"));
    state_.ListTovFontDetailSize = toReal(value("ListTovFontDetailSize"));
    state_.ListTovDetailSize = toReal(value("ListTovDetailSize"));
    state_.ListFindTovRowHeight = toReal(value("ListFindTovRowHeight"));
    state_.ListFindKlRowHeight = toReal(value("ListFindKlRowHeight"));

    // CheckZagolVisible defaults to no and CheckKlavaVisible to yes. Each one sets the checkbox
    // and runs its operation, so the layout follows the value loaded.
    const bool zagol = kvIsYes(read(Browse, QStringLiteral("CheckZagolVisible"), QStringLiteral("Нет")));
    state_.view.setChecked(QStringLiteral("CheckZagolVisible"), zagol);
    Operations::run(ops_.CheckZagolVisibleChange, zagol);
    const bool klava = kvIsYes(read(Browse, QStringLiteral("CheckKlavaVisible"), QStringLiteral("Да")));
    state_.view.setChecked(QStringLiteral("CheckKlavaVisible"), klava);
    Operations::run(ops_.CheckKlavaVisibleChange, klava);
}

bool Settings::SaveNastr() {
    ViewState &view = state_.view;
    QString &text = state_.TextNastrIni;
    QString problem;
    // A file that cannot be reread is never overwritten: the agent sees the problem and nothing is
    // written.
    if (!readSettingsForRewrite(&text, &problem)) {
        feedback_.showAlertEr(problem);
        return false;
    }
    auto write = [&text](const QString &section, const char *key, const QString &value) {
        text = SuperMemoIniWriteString(text, section, QString::fromUtf8(key), value);
    };
    write(Browse, "ListTovRowHeight", QString::number(state_.ListTovRowHeight));
    write(Browse, "ListTovFontSize", fromReal(state_.ListTovFontSize));
    write(Browse, "ListTovFontDetailSize", fromReal(state_.ListTovFontDetailSize));
    write(Browse, "ListTovDetailSize", fromReal(state_.ListTovDetailSize));
    write(Browse, "ListFindTovRowHeight", fromReal(state_.ListFindTovRowHeight));
    write(Browse, "ListFindKlRowHeight", fromReal(state_.ListFindKlRowHeight));
    write(Browse, "CheckZagolVisible", kvYesNo(view.isChecked(QStringLiteral("CheckZagolVisible"))));
    write(Browse, "CheckKlavaVisible", kvYesNo(view.isChecked(QStringLiteral("CheckKlavaVisible"))));
    // The first pass is saved on its own; a failure ends here and the screens' values are not
    // written.
    if (!save(text))
        return false;

    // What the settings screens edit is written only when both were built during this run.
    if (!state_.nastrConnectBuilt || !state_.nastrMainBuilt)
        return true;
    // Rereading gives the text just saved as the base of the second pass.
    if (!readSettingsForRewrite(&text, &problem)) {
        feedback_.showAlertEr(problem);
        return false;
    }
    write(Main, "Юридические лица", view.text(QStringLiteral("EditNastrULic")));
    QString selected;
    // The default connection is written only while the box has a selection. Otherwise selected
    // stays empty and the connection tab is hidden.
    if (state_.ComboUrLic.currentIndex() >= 0) {
        selected = state_.CurrSelUrConfigName;
        write(Main, "Юридическое лицо по умолчанию", selected);
        view.setText(QStringLiteral("LabelNameCurrConnect"), selected);
    }
    view.setVisible(QStringLiteral("TabNastrConnect"),
                    view.isVisible(QStringLiteral("TabNastr")) && !kvTrim(selected).isEmpty());
    // SaveNastrFact runs after the main keys are written into the text and before it is saved.
    Operations::run(ops_.SaveNastrFact);
#ifdef Q_OS_WIN
    // The window geometry is saved only on Windows, matching loadWindowGeometry.
    const QRect r = feedback_.windowRect();
    write(Windows, "Width", QString::number(r.width()));
    write(Windows, "Height", QString::number(r.height()));
    write(Windows, "Left", QString::number(r.left()));
    write(Windows, "Top", QString::number(r.top()));
#endif
    return save(text);
}

// On failure the agent is told the file and the error, after "Настройки не сохранены! ".
bool Settings::save(const QString &text) {
    QString error;
    if (saveSettingsText(text, &error))
        return true;
    feedback_.showAlertEr(QStringLiteral("Настройки не сохранены! ") +
                          writeFailedText(settingsFilePath(), error));
    return false;
}

void Settings::ButtSaveNastrClick() {
    // A failed save keeps what the screens show, so the agent can try again.
    if (!SaveNastr())
        return;
    feedback_.showAlertEr(QStringLiteral("Сохранено успешно"));
    // The refresh rebuilds the legal-entity box from the list just saved.
    LoadNastr(true);
}

void Settings::ComboUrLicChange() {
    // While comboKlient_Enabled is set, the change is handed to ButtonCancelZaiaClick and nothing
    // is loaded.
    if (state_.comboKlient_Enabled) {
        Operations::run(ops_.ButtonCancelZaiaClick);
        return;
    }
    if (state_.ComboUrLic.tag == 1)
        return;
    if (!LoadNastr(false)) {
        state_.ComboUrLic.tag = 0;
        return;
    }
    // After a load, allZagruz is cleared and the order program and the send information are
    // refreshed.
    state_.allZagruz = false;
    Operations::run(ops_.ZapolnProgZaiav);
    Operations::run(ops_.RefreshInfoOtprav);
}
