// The settings model: what "kavrio.ini" puts into the application and onto the screen.
#include "app_state.h"
#include "clock.h"
#include "feedback_recorder.h"
#include "kvutil.h"
#include "paths.h"
#include "settings.h"
#include "settings_file.h"
#include "startup.h"
#include "text_file.h"
#include "write_fault.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Each case starts from a removed settings file and fresh objects, then writes the file, loads it
// and checks state, view flags or alerts.
class TestSettings : public QObject {
    Q_OBJECT

    QTemporaryDir docs_;
    // Settings holds references to these three objects, so they are declared before settings_ and
    // are therefore destroyed after it.
    std::unique_ptr<AppState> state_;
    std::unique_ptr<FeedbackRecorder> feedback_;
    std::unique_ptr<Operations> ops_;
    std::unique_ptr<Settings> settings_;

    // Settings text as the office would write it: UTF-8 here, windows-1251 with CR LF on disk.
    void writeIni(const QStringList &lines) { QVERIFY(writeTextLines(settingsFilePath(), lines)); }

    // refresh is passed straight to LoadNastr; a false return fails the case at once.
    void load(bool refresh = false) { QVERIFY(settings_->LoadNastr(refresh)); }

private slots:
    // Points the documents folder at a temporary directory and fixes the clock, so that paths and
    // the year-named archive folder stay the same on every run.
    void initTestCase() {
        QVERIFY(docs_.isValid());
        qputenv("KAVRIO_DOCUMENTS", docs_.path().toUtf8());
        setClockForTests([] { return QDateTime(QDate(2021, 12, 20), QTime(14, 30, 5)); });
    }

    // Runs before every case, so no case sees the file or the state that an earlier case left
    // behind.
    void init() {
        QFile::remove(settingsFilePath());
        state_ = std::make_unique<AppState>();
        feedback_ = std::make_unique<FeedbackRecorder>();
        ops_ = std::make_unique<Operations>();
        settings_ = std::make_unique<Settings>(*state_, *feedback_, *ops_);
        // The settings tab is hidden at creation, as the main window does.
        state_->view.setVisible(QStringLiteral("TabNastr"), false);
        // A relative archive path built with the platform separator; later cases expect it joined
        // to the work folder or left unchanged.
        state_->pReservMail = QStringLiteral("reservMail") + pathSeparator() + QStringLiteral("2021");
    }

    // With no file, load still succeeds and falls back to defaults. The tag is back at 0
    // afterwards, which is the value loadWhileLoadingDoesNothing treats as not loading.
    void emptyFileGivesDefaults() {
        load();
        QCOMPARE(state_->ComboUrLic.count(), 0);
        QCOMPARE(state_->CurrSelUrConfigName, QString());
        QVERIFY(!state_->view.isVisible(QStringLiteral("TabNastrConnect")));
        QCOMPARE(state_->menuOKItems, QStringList{QStringLiteral("авто")});
        QVERIFY(state_->OstControl);
        QVERIFY(state_->AvtoScrollTov);
        QVERIFY(!state_->OstControlZagr);
        QVERIFY(state_->view.isChecked(QStringLiteral("CheckKlavaVisible")));
        QVERIFY(!state_->view.isChecked(QStringLiteral("CheckZagolVisible")));
        QCOMPARE(state_->KolZnakovPosleZpt, 3);
        QCOMPARE(state_->ComboUrLic.tag, 0);
    }

