// The settings screens built from their descriptor lines: what each control shows, what a save
// writes back and where, the password gate and the connection screen's save.
#include "app_state.h"
#include "control_names.h"
#include "feedback_recorder.h"
#include "kvutil.h"
#include "nastr_screen.h"
#include "paths.h"
#include "settings.h"
#include "settings_descriptor.h"
#include "settings_file.h"
#include "settings_keys.h"
#include "settings_screens.h"
#include "text_file.h"
#include "write_fault.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Main and Connect name the two screen boxes; tests pass them to the model lookups, and
// lineShowsAndSaves also uses them to choose which descriptor list a row's line is appended to.
const QString &Main = ControlNames::VertScrollBoxNastrMain;
const QString &Connect = ControlNames::VertScrollBoxNastr;

// The two screens of the demo, cut down to the fields the save and the gate look for.
const QStringList ConnectLines{QStringLiteral("TLabel;LabelWorkDir;Рабочая папка"),
                               QStringLiteral("TEdit;EditWorkDir;Юр.лицо\\путь\\Рабочая папка"),
                               QStringLiteral("TEdit;EditKodFileEx;Юр.лицо\\Код\\Код")};
// badLinesAreIgnored expects exactly these three names, in this order, on the main screen, so
// adding a line here changes that expectation.
const QStringList MainLines{QStringLiteral("TEdit;EditNastrULic;Главные\\Юридические лица\\Юридические лица"),
                            QStringLiteral("TRadioButton;RBVxodPersona;Главные\\RBVxodPersona\\Вход"),
                            QStringLiteral("TRadioButton;RBVxodNotvxod;Главные\\RBVxodNotvxod\\Без входа")};
} // namespace

// Every test function gets fresh objects from init(), and most then go through writeIni() and
// openScreens() before checking controls or saving.
class TestSettingsScreens : public QObject {
    Q_OBJECT

    QTemporaryDir docs_;
    // The objects are destroyed in reverse order of declaration, so screens_ and settings_ go
    // before the state, feedback and operations they were given as references.
    std::unique_ptr<AppState> state_;
    std::unique_ptr<FeedbackRecorder> feedback_;
    std::unique_ptr<Operations> ops_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<SettingsScreens> screens_;

    // The screens model belongs to settings_, so the tests read and edit the same controls that a
    // save reads back.
    NastrScreens &model() { return settings_->screens(); }
    // The result is checked for null wherever a control may not have been built.
    const NastrScreens::Control *control(const QString &box, const QString &name) {
        return model().find(box, name);
    }
    // Reads the file on disk, not the in-memory text, so it shows what a save really wrote; the
    // two sentinels let a comparison tell an unreadable file from a key that is absent.
    QString stored(const QString &section, const QString &key) {
        QString text;
        if (!readSettingsText(&text).ok())
            return QStringLiteral("<unreadable>");
        return SuperMemoIniReadString(text, section, key, QStringLiteral("<missing>"));
    }
    // The settings of the connection "Север", whose work folder is there, with further values, each
    // "section\\key=value".
    void writeIni(const QStringList &values = {}) {
        // The base file lists one connection, makes it the default, and gives it the temporary
        // folder as its work folder and Код=017; lines are joined with CRLF.
        QString text = QStringList{QStringLiteral("[Главные]"),
                                   QStringLiteral("Юридические лица=Север"),
                                   QStringLiteral("Юридическое лицо по умолчанию=Север"),
                                   QStringLiteral("[Юр.лицо Север]"),
                                   QStringLiteral("путь=") + docs_.path(),
                                   QStringLiteral("Код=017")}
                           .join(QStringLiteral("\r\n"));
        // Each extra value is split on its first '=' and first backslash, e.g. "Юр.лицо
        // Север\\Авто отправка FTP=  да " gives section "Юр.лицо Север", key "Авто отправка FTP"
        // and value "  да " with its blanks kept.
        for (const QString &v : values) {
            // section() with no end takes every field from the start onward, so a value holding
            // '=' or a key holding a further backslash stays whole.
            const QString place = v.section(QLatin1Char('='), 0, 0);
            text =
                SuperMemoIniWriteString(text, place.section(QLatin1Char('\\'), 0, 0),
                                        place.section(QLatin1Char('\\'), 1), v.section(QLatin1Char('='), 1));
        }
        // A failed QVERIFY here marks the test failed but returns only from this helper, so the
        // calling test keeps running.
        QVERIFY(writeTextLines(settingsFilePath(), kvSplitLines(text)));
        QVERIFY(settings_->LoadNastr(true));
    }
    // The click asks for the password in an input box, so the answer must be queued on the
    // recorder before it.
    void openScreens() {
        feedback_->typeNext(SettingsScreens::Password);
        screens_->ButtonNastrEnableClick();
    }

private slots:
    // The environment variable is set once before any test function runs, so every test sees the
    // same temporary documents folder, which is removed with docs_.
    void initTestCase() {
        QVERIFY(docs_.isValid());
        qputenv("KAVRIO_DOCUMENTS", docs_.path().toUtf8());
    }

