// The login window on the real main window, offscreen, against the demo office on 127.0.0.1: the
// PIN pad for a connection's code at the first start and from "+", and the personal login typed,
// remembered, logged out and refused.
#include "connection_box.h"
#include "control_names.h"
#include "demo_installation.h"
#include "kvutil.h"
#include "login_flow.h"
#include "login_pad.h"
#include "message_boxes.h"
#include "order_draft.h"
#include "personal_login.h"
#include "script_server.h"
#include "settings_file.h"
#include "widget_names.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {
// Ten digits, which matches the phone prompt. Tests type it followed by a five-digit PIN.
const QString phone = QStringLiteral("9001234567");

// The source folder comes from KAVRIO_SOURCE_DIR when it is set, otherwise from the compile-time
// KAVRIO_TEST_SOURCE_DIR.
QString officeScript() {
    const QString sources = qEnvironmentVariable("KAVRIO_SOURCE_DIR", QStringLiteral(KAVRIO_TEST_SOURCE_DIR));
    return QDir(sources).filePath(QStringLiteral("tools/demo/office.py"));
}

// The office names its own port in the providers, so it is chosen before the office starts.
int freePort() {
    // Runs the script with "port" and takes the number it prints. A run that does not finish
    // within 10 seconds gives 0, and so does output toInt cannot parse; init rejects 0.
    QProcess port;
    port.start(QStringLiteral("/usr/bin/python3"), {officeScript(), QStringLiteral("port")});
    return port.waitForFinished(10000) ? port.readAllStandardOutput().trimmed().toInt() : 0;
}
} // namespace

// Every test starts from a fresh demo installation, downloads folder and FTP office on a port of
// its own. cleanup tears these down in the reverse order: window, office, downloads, demo.
class TestLoginUi : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoInstallation> demo_;
    // The codeOnThePad and codeTurnsPersonalLoginOn tests expect the synchronised work folders
    // under this folder's "Morvel" subfolder.
    std::unique_ptr<QTemporaryDir> downloads_;
    std::unique_ptr<ScriptServer> office_;
    std::unique_ptr<Tmain> w_;
    int port_ = 0;

    // Called with QString(), this gives the office root, which is passed both to the layout script
    // and to the FTP server.
    QString officePath(const QString &path) const {
        return demo_->docs.filePath(QStringLiteral("office/") + path);
    }
    // Returns the value of a key in the "kvlogin" section. If the settings cannot be read it
    // returns "<unreadable>", so a check that expects an empty value after logout fails instead of
    // passing.
    QString stored(const QString &key) const {
        QString text;
        return readSettingsText(&text).ok() ? SuperMemoIniReadString(text, QStringLiteral("kvlogin"), key, {})
                                            : QStringLiteral("<unreadable>");
    }
    // Null while there is no main window or it has no TFLogin child; tests poll this to see the
    // pad close.
    TFLogin *loginWindow() const { return w_ ? w_->findChild<TFLogin *>() : nullptr; }
    // The login window with its keys laid out.
    TFLogin *openLogin() {
        TFLogin *login = nullptr;
        // QTRY_VERIFY returns from its enclosing function when it fails. Wrapping it in a void
        // lambda lets openLogin still return, giving nullptr when the window or its "0" key never
        // appears; callers then check it with QVERIFY.
        [&] {
            QTRY_VERIFY((login = loginWindow()) &&
                        login->findChild<QPushButton *>(WidgetNames::LoginKey + "0"));
        }();
        return login;
    }
    void type(TFLogin *login, const QString &keys) {
        for (const QChar c : keys) {
            // Each character picks the key named LoginKey plus that character. A character with no
            // key fails the test; the QVERIFY returns only from type, and the rest of the
            // characters are not typed.
            auto *key = login->findChild<QPushButton *>(WidgetNames::LoginKey + c);
            QVERIFY(key);
            QTest::mouseClick(key, Qt::LeftButton);
        }
    }
    QString prompt(TFLogin *login) const {
        return login->findChild<QLabel *>(WidgetNames::LabelInfoVxod)->text();
    }
    // The settings of the demo connection talking to the office, personal login on or off.
    bool writeSettings(bool personal) {
        const QStringList main{QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Демо"),
                               QStringLiteral("Юридическое лицо по умолчанию=Демо"),
                               QStringLiteral("RBVxodPersona=") + kvYesNo(personal)};
        return writeTextLines(
            settingsFilePath(),
            main + QStringList{QStringLiteral("[Юр.лицо Демо]"),
                               QStringLiteral("путь=") + withTrailingSeparator(demo_->work),
                               QStringLiteral("Код=001"), QStringLiteral("Адрес FTP=127.0.0.1:%1").arg(port_),
                               QStringLiteral("Login FTP=demo"), QStringLiteral("Passw FTP=demo"),
                               QStringLiteral("Upload FTP=upload"), QStringLiteral("DownLoad FTP=download"),
                               QStringLiteral("Принимать ZIP файлы=Нет")});
    }