    // Only "да" in any case, after trimming blanks, reads as true. "Yes", "1", a lone "Д" and an
    // empty value all read as false.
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
        writeIni({QStringLiteral("[Главные]"), QStringLiteral("Работать с 0 остатком=") + value});
        load();
        QCOMPARE(state_->OstControlZagr, expected);
    }

    // The trailing comma in the connection list adds no empty entry, and the default picks the
    // second name, at index 1. ZIPyes is expected true even though it has no key here. The
    // trailing semicolon of the payment list is dropped as well.
    void connectionListWithTrailingCommaAndDefault() {
        const QString work = docs_.filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(work));
        writeIni({QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Альфа,Бета,"),
                  QStringLiteral("Юридическое лицо по умолчанию=Бета"), QStringLiteral("[Юр.лицо Бета]"),
                  QStringLiteral("путь=") + work, QStringLiteral("Код=017"),
                  QStringLiteral("Адрес FTP=10.0.0.1;ftp.example"), QStringLiteral("Авто отправка FTP=Да"),
                  QStringLiteral("Распределять оплату по видам=Нал;Безнал;")});
        load(true);
        QCOMPARE(state_->ComboUrLic.items(), (QStringList{QStringLiteral("Альфа"), QStringLiteral("Бета")}));
        QCOMPARE(state_->ComboUrLic.currentIndex(), 1);
        QCOMPARE(state_->CurrSelUrConfigName, QStringLiteral("Бета"));
        QCOMPARE(state_->view.text(QStringLiteral("ToolBarLabel")), QStringLiteral("Kavrio  (Бета)"));
        QCOMPARE(state_->KodFileEx, QStringLiteral("017"));
        QCOMPARE(state_->IPServerFTP, QStringLiteral("10.0.0.1;ftp.example"));
        QVERIFY(state_->otpravkaFTP);
        QVERIFY(state_->ZIPyes);
        QCOMPARE(state_->ListRaspredOplat, (QStringList{QStringLiteral("Нал"), QStringLiteral("Безнал")}));
        // The work folder gets its separator, and the archive folder of the start year exists.
        QCOMPARE(state_->PathSaveNowZ, withTrailingSeparator(work));
        // The archive folder is the work folder joined with pReservMail, and it is created on
        // load.
        QVERIFY(QFileInfo(work + QStringLiteral("/reservMail/2021")).isDir());
    }

    // The payment tab shows only when the default connection is in the list and its hide key is
    // not "Да".
    void paymentTabForTsd_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("hideKey");
        QTest::addColumn<bool>("visible");
        QTest::newRow("in list, key says no") << QStringLiteral("ТСД") << QStringLiteral("Нет") << true;
        QTest::newRow("in list, key says yes") << QStringLiteral("ТСД") << QStringLiteral("Да") << false;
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
        QCOMPARE(state_->view.isVisible(QStringLiteral("TabOpl")), visible);
    }

    // Lower-case "да" hides both the order tab and its button, "Нет" leaves the reports tab shown,
    // and a key name that contains quotes is matched as it stands.
    void hiddenTabsAndClientBar() {
        writeIni({QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Альфа"),
                  QStringLiteral("Юридическое лицо по умолчанию=Альфа"), QStringLiteral("[Юр.лицо Альфа]"),
                  QStringLiteral("Не отображать вкладку Заказ=да"),
                  QStringLiteral("Не отображать вкладку Отчеты=Нет"),
                  QStringLiteral("Не отображать панель \"Клиент\"=Да")});
        load();
        QVERIFY(!state_->view.isVisible(QStringLiteral("TabZaiav")));
        QVERIFY(!state_->view.isVisible(QStringLiteral("ButtZaiav")));
        QVERIFY(state_->view.isVisible(QStringLiteral("TabRep")));
        QVERIFY(!state_->view.isVisible(QStringLiteral("LayoutKlient")));
    }

    // The connection tab follows whether the settings tab is visible at load time. init hides that
    // tab, so it is shown only after the tab is made visible and the settings are reloaded.
    void connectionTabFollowsSettingsTab() {
        writeIni({QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Альфа"),
                  QStringLiteral("Юридическое лицо по умолчанию=Альфа")});
        load();
        QVERIFY(!state_->view.isVisible(QStringLiteral("TabNastrConnect")));
        state_->view.setVisible(QStringLiteral("TabNastr"), true);
        load(true);
        QVERIFY(state_->view.isVisible(QStringLiteral("TabNastrConnect")));
    }

    // While the client combo is enabled, changing the connection asks to cancel the order instead
    // of reloading. With the combo disabled, it reloads once, clears allZagruz and takes the newly
    // selected name.
    void changingConnectionDuringOrderAsksToCancel() {
        writeIni({QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Альфа,Бета")});
        load();
        int cancels = 0, reloads = 0;
        ops_->ButtonCancelZaiaClick = [&] { ++cancels; };
        ops_->ZapolnProgZaiav = [&] { ++reloads; };
        state_->comboKlient_Enabled = true;
        settings_->ComboUrLicChange();
        QCOMPARE(cancels, 1);
        QCOMPARE(reloads, 0);

        state_->comboKlient_Enabled = false;
        state_->allZagruz = true;
        state_->ComboUrLic.setCurrentIndex(1);
        settings_->ComboUrLicChange();
        QCOMPARE(reloads, 1);
        QVERIFY(!state_->allZagruz);
        QCOMPARE(state_->CurrSelUrConfigName, QStringLiteral("Бета"));
    }

    // A non-zero tag marks a load already under way, so LoadNastr refuses and leaves the tag as it
    // was.
    void loadWhileLoadingDoesNothing() {
        state_->ComboUrLic.tag = 1;
        QVERIFY(!settings_->LoadNastr(true));
        QCOMPARE(state_->ComboUrLic.tag, 1);
    }

    // Saving writes the row height, the font size with a decimal comma and the check boxes as "Да"
    // or "Нет". Because the settings screens were never built, the stored window width stays as it
    // is, and a reload reads 2.5 back.
    void saveWritesListSizesAndKeepsTheRest() {
        writeIni({QStringLiteral("[Windows]"), QStringLiteral("Width=800"), QStringLiteral("[KVBrowse]"),
                  QStringLiteral("ListTovRowHeight=0")});
        load();
        state_->ListTovRowHeight = 64;
        state_->ListTovFontSize = 2.5f;
        state_->view.setChecked(QStringLiteral("CheckZagolVisible"), true);
        state_->view.setChecked(QStringLiteral("CheckKlavaVisible"), false);
        QVERIFY(settings_->SaveNastr());
        QString text;
        QVERIFY(readSettingsText(&text).ok());
        QCOMPARE(
            SuperMemoIniReadString(text, QStringLiteral("KVBrowse"), QStringLiteral("ListTovRowHeight"), {}),
            QStringLiteral("64"));
        QCOMPARE(
            SuperMemoIniReadString(text, QStringLiteral("KVBrowse"), QStringLiteral("ListTovFontSize"), {}),
            QStringLiteral("2,5"));
        QCOMPARE(
            SuperMemoIniReadString(text, QStringLiteral("KVBrowse"), QStringLiteral("CheckZagolVisible"), {}),
            QStringLiteral("Да"));
        QCOMPARE(
            SuperMemoIniReadString(text, QStringLiteral("KVBrowse"), QStringLiteral("CheckKlavaVisible"), {}),
            QStringLiteral("Нет"));
        // Without the settings screens the window position stays as stored.
        QCOMPARE(SuperMemoIniReadString(text, QStringLiteral("Windows"), QStringLiteral("Width"), {}),
                 QStringLiteral("800"));
        load();
        QCOMPARE(state_->ListTovFontSize, 2.5f);
    }

    // Reading a key from a missing file creates the file. A write followed by a read then returns
    // the value, and the cached text holds exactly one section with CR LF line ends.
    void readingAMissingFileCreatesIt() {
        QCOMPARE(RecReadParamNastr(*state_, *feedback_, false, QStringLiteral("kvlogin"),
                                   QStringLiteral("kvlogin"), {}),
                 QString());
        QVERIFY(QFileInfo::exists(settingsFilePath()));
        RecReadParamNastr(*state_, *feedback_, true, QStringLiteral("kvlogin"), QStringLiteral("kvlogin"),
                          QStringLiteral("79001234567"));
        QCOMPARE(RecReadParamNastr(*state_, *feedback_, false, QStringLiteral("kvlogin"),
                                   QStringLiteral("kvlogin"), {}),
                 QStringLiteral("79001234567"));
        QCOMPARE(state_->TextNastrIni, QStringLiteral("[kvlogin]\r\nkvlogin=79001234567\r\n"));
    }

    // A settings file that was not read whole is never written back, by any writer.
    void fileNotReadWholeIsKept_data() {
        // "nul" puts a NUL byte before a second section; "large" pads the file to one byte past
        // MaxTextFileSize.
        QTest::addColumn<QString>("damage");
        QTest::newRow("NUL before a connection") << "nul";
        QTest::newRow("too large to read") << "large";
    }

    void fileNotReadWholeIsKept() {
        QFETCH(QString, damage);
        // Raw bytes are written as they are, bypassing writeIni, so the damage reaches the disk
        // unchanged.
        QByteArray bytes("[\xC3\xEB\xE0\xE2\xED\xFB\xE5]\r\nX=1\r\n");
        if (damage == "nul")
            bytes += QByteArray(1, '\0') +
                     QByteArray("[\xDE\xF0.\xEB\xE8\xF6\xEE \xC0]\r\n\xEF\xF3\xF2\xFC=D:\\Data\r\n");
        QFile file(settingsFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        if (damage == "large")
            QVERIFY(file.resize(MaxTextFileSize + 1));
        file.close();
        const qint64 size = QFileInfo(settingsFilePath()).size();
        // The first 64 bytes, read before and after, show that no writer touched the start of the
        // file.
        auto head = [] {
            QFile f(settingsFilePath());
            return f.open(QIODevice::ReadOnly) ? f.read(64) : QByteArray();
        };
        const QByteArray before = head();

        load();
        // Marks both settings screens as built so that saving would write everything. The same
        // file is then tried through each writer: SaveNastr, the save button and a write and a
        // read of a single key.
        state_->nastrConnectBuilt = state_->nastrMainBuilt = true;
        QVERIFY(!settings_->SaveNastr());
        settings_->ButtSaveNastrClick();
        RecReadParamNastr(*state_, *feedback_, true, QStringLiteral("kvlogin"), QStringLiteral("kvlogin"),
                          {});
        RecReadParamNastr(*state_, *feedback_, false, QStringLiteral("kvlogin"), QStringLiteral("kvlogin"),
                          {});

        // Size and head must be unchanged. Every alert must name the file path, and none may
        // report a successful save.
        QCOMPARE(QFileInfo(settingsFilePath()).size(), size);
        QCOMPARE(head(), before);
        QVERIFY(!feedback_->alerts.isEmpty());
        for (const QString &alert : std::as_const(feedback_->alerts)) {
            QVERIFY2(alert.contains(settingsFilePath()), qPrintable(alert));
            QVERIFY(alert != QStringLiteral("Сохранено успешно"));
        }
    }

    // A UTF-8 file with a BOM is still read, but two loads yield only one alert, which names
    // windows-1251.
    void utf8FileIsReadAndToldOnce() {
        QFile file(settingsFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF" + QStringLiteral("[Главные]\r\nЮридические лица=Альфа,Бета\r\n").toUtf8());
        file.close();
        load(true);
        load(true);
        QCOMPARE(state_->ComboUrLic.count(), 2);
        QCOMPARE(state_->ComboUrLic.itemText(0), QStringLiteral("Альфа"));
        QCOMPARE(feedback_->alerts.size(), 1);
        QVERIFY(feedback_->alerts.first().contains(QStringLiteral("windows-1251")));
    }

    void failedSaveKeepsFileAndSaysSo() {
        writeIni({QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Альфа")});
        load();
        state_->nastrConnectBuilt = state_->nastrMainBuilt = true;
        QString before;
        QVERIFY(readSettingsText(&before).ok());
        {
            // The fault lasts for this block, so the button save and the single-key write both
            // fail at the sync step.
            const WriteFault fault(AtomicWriter::Step::Sync);
            settings_->ButtSaveNastrClick();
            RecReadParamNastr(*state_, *feedback_, true, QStringLiteral("kvlogin"), QStringLiteral("kvlogin"),
                              QStringLiteral("1"));
        }
        // The text matches what was there before the failed writes, and each of the two alerts
        // speaks of missing disk space.
        QString after;
        QVERIFY(readSettingsText(&after).ok());
        QCOMPARE(after, before);
        QCOMPARE(feedback_->alerts.size(), 2);
        for (const QString &alert : std::as_const(feedback_->alerts))
            QVERIFY2(alert.contains(QStringLiteral("нет места на диске")), qPrintable(alert));
    }

    // With no settings file, FormCreate leaves the toolbar label without a connection name and
    // keeps pReservMail as it is. FormShow then stays on the main tab and offers to add a
    // connection exactly once.
    void firstShowOnEmptyFolderOffersAConnection() {
        Startup startup(*state_, *feedback_, *settings_, *ops_);
        int offers = 0;
        ops_->ButtAddUrLicClick = [&] { ++offers; };
        startup.FormCreate();
        QCOMPARE(state_->view.text(QStringLiteral("ToolBarLabel")), QStringLiteral("Kavrio"));
        QCOMPARE(state_->pReservMail,
                 QStringLiteral("reservMail") + pathSeparator() + QStringLiteral("2021"));
        const Startup::Shown shown = startup.FormShow(true);
        QCOMPARE(shown.tab, QStringLiteral("TabMain"));
        QVERIFY2(!shown.goOn, "without a connection the showing stops at the main tab");
        QCOMPARE(offers, 1);
    }

    // The start-at-once key makes FormShow open the order tab and carry on.
    void startOnOrderTab() {
        writeIni({QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Альфа"),
                  QStringLiteral("Запускать программу \"Заказ\" сразу=Да")});
        Startup startup(*state_, *feedback_, *settings_, *ops_);
        const Startup::Shown shown = startup.FormShow(true);
        QCOMPARE(shown.tab, QStringLiteral("TabZaiav"));
        QVERIFY(shown.goOn);
    }
};

// No GUI application is created; the cases only check state objects and files.
QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