    // The demo's two screens offer every setting an office switches, each on the screen of its
    // section, and every field has a caption in the line above it: a field shows only its value.
    void demoScreensOfferEverySetting_data() {
        // The scope is carried as an int so the column needs no metatype registration for the
        // enum.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("scope");
        QTest::newRow("main") << QStringLiteral("confignastrmain.ini") << int(SettingsKeys::Scope::Main);
        QTest::newRow("connection") << QStringLiteral("confignastr.ini")
                                    << int(SettingsKeys::Scope::Connection);
    }
    // Checks the real demo descriptors under the source folder named by KAVRIO_SOURCE_DIR, not the
    // cut-down lines above.
    void demoScreensOfferEverySetting() {
        QFETCH(QString, file);
        QFETCH(int, scope);
        QStringList lines;
        QVERIFY(readUtf8Lines(
                    joinPath(qEnvironmentVariable("KAVRIO_SOURCE_DIR"), QStringLiteral("tools/demo/") + file),
                    &lines)
                    .ok());
        // The connection screen binds its lines to the section of a connection named "Демо"; the
        // main screen passes no section, so each line keeps its own.
        const bool connection = SettingsKeys::Scope(scope) == SettingsKeys::Scope::Connection;
        const QString section =
            connection ? SettingsKeys::connectionSection(QStringLiteral("Демо")) : SettingsKeys::Main;
        QStringList offered;
        QStringList names;
        // Every line must be of a known kind with a name used nowhere else; labels bind to nothing
        // and are skipped, and each other line must bind to the expected section.
        for (int i = 0; i < lines.size(); ++i) {
            const NastrLine line = parseNastrLine(lines.at(i));
            QVERIFY2(nastrKind(line.NameType), qPrintable(lines.at(i)));
            QVERIFY2(!names.contains(line.NameComp), qPrintable(line.NameComp));
            names << line.NameComp;
            if (line.NameType == QLatin1String("TLabel"))
                continue;
            const NastrBinding b =
                bindNastr(line.TextParComp, connection ? std::optional<QString>(section) : std::nullopt);
            QCOMPARE(b.SectNastr, section);
            offered << b.ParNastr;
            // An edit must follow a label directly; i > 0 keeps an edit on the first line from
            // reading before the list.
            if (line.NameType == QLatin1String("TEdit"))
                QVERIFY2(i > 0 && lines.at(i - 1).startsWith(QStringLiteral("TLabel;")),
                         qPrintable(lines.at(i)));
        }
        // The default connection follows the agent's choice in the box, and the time of the
        // references is the program's own.
        const QList<SettingsKeys::Key> notOffered{SettingsKeys::Key::DefaultConnection,
                                                  SettingsKeys::Key::ReferenceTime};
        // Every table setting of this scope must be among the keys offered, apart from the two
        // listed as not offered.
        for (const SettingsKeys::Setting &s : SettingsKeys::Table)
            if (int(s.scope) == scope && !notOffered.contains(s.key))
                QVERIFY2(offered.contains(s.name.toString()), qPrintable(s.name.toString()));
    }

