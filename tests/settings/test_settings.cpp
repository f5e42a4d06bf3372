// The settings model: what "kavrio.ini" puts into the application and onto the screen.
#include "app_state.h"
#include "clock.h"
#include "codepage.h"
#include "control_names.h"
#include "feedback_recorder.h"
#include "kvutil.h"
#include "nastr_screen.h"
#include "paths.h"
#include "settings.h"
#include "settings_file.h"
#include "settings_keys.h"
#include "startup.h"
#include "text_file.h"
#include "write_fault.h"

#include "time_zone.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QtTest>
#include <cmath>

namespace {

// One key of "kavrio.ini" as the office writes it, and the field it decides.
struct KeyCase {
    // Keys from an empty section are looked up by sectionOf with the connection's name, and
    // everyKeyReachesItsField appends them to the end of the connection's section.
    const char *section; // "" for the connection's own section
    const char *key;
    const char *value;                    // a value other than the default
    // The field is rendered as text, so one row covers any type: booleans as "1"/"0", numbers
    // through QString::number, lists joined with '|'.
    QString (*observe)(const AppState &); // the field, as text
    const char *expected;                 // the field with that value
    // Compared with what the field holds after a load of connectionFile alone, with no line for
    // this key.
    const char *byDefault;                // the field when the key is missing
};

// "1" or "0", so a case that reads two controls, such as the order tab and its button, gives "00"
// or "11".
QString yesNo(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// clang-format off
const KeyCase KeyCases[] = {
    {"Главные", "Пункты меню ОК", "авто,min,", [](const AppState &s) { return s.menuOKItems.join('|'); }, "авто|min", "авто"},
    {"Главные", "Обновлять остатки локально", "Нет", [](const AppState &s) { return yesNo(s.OstControl); }, "0", "1"},
    {"Главные", "Работать с 0 остатком", "Да", [](const AppState &s) { return yesNo(s.OstControlZagr); }, "1", "0"},
    {"Главные", "Оплата только по привязке", "Да", [](const AppState &s) { return yesNo(s.OnlyPrivaz); }, "1", "0"},
    {"Главные", "Ввод денег нумерация только авто", "Да", [](const AppState &s) { return yesNo(s.OnlyKassaAvto); }, "1", "0"},
    {"Главные", "RBVxodPersona", "Да", [](const AppState &s) { return yesNo(s.VxodPersona); }, "1", "0"},
    {"Главные", "RBVxodNotvxod", "Да", [](const AppState &s) { return yesNo(s.VxodNotvxod); }, "1", "0"},
    {"Главные", "Запускать программу \"Заказ\" сразу", "Да", [](const AppState &s) { return yesNo(s.AutoTabZaiaStart); }, "1", "0"},
    {"Главные", "Не раскрывать список товаров для скроллинга", "Нет", [](const AppState &s) { return yesNo(s.AvtoScrollTov); }, "0", "1"},
    {"Главные", "Отправка заявок оплаты только сегодняшний день", "Да", [](const AppState &s) { return yesNo(s.kassaOnlyToDay); }, "1", "0"},
    {"", "Оператор", "Петров", [](const AppState &s) { return s.CurrUserName; }, "Петров", ""},
    {"", "Код", "017", [](const AppState &s) { return s.KodFileEx; }, "017", ""},
    {"", "Авто отправка FTP", "Да", [](const AppState &s) { return yesNo(s.otpravkaFTP); }, "1", "0"},
    {"", "Не отправлять заявку сразу", "Да", [](const AppState &s) { return yesNo(s.NotAutoOtprav); }, "1", "0"},
    {"", "Автоматически получать справочники после отправки", "Да", [](const AppState &s) { return yesNo(s.ZagruzSprAftezaiav); }, "1", "0"},
    {"", "Адрес FTP", "10.0.0.1", [](const AppState &s) { return s.IPServerFTP; }, "10.0.0.1", ""},
    {"", "Login FTP", "agent", [](const AppState &s) { return s.UserNameFTP; }, "agent", ""},
    {"", "Passw FTP", "secret", [](const AppState &s) { return s.PasswordFTP; }, "secret", ""},
    {"", "Upload FTP", "/in", [](const AppState &s) { return s.FolderUploadFTP; }, "/in", ""},
    {"", "DownLoad FTP", "/out", [](const AppState &s) { return s.FolderDownLoadFTP; }, "/out", ""},
    {"", "Upload loc", "E:\\up\\", [](const AppState &s) { return s.FolderUpLoadLoc; }, "E:\\up\\", ""},
    {"", "DownLoad", "E:\\down\\", [](const AppState &s) { return s.FolderDownLoadLoc; }, "E:\\down\\", ""},
    {"", "Принимать ZIP файлы", "Нет", [](const AppState &s) { return yesNo(s.ZIPyes); }, "0", "1"},
    {"", "Соединений FTP", "2", [](const AppState &s) { return QString::number(s.ftpConnections); }, "2", "1"},
    {"", "Шифрование FTP", "TLS", [](const AppState &s) { return s.ftpEncryption; }, "TLS", "Нет"},
    {"", "Ключ сервера FTP", "sha256//AAAA", [](const AppState &s) { return s.ftpServerKey; }, "sha256//AAAA", ""},
    {"", "Перед оформлением проверять остатки товара на сервере", "Да", [](const AppState &s) { return yesNo(s.OstTovBeforeOforml); }, "1", "0"},
    {"", "Сканер (буфер обмена)", "Да", [](const AppState &s) { return yesNo(s.scannerClipboard); }, "1", "0"},
    {"", "Сканер камера, приложение ZXing", "Да", [](const AppState &s) { return yesNo(s.scannerCamera); }, "1", "0"},
    {"", "Не отображать панель \"Клиент\"", "Да", [](const AppState &s) { return yesNo(s.view.isVisible(ControlNames::LayoutKlient)); }, "0", "1"},
    {"", "Распределять оплату по видам", "Нал;Безнал;", [](const AppState &s) { return s.ListRaspredOplat.join('|'); }, "Нал|Безнал", ""},
    {"", "Не отображать вкладку Оплата", "Да", [](const AppState &s) { return yesNo(s.view.isVisible(ControlNames::TabOpl)); }, "0", "1"},
    {"", "Не отображать вкладку Заказ", "Да", [](const AppState &s) -> QString { return yesNo(s.view.isVisible(ControlNames::TabZaiav)) + yesNo(s.view.isVisible(ControlNames::ButtZaiav)); }, "00", "11"},
    {"", "Не отображать вкладку Отчеты", "Да", [](const AppState &s) { return yesNo(s.view.isVisible(ControlNames::TabRep)); }, "0", "1"},
    {"", "Выбирать дату заказа", "Да", [](const AppState &s) { return yesNo(s.KeySelectDataZakaz); }, "1", "0"},
    {"", "Добавить примечание к заказу", "Да", [](const AppState &s) { return yesNo(s.KeyPrimZakaz); }, "1", "0"},
    {"", "Время справочников", "20211220073652", [](const AppState &s) -> QString { return s.ButtonSinchrTagString + '|' + s.view.text(ControlNames::LabelSinchr); }, "07:36:52 20.12.2021|07:36:52 20.12.2021", "|"},
    {"KVBrowse", "ListTovRowHeight", "57", [](const AppState &s) { return QString::number(s.ListTovRowHeight); }, "57", "0"},
    {"KVBrowse", "ListTovFontSize", "13,5", [](const AppState &s) { return QString::number(s.ListTovFontSize); }, "13.5", "0"},
    {"KVBrowse", "ListTovFontDetailSize", "9,25", [](const AppState &s) { return QString::number(s.ListTovFontDetailSize); }, "9.25", "0"},
    {"KVBrowse", "ListTovDetailSize", "180,5", [](const AppState &s) { return QString::number(s.ListTovDetailSize); }, "180.5", "0"},
    {"KVBrowse", "ListFindTovRowHeight", "44,75", [](const AppState &s) { return QString::number(s.ListFindTovRowHeight); }, "44.75", "0"},
    {"KVBrowse", "ListFindKlRowHeight", "38,5", [](const AppState &s) { return QString::number(s.ListFindKlRowHeight); }, "38.5", "0"},
    {"KVBrowse", "CheckZagolVisible", "Да", [](const AppState &s) { return yesNo(s.view.isChecked(ControlNames::CheckZagolVisible)); }, "1", "0"},
    {"KVBrowse", "CheckKlavaVisible", "Нет", [](const AppState &s) { return yesNo(s.view.isChecked(ControlNames::CheckKlavaVisible)); }, "0", "1"},
};
// clang-format on

// A connection "Север" chosen by default, with its section last so a key can be added to it.
QStringList connectionFile(const QString &work) {
    // Since the connection's section comes last, a line appended to this list lands in it; the
    // work path must exist before the load.
    return {QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Север"),
            QStringLiteral("Юридическое лицо по умолчанию=Север"), QStringLiteral("[Юр.лицо Север]"),
            QStringLiteral("путь=") + work};
}

// Every key of the file with a value other than its default, the window position included.
QStringList fullFile(const QString &work) {
    // The extra key in [Главные] is not in KeyCases, yet loadAndSaveKeepTheFile requires every key
    // of SettingsKeys::Table to be present, so it stands here on its own.
    QStringList main{QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Север,Юг"),
                     QStringLiteral("Юридическое лицо по умолчанию=Север"),
                     QStringLiteral("Не отображать ед.изм. товара=Да")};
    // Lines of KeyCases are sorted into these three lists and into main by their section field.
    QStringList connection{QStringLiteral("[Юр.лицо Север]"), QStringLiteral("путь=") + work};
    QStringList browse{QStringLiteral("[KVBrowse]")};
    for (const KeyCase &c : KeyCases) {
        const QString line = QString::fromUtf8(c.key) + QLatin1Char('=') + QString::fromUtf8(c.value);
        const QString section = QString::fromUtf8(c.section);
        (section.isEmpty() ? connection : section == QStringLiteral("KVBrowse") ? browse : main) << line;
    }
    // Sections come out in the order Windows, Главные, the connection, KVBrowse, kvlogin, matching
    // the order the byte-for-byte check expects.
    return QStringList{QStringLiteral("[Windows]"), QStringLiteral("Width=800"), QStringLiteral("Height=600"),
                       QStringLiteral("Left=10"), QStringLiteral("Top=20")} +
           main + connection + browse +
           QStringList{QStringLiteral("[kvlogin]"), QStringLiteral("kvlogin=79001234567"),
                       QStringLiteral("kvPassw=12345"), QStringLiteral("KlName=Иванов")};
}

// A file that cannot be opened yields "<missing>" rather than empty bytes, so it never matches a
// file that happens to be empty.
QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// initTestCase sets up the temporary documents folder and the fixed clock once; init runs before
// every test function and every data row, removing the settings file and building a fresh
// application state.
class TestSettings : public QObject {
    Q_OBJECT
    // The time of the references is read on the device's clock.
    const TimeZoneScope utc_{"UTC"};

    // The temporary folder lives for the whole test object and is removed with it.
    QTemporaryDir docs_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<FeedbackRecorder> feedback_;
    std::unique_ptr<Operations> ops_;
    // Settings holds the other three by reference, so freshState replaces all four together.
    std::unique_ptr<Settings> settings_;

    // Settings text as the office would write it: UTF-8 here, windows-1251 with CR LF on disk.
    void writeIni(const QStringList &lines) { QVERIFY(writeTextLines(settingsFilePath(), lines)); }

    // Fails the test when LoadNastr returns false; loadWhileLoadingDoesNothing calls LoadNastr
    // directly because it expects false.
    void load(bool refresh = false) { QVERIFY(settings_->LoadNastr(refresh)); }

    // Both settings screens opened, each with only the field the save looks for; the main screen's
    // shows connections.
    void buildScreens(const QString &connections = QString()) {
        // Each screen gets one field description only: the connection code for the connection
        // screen, the connection list for the main one.
        state_->ListNastrConnect = {QStringLiteral("TEdit;EditKodFileEx;Юр.лицо\\Код\\Код")};
        state_->ListNastrMain = {
            QStringLiteral("TEdit;EditNastrULic;Главные\\Юридические лица\\Юридические лица")};
        // Both screens are built from the lists above, the main one first.
        loadNastrScreen(*state_, settings_->screens(), ControlNames::VertScrollBoxNastrMain);
        loadNastrScreen(*state_, settings_->screens(), ControlNames::VertScrollBoxNastr);
        // The connection list field is what a save with screens built writes to "Юридические
        // лица", as firstSaveWritesTheseBytes shows.
        settings_->screens().setText(ControlNames::VertScrollBoxNastrMain, ControlNames::EditNastrULic,
                                     connections);
    }

    // The application as it starts, on whatever settings file there is.
    void freshState() {
        // A new state, recorder, operations and settings object, so nothing from an earlier load
        // survives.
        state_ = std::make_unique<AppState>();
        feedback_ = std::make_unique<FeedbackRecorder>();
        ops_ = std::make_unique<Operations>();
        settings_ = std::make_unique<Settings>(*state_, *feedback_, *ops_);
        // The main window's part stands aside: the tab headers, the keypad strip, the counters.
        ops_->CheckZagolVisibleChange = [](bool) {};
        ops_->CheckKlavaVisibleChange = [](bool) {};
        ops_->RefreshInfoOtprav = [] {};
        // The settings tab is hidden at creation, as the main window does.
        state_->view.setVisible(ControlNames::TabNastr, false);
        // A relative archive folder for the year 2021, the year of the fixed clock; a load with a
        // work folder creates it under that folder.
        state_->pReservMail = QStringLiteral("reservMail") + pathSeparator() + QStringLiteral("2021");
    }

private slots:
    void initTestCase() {
        QVERIFY(docs_.isValid());
        // Set before any settings path is taken, so the tests read and write only inside the
        // temporary folder.
        qputenv("KAVRIO_DOCUMENTS", docs_.path().toUtf8());
        // Every test sees 20 December 2021, 14:30:05, which fixes the archive folder's year.
        setClockForTests([] { return QDateTime(QDate(2021, 12, 20), QTime(14, 30, 5)); });
    }

    void init() {
        // Each test starts with no settings file, whatever the previous one left.
        QFile::remove(settingsFilePath());
        freshState();
    }

    // A load with no file must leave the defaults that the key table lists as byDefault.
    void emptyFileGivesDefaults() {
        load();
        QCOMPARE(state_->ComboUrLic.count(), 0);
        QCOMPARE(state_->CurrSelUrConfigName, QString());
        QVERIFY(!state_->view.isVisible(ControlNames::TabNastrConnect));
        QCOMPARE(state_->menuOKItems, QStringList{QStringLiteral("авто")});
        QVERIFY(state_->OstControl);
        QVERIFY(state_->AvtoScrollTov);
        QVERIFY(!state_->OstControlZagr);
        QVERIFY(state_->view.isChecked(ControlNames::CheckKlavaVisible));
        QVERIFY(!state_->view.isChecked(ControlNames::CheckZagolVisible));
        QCOMPARE(state_->KolZnakovPosleZpt, 3);
        // After a finished load the box's tag is back at 0; a tag of 1 marks a load still running.
        QCOMPARE(state_->ComboUrLic.tag, 0);
    }

    // Only "да" in any letter case and with blanks around counts as yes; other answers that look
    // like yes read as no.
    void yesNoValues_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("да") << QStringLiteral("да") << true;
        QTest::newRow("ДА") << QStringLiteral("ДА") << true;
        QTest::newRow("blanks around Да") << QStringLiteral("  Да ") << true;
        QTest::newRow("Yes") << QStringLiteral("Yes") << false;
        QTest::newRow("1") << QStringLiteral("1") << false;
        QTest::newRow("Д") << QStringLiteral("Д") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void yesNoValues() {
        QFETCH(QString, value);
        QFETCH(bool, expected);
        // The key goes in [Главные], the section that KeyCases gives it.
        writeIni({QStringLiteral("[Главные]"), QStringLiteral("Работать с 0 остатком=") + value});
        load();
        QCOMPARE(state_->OstControlZagr, expected);
    }

    // A damaged list size would draw rows nobody can read: it reads as 0, the list's own size.
    void badListSizesReadAsZero_data() {
        // Sizes use a decimal comma; negative, non-numeric, huge, infinite and NaN values all read
        // as 0.
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("plain") << QStringLiteral("57") << 57.0;
        QTest::newRow("decimal comma") << QStringLiteral("13,5") << 13.5;
        QTest::newRow("negative") << QStringLiteral("-40") << 0.0;
        QTest::newRow("not a number") << QStringLiteral("большой") << 0.0;
        QTest::newRow("absurd") << QStringLiteral("1e30") << 0.0;
        QTest::newRow("infinite") << QStringLiteral("inf") << 0.0;
        QTest::newRow("not a number by name") << QStringLiteral("nan") << 0.0;
    }
    void badListSizesReadAsZero() {
        QFETCH(QString, value);
        QFETCH(double, expected);
        QStringList lines{QStringLiteral("[KVBrowse]")};
        // All six size keys get the same value, so one row covers them all.
        for (const char *key : {"ListTovRowHeight", "ListTovFontSize", "ListTovFontDetailSize",
                                "ListTovDetailSize", "ListFindTovRowHeight", "ListFindKlRowHeight"})
            lines << QString::fromLatin1(key) + QLatin1Char('=') + value;
        writeIni(lines);
        load();
        // The row height is an integer field, so it is compared with the rounded value: "13,5" is
        // expected as 14, since std::round rounds halves away from zero.
        QCOMPARE(double(state_->ListTovRowHeight), std::round(expected));
        QCOMPARE(double(state_->ListTovFontSize), expected);
        QCOMPARE(double(state_->ListTovFontDetailSize), expected);
        QCOMPARE(double(state_->ListTovDetailSize), expected);
        QCOMPARE(double(state_->ListFindTovRowHeight), expected);
        QCOMPARE(double(state_->ListFindKlRowHeight), expected);
    }

    // The trailing comma adds no empty third item, and the named default selects index 1.
    void connectionListWithTrailingCommaAndDefault() {
        const QString work = docs_.filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(work));
        writeIni({QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Альфа,Бета,"),
                  QStringLiteral("Юридическое лицо по умолчанию=Бета"), QStringLiteral("[Юр.лицо Бета]"),
                  QStringLiteral("путь=") + work, QStringLiteral("Код=017"),
                  QStringLiteral("Адрес FTP=10.0.0.1;ftp.example"), QStringLiteral("Авто отправка FTP=Да"),
                  QStringLiteral("Распределять оплату по видам=Нал;Безнал;")});
        // The work folder already exists; this load must create the archive folder inside it.
        load(true);
        QCOMPARE(state_->ComboUrLic.items(), (QStringList{QStringLiteral("Альфа"), QStringLiteral("Бета")}));
        QCOMPARE(state_->ComboUrLic.currentIndex(), 1);
        QCOMPARE(state_->CurrSelUrConfigName, QStringLiteral("Бета"));
        // The toolbar shows the program name, two spaces and the connection in parentheses.
        QCOMPARE(state_->view.text(ControlNames::ToolBarLabel), QStringLiteral("Kavrio  (Бета)"));
        QCOMPARE(state_->KodFileEx, QStringLiteral("017"));
        QCOMPARE(state_->IPServerFTP, QStringLiteral("10.0.0.1;ftp.example"));
        QVERIFY(state_->otpravkaFTP);
        // The file has no ZIP key, so this is its default, true.
        QVERIFY(state_->ZIPyes);
        QCOMPARE(state_->ListRaspredOplat, (QStringList{QStringLiteral("Нал"), QStringLiteral("Безнал")}));
        // The work folder gets its separator, and the archive folder of the start year exists.
        QCOMPARE(state_->PathSaveNowZ, withTrailingSeparator(work));
        // The archive folder of the start year is created under the connection's work folder.
        QVERIFY(QFileInfo(work + QStringLiteral("/reservMail/2021")).isDir());
    }

    // The payment tab of a connection named ТСД is shown only when ТСД is in the list and its own
    // hide key does not say yes.
    void paymentTabForTsd_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("hideKey");
        QTest::addColumn<bool>("visible");
        QTest::newRow("in list, key says no") << QStringLiteral("ТСД") << QStringLiteral("Нет") << true;
        QTest::newRow("in list, key says yes") << QStringLiteral("ТСД") << QStringLiteral("Да") << false;
        // The default names ТСД, but since the list does not hold it the tab stays hidden.
        QTest::newRow("not in list") << QStringLiteral("Другое") << QStringLiteral("Нет") << false;
    }
    void paymentTabForTsd() {
        QFETCH(QString, list);
        QFETCH(QString, hideKey);
        QFETCH(bool, visible);
        writeIni({QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=") + list,
                  QStringLiteral("Юридическое лицо по умолчанию=ТСД"), QStringLiteral("[Юр.лицо ТСД]"),
                  QStringLiteral("Не отображать вкладку Оплата=") + hideKey});
        load();
        QCOMPARE(state_->view.isVisible(ControlNames::TabOpl), visible);
    }