private slots:
    // The port is chosen first because the layout script writes it into the office's providers.
    // The FTP server then starts on that same port. The environment variables tell the program
    // where its documents, downloads and service FTP are.
    void init() {
        demo_ = std::make_unique<DemoInstallation>();
        QVERIFY(demo_->generate());
        qputenv("KAVRIO_DOCUMENTS", demo_->docs.path().toUtf8());
        downloads_ = std::make_unique<QTemporaryDir>();
        qputenv("KAVRIO_DOWNLOADS", downloads_->path().toUtf8());
        port_ = freePort();
        QVERIFY(port_ > 0);
        QProcess layout;
        layout.start(QStringLiteral("/usr/bin/python3"),
                     {officeScript(), QStringLiteral("layout"), QStringLiteral("--root"),
                      officePath(QString()), QStringLiteral("--references"), demo_->work,
                      QStringLiteral("--port"), QString::number(port_)});
        // The layout must finish within 30 seconds with exit code 0, or the office has nothing to
        // serve.
        QVERIFY(layout.waitForFinished(30000) && layout.exitCode() == 0);
        office_ = std::make_unique<ScriptServer>();
        QVERIFY2(office_->startFtp(officePath(QString()), QStringLiteral("demo"), QStringLiteral("demo"),
                                   {QStringLiteral("--port"), QString::number(port_)}),
                 qPrintable(office_->error()));
        qputenv("KAVRIO_FTP_PORT", QByteArray::number(port_));
        qputenv("KAVRIO_SERVICE_FTP", QStringLiteral("127.0.0.1:%1;demo;demo").arg(port_).toUtf8());
    }
    void cleanup() {
        // The window goes before the office, so it never outlives the server it talks to.
        // KAVRIO_DOCUMENTS is not unset; the next init sets it again.
        w_.reset();
        office_.reset();
        downloads_.reset();
        demo_.reset();
        for (const char *name : {"KAVRIO_FTP_PORT", "KAVRIO_SERVICE_FTP", "KAVRIO_DOWNLOADS"})
            qunsetenv(name);
    }

    // The first start offers the pad; "Выход" leaves the box empty on the main tab, its hint painted.
    void firstStartPadAndExit() {
        // No settings file is written first, so this is a first start and the pad asks for a
        // connection's code.
        QVERIFY((w_ = DemoInstallation::open()));
        TFLogin *login = openLogin();
        QVERIFY(login);
        QCOMPARE(prompt(login), UrLicPinPrompt);
        // The code entry shows exactly five digit labels and no phone labels.
        QCOMPARE(login->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^passwLabel_\\d$"))).size(),
                 5);
        QVERIFY(!login->findChild<QLabel *>(WidgetNames::Tellabel + "0"));
        QTest::mouseClick(login->findChild<QPushButton *>(WidgetNames::ButtExit), Qt::LeftButton);
        QTRY_VERIFY(!loginWindow());
        QCOMPARE(w_->state().ComboUrLic.count(), 0);
        QCOMPARE(w_->tabs()->currentWidget()->objectName(), ControlNames::TabMain);

        // Pixel (1,1) must have the hint background. More than 20 pixels in the hint colour show
        // that the hint text itself is drawn, not just its background.
        auto *box = w_->findChild<ConnectionBox *>(ControlNames::ComboUrLic);
        const QImage picture = box->grab().toImage();
        QCOMPARE(picture.pixelColor(1, 1), ConnectionBox::HintBackground);
        int hintPixels = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                hintPixels += picture.pixelColor(x, y) == ConnectionBox::HintColor;
        QVERIFY2(hintPixels > 20, qPrintable(QString::number(hintPixels)));
    }

    // A code typed on the pad at the first start: the office's company, chosen and synchronised;
    // an unknown code is told.
    void codeOnThePad_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("alert");
        QTest::newRow("12345") << "12345"
                               << "Демо офис" << QString();
        QTest::newRow("unknown") << "99999" << QString() << QStringLiteral("Настройка не найдена!");
    }
    // For an unknown code the pad closes, an alert gives the text, and no company is added. For a
    // known code the company is chosen. Draining the jobs lets synchronisation put spr_tov.txt and
    // the pReservMail folder into downloads/Morvel/demo-office.
    void codeOnThePad() {
        QFETCH(QString, code);
        QFETCH(QString, connection);
        QFETCH(QString, alert);
        QVERIFY((w_ = DemoInstallation::open()));
        TFLogin *login = openLogin();
        QVERIFY(login);
        type(login, code);
        QTRY_VERIFY(!loginWindow());
        if (!alert.isEmpty()) {
            QTRY_VERIFY(openBox(WidgetNames::AlertBox));
            QCOMPARE(openBox(WidgetNames::AlertBox)->text(), alert);
            QCOMPARE(w_->state().ComboUrLic.count(), 0);
            return;
        }
        QCOMPARE(w_->state().ComboUrLic.currentText(), connection);
        w_->jobs().drain();
        const QString work =
            joinPath(joinPath(downloads_->path(), QStringLiteral("Morvel")), QStringLiteral("demo-office"));
        QVERIFY(QFileInfo::exists(joinPath(work, QStringLiteral("spr_tov.txt"))));
        QVERIFY(QFileInfo(joinPath(work, w_->state().pReservMail)).isDir());
        QCOMPARE(openBox(WidgetNames::AlertBox), nullptr);
        // The showing went on once the connection was there.
        QCOMPARE(w_->findChild<QLabel *>(ControlNames::ToolBarLabel)->text(),
                 QStringLiteral("Kavrio  (Демо офис)"));
        QVERIFY(w_->findChild<QTimer *>(WidgetNames::TimerClose)->isActive());
    }

    // The second code turns personal login on: once the connection is there, the showing goes on
    // to the personal login, which fetches the agent's clients into the new work folder.
    void codeTurnsPersonalLoginOn() {
        // "54321" is the code that brings personal login. The wait allows 20 seconds for the
        // synchronisation and requires a login window that is a different object from the pad and
        // asks for the phone.
        QVERIFY((w_ = DemoInstallation::open()));
        TFLogin *pad = openLogin();
        QVERIFY(pad);
        type(pad, QStringLiteral("54321"));
        TFLogin *login = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((login = loginWindow()) && login != pad &&
                                     prompt(login) == QStringLiteral("Введите номер телефона (10 цифр)"),
                                 20000);
        QVERIFY(w_->state().VxodPersona);
        login = openLogin();
        // Phone and PIN are typed in one run; after the tenth digit the pad moves on to the PIN,
        // as typedLoginRestartLogout checks step by step.
        type(login, phone + QStringLiteral("12345"));
        QTRY_VERIFY_WITH_TIMEOUT(!loginWindow(), 20000);
        // 1 after a successful personal login; wrongPinEndsTheProgram expects 2 after a refusal.
        QCOMPARE(w_->state().ProverVxodPersona, 1);
        const QString work =
            joinPath(joinPath(downloads_->path(), QStringLiteral("Morvel")), QStringLiteral("demo-personal"));
        QCOMPARE(w_->state().PathSaveNowZ, withTrailingSeparator(work));
        QVERIFY(QFileInfo::exists(joinPath(work, QStringLiteral("spr_kl.txt"))));
        QCOMPARE(stored(QStringLiteral("kvlogin")), phone);
    }

    // "+" while the pad is open does nothing; during an order the pad opens and the order waits for
    // its company, never cancelled.
    void plusTwiceAndDuringAnOrder() {
        // With the settings written, the company "Демо" exists. A second "+" while the pad is open
        // must leave exactly one login window.
        QVERIFY(writeSettings(false));
        QVERIFY((w_ = DemoInstallation::open()));
        auto *plus = w_->findChild<QPushButton *>(ControlNames::ButtAddUrLic);
        plus->click();
        TFLogin *login = openLogin();
        QVERIFY(login);
        plus->click();
        QCOMPARE(w_->findChildren<TFLogin *>().size(), 1);
        QTest::mouseClick(login->findChild<QPushButton *>(WidgetNames::ButtExit), Qt::LeftButton);
        QTRY_VERIFY(!loginWindow());

        w_->selectTab(ControlNames::TabZaiav);
        w_->jobs().drain();
        // Choosing goods row 0 and pressing "3" on the keypad starts an order on the client tab.
        w_->order().goods.ListTov1Change(0);
        w_->order().keypad.bCalc_Click(QStringLiteral("3"), KeypadSource::Strip);
        QVERIFY(w_->state().comboKlient_Enabled);
        plus->click();
        QVERIFY((login = openLogin()));
        // No question is asked about the open order. Its draft file for "Демо" is already on disk,
        // so the order is kept, not cancelled.
        QVERIFY(!openQuestion());
        QVERIFY(QFileInfo::exists(orderDraftPath(QStringLiteral("Демо"))));
        QTest::mouseClick(login->findChild<QPushButton *>(WidgetNames::ButtExit), Qt::LeftButton);
        QTRY_VERIFY(!loginWindow());
        // The pad closed without a new company: the order is still on screen.
        QVERIFY(w_->state().comboKlient_Enabled);
        QCOMPARE(w_->state().ComboUrLic.currentText(), QStringLiteral("Демо"));
    }

    // Phone and PIN typed; the next start logs in by itself, without the office; "×" logs out.
    void typedLoginRestartLogout() {
        // Personal login is on, so the pad asks for the phone first and then the PIN. The state
        // and stored keys are checked after the login succeeds.
        QVERIFY(writeSettings(true));
        QVERIFY((w_ = DemoInstallation::open()));
        TFLogin *login = openLogin();
        QVERIFY(login);
        QCOMPARE(prompt(login), QStringLiteral("Введите номер телефона (10 цифр)"));
        type(login, phone);
        QCOMPARE(prompt(login), QStringLiteral("Введите PIN"));
        type(login, QStringLiteral("12345"));
        QTRY_VERIFY_WITH_TIMEOUT(!loginWindow(), 20000);
        QCOMPARE(w_->state().ProverVxodPersona, 1);
        QVERIFY(w_->tabs()->isVisible());
        QString name;
        QStringList clients;
        QVERIFY(readTextLines(joinPath(demo_->work, QStringLiteral("spr_kl.txt")), &clients).ok());
        // The expected company label is the first '|' field of the first client line in the demo
        // work folder.
        name = clients.value(0).section(QLatin1Char('|'), 0, 0);
        QCOMPARE(w_->findChild<QLabel *>(ControlNames::LabelUrLicName)->text(), name);
        QVERIFY(!w_->findChild<QWidget *>(ControlNames::ComboUrLic)->isVisible());
        QCOMPARE(w_->findChild<QPushButton *>(ControlNames::ButtAddUrLic)->text(), QStringLiteral("×"));
        QCOMPARE(stored(QStringLiteral("kvlogin")), phone);
        QCOMPARE(stored(QStringLiteral("kvPassw")), QStringLiteral("12345"));
        w_.reset();

        // The office is stopped before the second start, so this login can succeed only from the
        // stored kvlogin and kvPassw. The pad greets by name and closes by itself within 10
        // seconds.
        office_.reset();
        QVERIFY((w_ = DemoInstallation::open()));
        QTRY_VERIFY(loginWindow());
        QCOMPARE(prompt(loginWindow()), QStringLiteral("Здравствуйте! ") + name);
        QTRY_VERIFY_WITH_TIMEOUT(!loginWindow(), 10000);
        QCOMPARE(w_->state().ProverVxodPersona, 1);
        // The personal folder name is built from the PIN and the phone.
        QCOMPARE(w_->state().PersonalFolder, QStringLiteral("kl-12345-") + phone);

        // "×" asks for confirmation. Yes hides the main window and clears both stored keys.
        w_->findChild<QPushButton *>(ControlNames::ButtAddUrLic)->click();
        QTRY_VERIFY(openQuestion());
        QCOMPARE(openQuestion()->text(), QStringLiteral("Вы действительно хотите выйти?"));
        openQuestion()->button(QMessageBox::Yes)->click();
        QTRY_VERIFY(!w_->isVisible());
        QCOMPARE(stored(QStringLiteral("kvlogin")), QString());
        QCOMPARE(stored(QStringLiteral("kvPassw")), QString());
    }

    // A wrong PIN is told on the pad, then the program ends.
    void wrongPinEndsTheProgram() {
        QVERIFY(writeSettings(true));
        QVERIFY((w_ = DemoInstallation::open()));
        TFLogin *login = openLogin();
        QVERIFY(login);
        // The PIN "54321" differs from the "12345" accepted elsewhere. The refusal is shown on the
        // pad, then the pad closes, the tabs stay hidden, the main window goes, and no phone is
        // stored.
        type(login, phone + QStringLiteral("54321"));
        QTRY_COMPARE_WITH_TIMEOUT(prompt(login),
                                  QStringLiteral("Вход не выполнен: неверный номер телефона или PIN"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!loginWindow(), 10000);
        QCOMPARE(w_->state().ProverVxodPersona, 2);
        QVERIFY(!w_->tabs()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!w_->isVisible(), 10000);
        QCOMPARE(stored(QStringLiteral("kvlogin")), QString());
    }
};

// QTEST_MAIN provides main, which runs the private slots with init and cleanup around each one.
QTEST_MAIN(TestLoginUi)
#include "test_login_ui.moc"