    // A folder may stand at the settings path, left by failedWriteIsToldNotPraised, so both the
    // folder and the file are removed; either call is harmless when that kind is absent.
    void init() {
        QDir(settingsFilePath()).removeRecursively();
        QFile::remove(settingsFilePath());
        state_ = std::make_unique<AppState>();
        feedback_ = std::make_unique<FeedbackRecorder>();
        ops_ = std::make_unique<Operations>();
        // Both callbacks are set to lambdas that ignore their flag, so calling them has no effect.
        ops_->CheckZagolVisibleChange = [](bool) {};
        ops_->CheckKlavaVisibleChange = [](bool) {};
        // Settings and screens keep references to the objects made above, so those must exist
        // first.
        settings_ = std::make_unique<Settings>(*state_, *feedback_, *ops_);
        screens_ = std::make_unique<SettingsScreens>(*state_, *feedback_, *settings_);
        // Both tabs start hidden so the gate tests can see whether the password showed them.
        state_->view.setVisible(ControlNames::TabNastr, false);
        state_->view.setVisible(ControlNames::TabNastrConnect, false);
        // Tests append their own lines to these lists before opening the screens.
        state_->ListNastrConnect = ConnectLines;
        state_->ListNastrMain = MainLines;
    }

    // One descriptor line on one screen: what its control shows when built, and what a save writes.
    void lineShowsAndSaves_data() {
        // box picks the screen, line is the descriptor appended to it, ini adds stored values, and
        // section and key say where the save is read back.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("ini");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown"); // a field's text, or "ticked" / "clear"
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("saved"); // "<missing>": nothing written there

        const QStringList none;
        const QString other = QStringLiteral("Юр.лицо Другое");
        const QString north = QStringLiteral("Юр.лицо Север");
        const QString zip = QStringLiteral("Принимать ZIP файлы");
        // On the connection screen the line's own section is replaced by that of the current
        // connection, so the ZIP flag lands in "Юр.лицо Север"; with nothing stored, the default
        // Да ticks it and the save writes Да.
        QTest::newRow("another company's key on the connection screen, default Да")
            << Connect << QStringLiteral("TCheckBox;CheckZIP;Юр.лицо Другое\\Принимать ZIP файлы\\ZIP;Да")
            << none << QStringLiteral("ZIP") << QStringLiteral("ticked") << north << zip
            << QStringLiteral("Да");
        // On the main screen the line's section "Юр.лицо Другое" stands, and the stored Нет
        // overrides the default Да.
        QTest::newRow("the same line on the main screen keeps its section")
            << Main << QStringLiteral("TCheckBox;CheckZIP;Юр.лицо Другое\\Принимать ZIP файлы\\ZIP;Да")
            << QStringList{other + QLatin1Char('\\') + zip + QStringLiteral("=Нет")} << QStringLiteral("ZIP")
            << QStringLiteral("clear") << other << zip << QStringLiteral("Нет");
        // A one-part text has no section and no key: the caption is the whole text, the field is
        // empty, and reading the empty section finds nothing.
        QTest::newRow("main screen field without a section: default only, never saved")
            << Main << QStringLiteral("TEdit;EditFree;Оператор") << none << QStringLiteral("Оператор")
            << QString() << QString() << QStringLiteral("Оператор") << QStringLiteral("<missing>");
        // With two parts the second is both the caption and the key.
        QTest::newRow("two parts: the key is the caption")
            << Main << QStringLiteral("TEdit;EditMenu;Главные\\Пункты меню ОК")
            << QStringList{QStringLiteral("Главные\\Пункты меню ОК=авто,ручная")}
            << QStringLiteral("Пункты меню ОК") << QStringLiteral("авто,ручная") << QStringLiteral("Главные")
            << QStringLiteral("Пункты меню ОК") << QStringLiteral("авто,ручная");
        // A stored value is matched after trimming and ignoring case, and the save writes it back
        // as "Да".
        QTest::newRow("да with blanks is ticked")
            << Connect << QStringLiteral("TCheckBox;CheckFTP;x\\Авто отправка FTP\\Авто")
            << QStringList{QStringLiteral("Юр.лицо Север\\Авто отправка FTP=  да ")} << QStringLiteral("Авто")
            << QStringLiteral("ticked") << north << QStringLiteral("Авто отправка FTP")
            << QStringLiteral("Да");
        // Only a form of Да ticks a box; "Yes" clears it, and since a value is stored, the default
        // Да is not used, so the save writes Нет.
        QTest::newRow("Yes is not ticked, the default does not apply to a stored value")
            << Connect << QStringLiteral("TCheckBox;CheckFTP;x\\Авто отправка FTP\\Авто;Да")
            << QStringList{QStringLiteral("Юр.лицо Север\\Авто отправка FTP=Yes")} << QStringLiteral("Авто")
            << QStringLiteral("clear") << north << QStringLiteral("Авто отправка FTP")
            << QStringLiteral("Нет");
        // The bare prefix "Юр.лицо" becomes the current connection's section both for reading and
        // for saving.
        QTest::newRow("a connection field reads the connection's section")
            << Connect << QStringLiteral("TEdit;EditOperator;Юр.лицо\\Оператор\\Оператор")
            << QStringList{QStringLiteral("Юр.лицо Север\\Оператор=Петров")} << QStringLiteral("Оператор")
            << QStringLiteral("Петров") << north << QStringLiteral("Оператор") << QStringLiteral("Петров");
        // An unselected radio button is still written, as Нет.
        QTest::newRow("a radio button whose key is missing stays unselected")
            << Main << QStringLiteral("TRadioButton;RBOne;Главные\\RBOne\\Один") << none
            << QStringLiteral("Один") << QStringLiteral("clear") << QStringLiteral("Главные")
            << QStringLiteral("RBOne") << QStringLiteral("Нет");
    }
    // The stored values are written before the line is added, and the screens are built after it,
    // so the build reads this row's file.
    void lineShowsAndSaves() {
        QFETCH(QString, box);
        QFETCH(QString, line);
        QFETCH(QStringList, ini);
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, saved);
        writeIni(ini);
        (box == Main ? state_->ListNastrMain : state_->ListNastrConnect) << line;
        openScreens();
        const QString name = parseNastrLine(line).NameComp;
        const NastrScreens::Control *c = control(box, name);
        QVERIFY(c);
        QCOMPARE(c->caption, caption);
        // An edit is compared by its text and any other control by its tick, mapped to the words
        // used in the data.
        const QString actual = c->kind == NastrKind::Edit ? c->text
                               : c->checked               ? QStringLiteral("ticked")
                                                          : QStringLiteral("clear");
        QCOMPARE(actual, shown);
        // The save must succeed before its result is read from disk.
        QVERIFY(settings_->SaveNastr());
        QCOMPARE(stored(section, key), saved);
    }

    // Masking goes by the control name holding "Password" with that exact case; the key in the
    // line plays no part.
    void passwordMasksByName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("masked");
        QTest::newRow("Password inside") << QStringLiteral("EditFTPPasswordX") << true;
        QTest::newRow("lower case only") << QStringLiteral("EditFTPpassword") << false;
    }
    void passwordMasksByName() {
        QFETCH(QString, name);
        QFETCH(bool, masked);
        state_->ListNastrConnect << QStringLiteral("TEdit;%1;Юр.лицо\\Passw FTP\\Пароль").arg(name);
        openScreens();
        QVERIFY(control(Connect, name));
        QCOMPARE(control(Connect, name)->password, masked);
    }

    // Lines that name nothing usable build nothing, and a name taken by another kind keeps the first.
    void badLinesAreIgnored() {
        state_->ListNastrMain << QString() << QStringLiteral("TButton;ButtX;Главные\\X\\X")
                              << QStringLiteral("tedit;EditLower;Главные\\X\\X")
                              << QStringLiteral("TEdit;;Главные\\X\\X")
                              << QStringLiteral("TEdit;EditNoKey;Главные\\\\X")
                              << QStringLiteral("TCheckBox;EditNastrULic;Главные\\Y\\Y")
                              << QStringLiteral("TEdit;EditBracketKey;Главные\\a[b\\X")
                              << QStringLiteral("TEdit;EditEqualsKey;Главные\\a=b\\X")
                              << QStringLiteral("TEdit;EditBracketSection;Глав]ные\\X\\X");
        openScreens();
        QStringList names;
        for (const NastrScreens::Control &c : model().controls(Main))
            names << c.name;
        // Only the three lines from MainLines remain, in their order, and the duplicate name did
        // not turn EditNastrULic into a check box.
        QCOMPARE(names, (QStringList{ControlNames::EditNastrULic, QStringLiteral("RBVxodPersona"),
                                     QStringLiteral("RBVxodNotvxod")}));
        QCOMPARE(control(Main, ControlNames::EditNastrULic)->kind, NastrKind::Edit);
    }

    void hugeDescriptorKeepsItsFirstControls() {
        // The expected warning must appear, or the test fails.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("keeps its first")));
        QStringList lines;
        for (int i = 0; i < NastrScreens::MaxControls + 50; ++i)
            lines << QStringLiteral("TLabel;L%1;Подпись").arg(i);
        // The model is loaded directly with 50 labels over the limit; the extras are dropped and
        // the first MaxControls kept.
        model().LoadNastrInterface(lines, Main, QString(), QString());
        QCOMPARE(int(model().controls(Main).size()), NastrScreens::MaxControls);
    }

    // One group over both screens: the later stored "Да" wins, and a selection clears the rest.
    void radioButtonsFormOneGroup() {
        // Both buttons of the main screen are stored as Да; the later one in the descriptor order
        // ends up selected.
        writeIni({QStringLiteral("Главные\\RBVxodPersona=Да"), QStringLiteral("Главные\\RBVxodNotvxod=Да")});
        // RBConnect's section resolves to the connection's, where nothing is stored, so it starts
        // unselected.
        state_->ListNastrConnect << QStringLiteral("TRadioButton;RBConnect;Юр.лицо\\RBConnect\\Третий");
        openScreens();
        QVERIFY(!control(Main, QStringLiteral("RBVxodPersona"))->checked);
        QVERIFY(control(Main, QStringLiteral("RBVxodNotvxod"))->checked);
        QVERIFY(!control(Connect, QStringLiteral("RBConnect"))->checked);

        // Selecting on one screen clears the selection on the other, since the buttons of both
        // form one group.
        model().setChecked(Connect, QStringLiteral("RBConnect"), true);
        QVERIFY(!control(Main, QStringLiteral("RBVxodNotvxod"))->checked);
        // A later build leaves a radio button whose key is missing as the agent set it; one stored
        // "Да" takes the selection back.
        loadNastrScreen(*state_, model(), Connect);
        QVERIFY(control(Connect, QStringLiteral("RBConnect"))->checked);
        // A full reopen applies the stored Да of RBVxodNotvxod again, which clears RBConnect.
        openScreens();
        QVERIFY(!control(Connect, QStringLiteral("RBConnect"))->checked);
        QVERIFY(control(Main, QStringLiteral("RBVxodNotvxod"))->checked);
    }

    // Only the exact code opens the screens; a trailing blank, the stars, an empty answer and a
    // cancel all keep them shut.
    void gate_data() {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("the code") << true << SettingsScreens::Password << true;
        QTest::newRow("the code with a blank")
            << true << SettingsScreens::Password + QLatin1Char(' ') << false;
        QTest::newRow("the prefilled stars") << true << QStringLiteral("*******") << false;
        QTest::newRow("empty") << true << QString() << false;
        QTest::newRow("cancel") << false << QString() << false;
    }
    void gate() {
        QFETCH(bool, accepted);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        writeIni();
        // Nothing is queued when the box is to be cancelled, so the cancel row has no typed
        // answer.
        if (accepted)
            feedback_->typeNext(typed);
        screens_->ButtonNastrEnableClick();
        // Each click shows exactly one input box; a wrong answer raises no alert, and the tabs and
        // the built screens follow the result together.
        QCOMPARE(feedback_->inputBoxes,
                 QStringList{QStringLiteral("Введите пароль для доступа к настройкам")});
        QCOMPARE(state_->view.isVisible(ControlNames::TabNastr), opens);
        QCOMPARE(state_->view.isVisible(ControlNames::TabNastrConnect), opens);
        QCOMPARE(nastrScreensBuilt(model()), opens);
        QVERIFY(feedback_->alerts.isEmpty());
    }

    // The gate a second time builds nothing new: unsaved edits give way to the stored values.
    void gateTwiceRefreshesOnly() {
        writeIni();
        openScreens();
        // The second gate must not add controls, but it reloads their values, so the unsaved 999
        // goes back to the stored 017.
        const size_t built = model().controls(Connect).size();
        model().setText(Connect, ControlNames::EditKodFileEx, QStringLiteral("999"));
        openScreens();
        QCOMPARE(model().controls(Connect).size(), built);
        QCOMPARE(control(Connect, ControlNames::EditKodFileEx)->text, QStringLiteral("017"));
    }

    // With no connection chosen the connection screen works on the section of the prefix alone.
    void emptyConnectionNameUsesThePrefix() {
        // The file has no main section, so no connection is chosen and the screen works on
        // "Юр.лицо " with its trailing blank.
        QVERIFY(writeTextLines(settingsFilePath(), {QStringLiteral("[Юр.лицо ]"), QStringLiteral("Код=5")}));
        QVERIFY(settings_->LoadNastr(true));
        openScreens();
        QVERIFY(state_->view.isVisible(ControlNames::TabNastrConnect));
        QCOMPARE(control(Connect, ControlNames::EditKodFileEx)->text, QStringLiteral("5"));
        model().setText(Connect, ControlNames::EditKodFileEx, QStringLiteral("6"));
        QVERIFY(settings_->SaveNastr());
        QCOMPARE(stored(QStringLiteral("Юр.лицо "), QStringLiteral("Код")), QStringLiteral("6"));
        // After the save the connection tab is hidden again.
        QVERIFY(!state_->view.isVisible(ControlNames::TabNastrConnect));
    }

    // A "[" or a line break would start a section of its own in the file: the save is refused whole.
    void fieldThatWouldBreakTheFileIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("alert");
        QTest::newRow("[") << QStringLiteral("01[7") << QStringLiteral("Символ \"[\" недопустим: Код");
        QTest::newRow("line break") << QStringLiteral("01\r\n7")
                                    << QStringLiteral("Перенос строки недопустим: Код");
    }
    void fieldThatWouldBreakTheFileIsRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, alert);
        writeIni();
        openScreens();
        // A valid change on the main screen checks that a refused save writes no field at all, not
        // just the bad one.
        model().setText(Main, ControlNames::EditNastrULic, QStringLiteral("Север,Юг"));
        model().setText(Connect, ControlNames::EditKodFileEx, typed);
        settings_->ButtSaveNastrClick();
        // The alert names the key the bad value belongs to.
        QCOMPARE(feedback_->alerts, QStringList{QStringLiteral("Настройки не сохранены: ") + alert});
        QCOMPARE(stored(QStringLiteral("Главные"), QStringLiteral("Юридические лица")),
                 QStringLiteral("Север"));
        QCOMPARE(stored(QStringLiteral("Юр.лицо Север"), QStringLiteral("Код")), QStringLiteral("017"));
        // What the screens hold stays for the agent to mend.
        QCOMPARE(control(Connect, ControlNames::EditKodFileEx)->text, typed);
        // The in-memory settings text also keeps 017, so nothing of the refused save is applied
        // there either.
        QCOMPARE(SuperMemoIniReadString(state_->TextNastrIni, QStringLiteral("Юр.лицо Север"),
                                        QStringLiteral("Код"), QString()),
                 QStringLiteral("017"));
    }

    // A folder must exist and be absolute; "." and an empty path are refused.
    void connectionSaveChecksTheFolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("saves");
        QTest::newRow("existing") << docs_.path() << true;
        QTest::newRow("missing") << docs_.filePath(QStringLiteral("нет")) << false;
        QTest::newRow("relative") << QStringLiteral(".") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void connectionSaveChecksTheFolder() {
        QFETCH(QString, folder);
        QFETCH(bool, saves);
        writeIni();
        const QString running = state_->GlobDirName;
        openScreens();
        model().setText(Main, ControlNames::EditNastrULic, QStringLiteral("Север"));
        model().setText(Connect, ControlNames::EditWorkDir, folder);
        model().setText(Connect, ControlNames::EditKodFileEx, QStringLiteral("018"));
        screens_->ButtonSaveNastrConnectClick();
        const QString expected =
            saves ? QStringLiteral("Параметры сохранены успешно!")
                  : QStringLiteral("Директория(папка): ") + folder + QStringLiteral(" не найдена!");
        QCOMPARE(feedback_->alerts, QStringList{expected});
        QCOMPARE(stored(QStringLiteral("Юр.лицо Север"), QStringLiteral("Код")),
                 saves ? QStringLiteral("018") : QStringLiteral("017"));
        // The running program keeps its work folder until the next load.
        QCOMPARE(state_->GlobDirName, running);
    }

    void connectionSaveWithoutWorkFolderFieldIsRefused() {
        writeIni();
        // Without the EditWorkDir field, the save treats the work folder as empty and refuses.
        state_->ListNastrConnect = {ConnectLines.last()};
        openScreens();
        screens_->ButtonSaveNastrConnectClick();
        QCOMPARE(feedback_->alerts, QStringList{QStringLiteral("Директория(папка):  не найдена!")});
    }

    // A settings file that cannot be written is never reported saved, and nothing is reloaded.
    void failedWriteIsToldNotPraised_data() {
        QTest::addColumn<bool>("folderInTheWay");
        QTest::addColumn<bool>("connectionButton");
        QTest::newRow("disk full, main save") << false << false;
        QTest::newRow("disk full, connection save") << false << true;
        QTest::newRow("a folder kavrio.ini, main save") << true << false;
        QTest::newRow("a folder kavrio.ini, connection save") << true << true;
    }
    void failedWriteIsToldNotPraised() {
        QFETCH(bool, folderInTheWay);
        QFETCH(bool, connectionButton);
        writeIni();
        openScreens();
        model().setText(Main, ControlNames::EditNastrULic, QStringLiteral("Север"));
        model().setText(Connect, ControlNames::EditKodFileEx, QStringLiteral("018"));
        // A folder at the settings path stands in the way of the file being written.
        if (folderInTheWay) {
            QVERIFY(QFile::remove(settingsFilePath()));
            QVERIFY(QDir().mkpath(settingsFilePath()));
        }
        {
            // The fault object lives only inside this block, so the reads that follow run after
            // its lifetime ends.
            const WriteFault fault(AtomicWriter::Step::Sync,
                                   folderInTheWay ? QStringLiteral("-") : QString());
            if (connectionButton)
                screens_->ButtonSaveNastrConnectClick();
            else
                settings_->ButtSaveNastrClick();
        }
        // A failed write gives one alert with the save prefix and the settings file path.
        QCOMPARE(feedback_->alerts.size(), 1);
        QVERIFY2(feedback_->alerts.first().startsWith(QStringLiteral("Настройки не сохранены: ")),
                 qPrintable(feedback_->alerts.first()));
        QVERIFY2(feedback_->alerts.first().contains(settingsFilePath()),
                 qPrintable(feedback_->alerts.first()));
        // No reload: the screens still hold what the agent typed.
        QCOMPARE(control(Connect, ControlNames::EditKodFileEx)->text, QStringLiteral("018"));
        // When a folder stands at the path there is no file to read back, so the stored value is
        // compared only in the disk-full rows.
        if (!folderInTheWay)
            QCOMPARE(stored(QStringLiteral("Юр.лицо Север"), QStringLiteral("Код")), QStringLiteral("017"));
    }
};

// The tests run without a GUI application; the generated .moc is included because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSettingsScreens)
#include "test_settings_screens.moc"