    // Hiding the order tab also hides its button; a lowercase "да" is enough, and "Нет" leaves the
    // reports tab shown.
    void hiddenTabsAndClientBar() {
        writeIni({QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Альфа"),
                  QStringLiteral("Юридическое лицо по умолчанию=Альфа"), QStringLiteral("[Юр.лицо Альфа]"),
                  QStringLiteral("Не отображать вкладку Заказ=да"),
                  QStringLiteral("Не отображать вкладку Отчеты=Нет"),
                  QStringLiteral("Не отображать панель \"Клиент\"=Да")});
        load();
        QVERIFY(!state_->view.isVisible(ControlNames::TabZaiav));
        QVERIFY(!state_->view.isVisible(ControlNames::ButtZaiav));
        QVERIFY(state_->view.isVisible(ControlNames::TabRep));
        QVERIFY(!state_->view.isVisible(ControlNames::LayoutKlient));
    }

    // The connection tab's visibility is decided at load; showing the settings tab takes effect
    // only with the next load.
    void connectionTabFollowsSettingsTab() {
        writeIni({QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Альфа"),
                  QStringLiteral("Юридическое лицо по умолчанию=Альфа")});
        load();
        QVERIFY(!state_->view.isVisible(ControlNames::TabNastrConnect));
        state_->view.setVisible(ControlNames::TabNastr, true);
        load(true);
        QVERIFY(state_->view.isVisible(ControlNames::TabNastrConnect));
    }

    // The order in progress is set aside for its company before the other company's settings
    // replace the work folder under it; nothing asks to cancel it.
    void changingConnectionDuringOrderSetsItAside() {
        // No default is given, so the first connection is current when the test starts.
        writeIni({QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Альфа,Бета")});
        load();
        int reloads = 0;
        QStringList asideFor;
        // The handler records the connection that is current when it is called and whether an
        // order was open, so the expected list proves it ran before the switch to Бета.
        ops_->setOrderAside = [&] {
            asideFor << state_->CurrSelUrConfigName + (state_->comboKlient_Enabled ? "+order" : "");
            state_->comboKlient_Enabled = false;
        };
        // Counts reloads of the order program; the switch must trigger exactly one.
        ops_->ZapolnProgZaiav = [&] { ++reloads; };
        state_->comboKlient_Enabled = true;
        // The change must clear this flag, as checked below.
        state_->allZagruz = true;
        const QString before = state_->CurrSelUrConfigName;
        state_->ComboUrLic.setCurrentIndex(1);
        settings_->ComboUrLicChange();
        QCOMPARE(asideFor, QStringList{before + "+order"});
        QCOMPARE(reloads, 1);
        QVERIFY(!state_->allZagruz);
        QCOMPARE(state_->CurrSelUrConfigName, QStringLiteral("Бета"));
        // The agent is not asked about cancelling; the order is only set aside.
        QCOMPARE(feedback_->questions.size(), 0);
    }

    void loadWhileLoadingDoesNothing() {
        // A tag of 1 stands for a load already running: the nested load returns false and leaves
        // the tag, so the outer load's clearing is not done early.
        state_->ComboUrLic.tag = 1;
        QVERIFY(!settings_->LoadNastr(true));
        QCOMPARE(state_->ComboUrLic.tag, 1);
    }

    // Only [Windows] Width and one size key exist beforehand; the save must write the new sizes
    // and check states without dropping Width.
    void saveWritesListSizesAndKeepsTheRest() {
        writeIni({QStringLiteral("[Windows]"), QStringLiteral("Width=800"), QStringLiteral("[KVBrowse]"),
                  QStringLiteral("ListTovRowHeight=0")});
        load();
        state_->ListTovRowHeight = 64;
        state_->ListTovFontSize = 2.5f;
        state_->view.setChecked(ControlNames::CheckZagolVisible, true);
        state_->view.setChecked(ControlNames::CheckKlavaVisible, false);
        QVERIFY(settings_->SaveNastr());
        QString text;
        QVERIFY(readSettingsText(&text).ok());
        QCOMPARE(
            SuperMemoIniReadString(text, QStringLiteral("KVBrowse"), QStringLiteral("ListTovRowHeight"), {}),
            QStringLiteral("64"));
        // The fractional size is written with a decimal comma: 2.5 becomes "2,5".
        QCOMPARE(
            SuperMemoIniReadString(text, QStringLiteral("KVBrowse"), QStringLiteral("ListTovFontSize"), {}),
            QStringLiteral("2,5"));
        // Check states are stored as "Да" or "Нет".
        QCOMPARE(
            SuperMemoIniReadString(text, QStringLiteral("KVBrowse"), ControlNames::CheckZagolVisible, {}),
            QStringLiteral("Да"));
        QCOMPARE(
            SuperMemoIniReadString(text, QStringLiteral("KVBrowse"), ControlNames::CheckKlavaVisible, {}),
            QStringLiteral("Нет"));
        // Without the settings screens the window position stays as stored.
        QCOMPARE(SuperMemoIniReadString(text, QStringLiteral("Windows"), QStringLiteral("Width"), {}),
                 QStringLiteral("800"));
        // The reload must give back exactly 2.5, which a float holds without rounding.
        load();
        QCOMPARE(state_->ListTovFontSize, 2.5f);
    }

    // A read with no file returns the empty default and creates the file as a side effect.
    void readingAMissingFileCreatesIt() {
        QCOMPARE(RecReadParamNastr(*state_, *feedback_, false, QStringLiteral("kvlogin"),
                                   QStringLiteral("kvlogin"), {}),
                 QString());
        QVERIFY(QFileInfo::exists(settingsFilePath()));
        // The call with true writes the value, and the following read with false returns it.
        RecReadParamNastr(*state_, *feedback_, true, QStringLiteral("kvlogin"), QStringLiteral("kvlogin"),
                          QStringLiteral("79001234567"));
        QCOMPARE(RecReadParamNastr(*state_, *feedback_, false, QStringLiteral("kvlogin"),
                                   QStringLiteral("kvlogin"), {}),
                 QStringLiteral("79001234567"));
        // The cached text holds exactly the one section, with CR LF line ends.
        QCOMPARE(state_->TextNastrIni, QStringLiteral("[kvlogin]\r\nkvlogin=79001234567\r\n"));
    }

    // A settings file that was not read whole is never written back, by any writer.
    void fileNotReadWholeIsKept_data() {
        // A zero byte in the middle, or a file longer than the reader takes, means the text in
        // memory is not the whole file.
        QTest::addColumn<QString>("damage");
        QTest::newRow("NUL before a connection") << "nul";
        QTest::newRow("too large to read") << "large";
    }

    void fileNotReadWholeIsKept() {
        QFETCH(QString, damage);
        // Written as raw bytes straight to the file, bypassing writeIni's conversion.
        QByteArray bytes("[\xC3\xEB\xE0\xE2\xED\xFB\xE5]\r\nX=1\r\n");
        if (damage == "nul")
            bytes += QByteArray(1, '\0') +
                     QByteArray("[\xDE\xF0.\xEB\xE8\xF6\xEE \xC0]\r\n\xEF\xF3\xF2\xFC=D:\\Data\r\n");
        QFile file(settingsFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        // resize pads with zero bytes up to one byte past MaxTextFileSize.
        if (damage == "large")
            QVERIFY(file.resize(MaxTextFileSize + 1));
        file.close();
        // The size and the first 64 bytes are taken as the reference every writer below must leave
        // unchanged.
        const qint64 size = QFileInfo(settingsFilePath()).size();
        auto head = [] {
            QFile f(settingsFilePath());
            return f.open(QIODevice::ReadOnly) ? f.read(64) : QByteArray();
        };
        const QByteArray before = head();

        // The damaged file still loads; what is tested is that nothing writes it back afterwards.
        load();
        buildScreens();
        // Each writer gets one try: SaveNastr, the save button, and RecReadParamNastr both writing
        // and reading.
        QVERIFY(!settings_->SaveNastr());
        settings_->ButtSaveNastrClick();
        RecReadParamNastr(*state_, *feedback_, true, QStringLiteral("kvlogin"), QStringLiteral("kvlogin"),
                          {});
        RecReadParamNastr(*state_, *feedback_, false, QStringLiteral("kvlogin"), QStringLiteral("kvlogin"),
                          {});

        QCOMPARE(QFileInfo(settingsFilePath()).size(), size);
        QCOMPARE(head(), before);
        // At least one alert, each one naming the file's path and none of them reporting a
        // successful save.
        QVERIFY(!feedback_->alerts.isEmpty());
        for (const QString &alert : std::as_const(feedback_->alerts)) {
            QVERIFY2(alert.contains(settingsFilePath()), qPrintable(alert));
            QVERIFY(alert != QStringLiteral("Сохранено успешно"));
        }
    }

    void utf8FileIsReadAndToldOnce() {
        QFile file(settingsFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The UTF-8 byte-order mark marks a file not in windows-1251; it is still read correctly.
        file.write("\xEF\xBB\xBF" + QStringLiteral("[Главные]\r\nЮридические лица=Альфа,Бета\r\n").toUtf8());
        file.close();
        // Loaded twice, but the encoding alert must be shown only once.
        load(true);
        load(true);
        QCOMPARE(state_->ComboUrLic.count(), 2);
        QCOMPARE(state_->ComboUrLic.itemText(0), QStringLiteral("Альфа"));
        QCOMPARE(feedback_->alerts.size(), 1);
        QVERIFY(feedback_->alerts.first().contains(QStringLiteral("windows-1251")));
    }

    // A save that fails while syncing to disk must leave the old file as it was and tell the agent
    // about it.
    void failedSaveKeepsFileAndSaysSo() {
        writeIni({QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Альфа")});
        load();
        buildScreens(QStringLiteral("Альфа"));
        QString before;
        QVERIFY(readSettingsText(&before).ok());
        {
            // The fault lasts until the end of this block, so both writers inside it fail.
            const WriteFault fault(AtomicWriter::Step::Sync);
            settings_->ButtSaveNastrClick();
            RecReadParamNastr(*state_, *feedback_, true, QStringLiteral("kvlogin"), QStringLiteral("kvlogin"),
                              QStringLiteral("1"));
        }
        QString after;
        QVERIFY(readSettingsText(&after).ok());
        QCOMPARE(after, before);
        // One alert from the save button and one from RecReadParamNastr, each mentioning that the
        // disk is out of space.
        QCOMPARE(feedback_->alerts.size(), 2);
        for (const QString &alert : std::as_const(feedback_->alerts))
            QVERIFY2(alert.contains(QStringLiteral("нет места на диске")), qPrintable(alert));
    }

    // Saving with an order open asks once whether to cancel it; the default keeps it, on the
    // connection it was taken for.
    void saveWithOrderOpen_data() {
        // 0 queues no answer, so the recorder gives back the question's own default.
        QTest::addColumn<int>("answer"); // 0: the default
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("connection");
        QTest::newRow("default keeps the order") << 0 << false << "Бета";
        QTest::newRow("no keeps the order") << int(ResultNo) << false << "Бета";
        QTest::newRow("yes cancels it") << int(ResultYes) << true << "Бета";
    }
    void saveWithOrderOpen() {
        QFETCH(int, answer);
        QFETCH(bool, cancelled);
        QFETCH(QString, connection);
        writeIni({QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Альфа,Бета"),
                  QStringLiteral("Юридическое лицо по умолчанию=Альфа")});
        int cancelQuestions = 0;
        int cancels = 0;
        // Counted to show the save never goes through the cancel button's handler.
        ops_->ButtonCancelZaiaClick = [&cancelQuestions] { ++cancelQuestions; };
        // A cancel is seen as a new empty order, which also closes the one in progress.
        ops_->initNewZaiavk = [this, &cancels] {
            ++cancels;
            state_->comboKlient_Enabled = false;
        };
        ops_->ZapolnProgZaiav = [] {};
        ops_->setOrderAside = [] {};
        load();
        // The agent works for Бета, as the box's handler would load it.
        QObject::connect(&state_->ComboUrLic, &ChoiceBox::currentIndexChanged,
                         [this] { settings_->ComboUrLicChange(); });
        state_->ComboUrLic.setCurrentIndex(1);
        QCOMPARE(state_->CurrSelUrConfigName, QStringLiteral("Бета"));
        buildScreens(QStringLiteral("Альфа,Бета"));
        state_->comboKlient_Enabled = true;
        // The answer is queued before the save so the single question takes it.
        if (answer != 0)
            feedback_->answerNext(answer);
        settings_->ButtSaveNastrClick();
        QCOMPARE(feedback_->questions.size(), 1);
        QCOMPARE(feedback_->questions.first().text, Settings::KeepOrderQuestion);
        // The question's default is No, so an agent who just confirms keeps the order.
        QCOMPARE(feedback_->questions.first().defaultResult, int(ResultNo));
        QCOMPARE(cancelQuestions, 0);
        QCOMPARE(cancels, cancelled ? 1 : 0);
        // The save must not move the agent back to Альфа, the default the file names.
        QCOMPARE(state_->CurrSelUrConfigName, connection);
        QCOMPARE(state_->ComboUrLic.currentText(), connection);
    }

    // With no connections, startup labels the toolbar with the program name alone, keeps the
    // archive folder as freshState set it, stops showing at the main tab and offers once to add a
    // connection.
    void firstShowOnEmptyFolderOffersAConnection() {
        Startup startup(*state_, *feedback_, *settings_, *ops_);
        int offers = 0;
        ops_->ButtAddUrLicClick = [&] { ++offers; };
        startup.FormCreate();
        QCOMPARE(state_->view.text(ControlNames::ToolBarLabel), QStringLiteral("Kavrio"));
        QCOMPARE(state_->pReservMail,
                 QStringLiteral("reservMail") + pathSeparator() + QStringLiteral("2021"));
        const Startup::Shown shown = startup.FormShow(true);
        QCOMPARE(shown.tab, ControlNames::TabMain);
        QVERIFY2(!shown.goOn, "without a connection the showing stops at the main tab");
        QCOMPARE(offers, 1);
    }

    // With the autostart key set, showing goes on and lands on the order tab.
    void startOnOrderTab() {
        writeIni({QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Альфа"),
                  QStringLiteral("Запускать программу \"Заказ\" сразу=Да")});
        Startup startup(*state_, *feedback_, *settings_, *ops_);
        const Startup::Shown shown = startup.FormShow(true);
        QCOMPARE(shown.tab, ControlNames::TabZaiav);
        QVERIFY(shown.goOn);
    }

    // Each key of the file reaches its own field, and its absence leaves the default.
    void everyKeyReachesItsField_data() {
        QTest::addColumn<int>("index");
        // One row per table entry, named by its key.
        for (int i = 0; i < int(std::size(KeyCases)); ++i)
            QTest::newRow(KeyCases[i].key) << i;
    }
    // The same connection file is loaded twice: first without the key to read the default, then
    // with the key to read its effect.
    void everyKeyReachesItsField() {
        QFETCH(int, index);
        const KeyCase &c = KeyCases[index];
        const QString work = docs_.filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(work));
        QStringList lines = connectionFile(work);
        const QString section = QString::fromUtf8(c.section);
        if (section == QStringLiteral("KVBrowse"))
            lines << QStringLiteral("[KVBrowse]");
        writeIni(lines);
        load();
        // Read before init(), which throws this state away.
        const QString missing = c.observe(*state_);

        // Removes the file and starts from a fresh state, so the second load cannot keep a value
        // from the first.
        init();
        const QString line = QString::fromUtf8(c.key) + QLatin1Char('=') + QString::fromUtf8(c.value);
        // Position 1 is right after the [Главные] header, since that section is followed by the
        // connection's; other keys are appended, into the connection's section or under the
        // [KVBrowse] header added above.
        if (section == QStringLiteral("Главные"))
            lines.insert(1, line);
        else
            lines << line;
        writeIni(lines);
        load();
        QCOMPARE(c.observe(*state_), QString::fromUtf8(c.expected));
        QCOMPARE(missing, QString::fromUtf8(c.byDefault));
        // No key may disturb the connection's work folder, which must still end with its
        // separator.
        QCOMPARE(state_->GlobDirName, withTrailingSeparator(work));
    }

    // What the program writes back reads in again as it was, and a file it wrote itself comes out
    // of a load and a save byte for byte, whatever else it holds.
    void loadAndSaveKeepTheFile_data() {
        QTest::addColumn<bool>("screensBuilt");
        QTest::newRow("settings screens not opened") << false;
        QTest::newRow("both settings screens opened") << true;
    }
    void loadAndSaveKeepTheFile() {
        QFETCH(bool, screensBuilt);
        const QString work = docs_.filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(work));
        // One file with every key set away from its default, so each one must be written back as
        // it stood.
        const QStringList file = fullFile(work);
        // The file holds every key of the table, so a key added to the table is taken round too.
        const QString text = file.join(QStringLiteral("\r\n"));
        // Fails naming any key of the settings table that fullFile lacks, so a key added to the
        // table without a KeyCase is caught here.
        for (const SettingsKeys::Setting &s : SettingsKeys::Table)
            QVERIFY2(SuperMemoIniReadString(text, sectionOf(s, QStringLiteral("Север")), s.name.toString(),
                                            QStringLiteral("<missing>")) != QStringLiteral("<missing>"),
                     qPrintable(s.name.toString()));
        writeIni(file);
        // Compared after the save with what it writes, byte for byte.
        const QByteArray before = fileBytes(settingsFilePath());
        load(true);
        // The main screen shows the connection list as the file holds it.
        if (screensBuilt)
            buildScreens(QStringLiteral("Север,Юг"));
        // With screens built, the save also writes what the screens hold; the list given equals
        // the file's, so the bytes must still match.
        QVERIFY(settings_->SaveNastr());
        QCOMPARE(fileBytes(settingsFilePath()), before);
    }

    // A first save on an empty documents folder writes exactly these bytes, and with the settings
    // screens opened the connection list follows the list sizes.
    void firstSaveWritesTheseBytes_data() {
        QTest::addColumn<bool>("screensBuilt");
        QTest::addColumn<QString>("expected");
        // A key new to the last section goes right under its header, so the keys come out reversed.
        const QString sizes = QStringLiteral("[KVBrowse]\r\nCheckKlavaVisible=Да\r\nCheckZagolVisible=Нет\r\n"
                                             "ListFindKlRowHeight=0,1\r\nListFindTovRowHeight=0\r\n"
                                             "ListTovDetailSize=0\r\nListTovFontDetailSize=0\r\n"
                                             "ListTovFontSize=12,5\r\nListTovRowHeight=64\r\n");
        // Without the screens only [KVBrowse] is written: the row height, the font size, the 0,1
        // height and the check states.
        QTest::newRow("screens not opened") << false << sizes;
        QTest::newRow("screens opened")
            << true
            << sizes + QStringLiteral("[Главные]\r\nЮридическое лицо по умолчанию=Юг\r\n"
                                      "Юридические лица=Север,Юг\r\n[Юр.лицо Юг]\r\nКод=\r\n");
    }
    void firstSaveWritesTheseBytes() {
        QFETCH(bool, screensBuilt);
        QFETCH(QString, expected);
        load();
        // The connections are set directly, as if chosen in the box, with no file behind them.
        state_->ComboUrLic.setItems({QStringLiteral("Север"), QStringLiteral("Юг")});
        state_->ComboUrLic.setCurrentIndex(1);
        state_->CurrSelUrConfigName = QStringLiteral("Юг");
        if (screensBuilt)
            buildScreens(QStringLiteral("Север,Юг"));
        state_->ListTovRowHeight = 64;
        state_->ListTovFontSize = 12.5f;
        // Expected in the file as "0,1", the short form and not a float's full digits.
        state_->ListFindKlRowHeight = 0.1f;
        QVERIFY(settings_->SaveNastr());
        // The expected text is converted to windows-1251 before the bytes are compared.
        QCOMPARE(fileBytes(settingsFilePath()), toCp1251(expected));

        // Read in again, every value is what was saved.
        freshState();
        // Read back from scratch, every value must equal what was set, 0.1f included.
        load();
        QCOMPARE(state_->ListTovRowHeight, 64);
        QCOMPARE(state_->ListTovFontSize, 12.5f);
        QCOMPARE(state_->ListFindKlRowHeight, 0.1f);
        // The keypad check, never changed here, keeps its default and reads back checked.
        QCOMPARE(state_->view.isChecked(ControlNames::CheckKlavaVisible), true);
    }
};

// Creates a core application without a GUI for the tests.
QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
