// Adding a legal-entity connection by its code: the provider file fetched from the service server,
// the work folder created, the settings merged and saved, and every way this can go wrong.
#include "codepage.h"
#include "connections.h"
#include "control_names.h"
#include "exchange_rig.h"
#include "job_names.h"
#include "kvutil.h"
#include "question_dispatcher.h"
#include "settings.h"
#include "settings_file.h"
#include "write_fault.h"

#include <QtTest>

namespace {
QByteArray cp1251(const QStringList &lines) {
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return toCp1251(text);
}

const QStringList provider{QStringLiteral("[Юр.лицо]"), QStringLiteral("директория=test-office"),
                           QStringLiteral("Имя=Тест"), QStringLiteral("Код=002"),
                           QStringLiteral("Адрес FTP=KVFTP")};
const QStringList settingsBefore{QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Север"),
                                 QStringLiteral("Юридическое лицо по умолчанию=Север"),
                                 QStringLiteral("[Юр.лицо Север]"), QStringLiteral("путь=/north/")};

struct ConnectionsRig : rig::Rig {
    QTemporaryDir docs, downloads;
    Settings settings{state, feedback, ops};
    QuestionDispatcher dispatcher{state, feedback, ops, jobs};
    Connections connections{state, feedback, settings, exchange, ops, dispatcher};
    int pads = 0;
    int asides = 0; // orders in progress set aside for their company
    std::function<void(qint64)> closePad;

    ConnectionsRig() {
        qputenv("KAVRIO_DOCUMENTS", docs.path().toUtf8());
        qputenv("KAVRIO_DOWNLOADS", downloads.path().toUtf8());
        ops.showLoginWindow = [this](const QString &prompt, std::function<void(qint64)> done) {
            QCOMPARE(prompt, UrLicPinPrompt);
            ++pads;
            closePad = std::move(done);
        };
        ops.setOrderAside = [this] {
            if (state.comboKlient_Enabled)
                ++asides;
            state.comboKlient_Enabled = false;
        };
        ops.CheckZagolVisibleChange = [](bool) {};
        ops.CheckKlavaVisibleChange = [](bool) {};
        state.ComboUrLic.clear();
    }
    ~ConnectionsRig() {
        qunsetenv("KAVRIO_SERVICE_FTP");
        qunsetenv("KAVRIO_DOWNLOADS");
    }
    ConnectionsRig(const ConnectionsRig &) = delete;
    ConnectionsRig &operator=(const ConnectionsRig &) = delete;

    bool startService() {
        QDir().mkpath(remote(QStringLiteral("providers")));
        if (!startFtp())
            return false;
        qputenv(
            "KAVRIO_SERVICE_FTP",
            QStringLiteral("127.0.0.1:%1;%2;%3").arg(server.port()).arg(rig::user, rig::password).toUtf8());
        return true;
    }
    bool putProvider(qint32 code, const QStringList &lines) {
        return rig::put(remote(QStringLiteral("providers/_%1.ini").arg(code)), cp1251(lines));
    }
    QString docsFile(const QString &name) const { return joinPath(docs.path(), name); }
    QString kvDir() const { return joinPath(downloads.path(), QStringLiteral("Morvel")); }
    QString settingsText() const {
        QString text;
        return readTextFile(settingsFilePath(), &text).ok() ? text : QStringLiteral("<unreadable>");
    }
};
} // namespace

class TestConnections : public QObject {
    Q_OBJECT

private slots:
    void providerFromTheServer_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<bool>("merged");

        const QString refused = QStringLiteral("Недопустимое имя папки в настройке юр.лица: ../etc");
        QTest::newRow("found") << provider << QString() << true;
        QTest::newRow("two lines") << provider.mid(0, 2) << QStringLiteral("Настройка не найдена!") << false;
        QTest::newRow("no name") << QStringList{"[Юр.лицо]", "директория=test-office", "Код=002"} << QString()
                                 << false;
        QTest::newRow("folder outside")
            << QStringList{"[Юр.лицо]", "директория=../etc", "Имя=Тест"} << refused << false;
        QTest::newRow("damaged value") << provider + QStringList{"Login FTP=a[b"}
                                       << QStringLiteral("Настройка юр.лица повреждена: Login FTP") << false;
    }
    void providerFromTheServer() {
        QFETCH(QStringList, lines);
        QFETCH(QString, alert);
        QFETCH(bool, merged);
        ConnectionsRig r;
        QVERIFY(r.startService());
        QVERIFY(writeTextLines(settingsFilePath(), settingsBefore));
        QVERIFY(r.putProvider(12345, lines));
        r.connections.InsertUrLic(12345);
        QCOMPARE(r.feedback.alerts, alert.isEmpty() ? QStringList{} : QStringList{alert});
        const QString settings = r.settingsText();
        if (!merged) {
            QCOMPARE(settings, QString(settingsBefore.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
            QVERIFY(!QFileInfo::exists(r.kvDir()));
            return;
        }
        const QString work = withTrailingSeparator(joinPath(r.kvDir(), QStringLiteral("test-office")));
        QCOMPARE(SuperMemoIniReadString(settings, QStringLiteral("Главные"),
                                        QStringLiteral("Юридические лица"), {}),
                 QStringLiteral("Север,Тест"));
        QCOMPARE(SuperMemoIniReadString(settings, QStringLiteral("Юр.лицо Тест"), QStringLiteral("путь"), {}),
                 work);
        QVERIFY(QFileInfo(joinPath(work, r.state.pReservMail)).isDir());
        // Reloaded: the new connection is chosen, and its references are fetched at once.
        QCOMPARE(r.state.ComboUrLic.currentText(), QStringLiteral("Тест"));
        QCOMPARE(r.state.PathSaveNowZ, work);
        QVERIFY(!r.state.view.isEnabled(ControlNames::ButtonSinchr));
        // The office's copy stays in the documents folder.
        QVERIFY(QFileInfo::exists(r.docsFile(QStringLiteral("_12345.ini"))));
    }

    // A provider naming a company the device has already moves its folder or FTP account only when
    // the agent agrees, and never while its outbox holds documents: they would never be sent.
    void existingCompanyRepointed_data() {
        QTest::addColumn<bool>("waiting"); // a document in the old outbox
        QTest::addColumn<int>("answer");   // 0: the default
        QTest::addColumn<bool>("changed");
        QTest::newRow("default keeps it") << false << 0 << false;
        QTest::newRow("yes moves it") << false << int(ResultYes) << true;
        QTest::newRow("unsent documents") << true << int(ResultYes) << false;
    }
    void existingCompanyRepointed() {
        QFETCH(bool, waiting);
        QFETCH(int, answer);
        QFETCH(bool, changed);
        ConnectionsRig r;
        QVERIFY(r.startService());
        QTemporaryDir north;
        const QStringList before{QStringLiteral("[Главные]"),
                                 QStringLiteral("Юридические лица=Север"),
                                 QStringLiteral("Юридическое лицо по умолчанию=Север"),
                                 QStringLiteral("[Юр.лицо Север]"),
                                 QStringLiteral("путь=") + withTrailingSeparator(north.path()),
                                 QStringLiteral("Код=001"),
                                 QStringLiteral("Login FTP=north")};
        QVERIFY(writeTextLines(settingsFilePath(), before));
        if (waiting)
            QVERIFY(writeTextLines(joinPath(north.path(), QStringLiteral("1220100000.001")), {"@17;авто|"}));
        QVERIFY(r.putProvider(12345, {QStringLiteral("[Юр.лицо]"), QStringLiteral("директория=other"),
                                      QStringLiteral("Имя=Север"), QStringLiteral("Код=001"),
                                      QStringLiteral("Login FTP=south")}));
        if (answer != 0)
            r.feedback.answerNext(answer);
        r.connections.InsertUrLic(12345);
        QCOMPARE(r.feedback.questions.size(), waiting ? 0 : 1);
        if (waiting) {
            QCOMPARE(r.feedback.alerts.size(), 1);
            QVERIFY2(r.feedback.alerts.first().contains(QStringLiteral("ждут отправки документы (1)")),
                     qPrintable(r.feedback.alerts.first()));
        } else {
            QCOMPARE(r.feedback.questions.first().defaultResult, int(ResultNo));
        }
        const QString login = SuperMemoIniReadString(r.settingsText(), QStringLiteral("Юр.лицо Север"),
                                                     QStringLiteral("Login FTP"), {});
        QCOMPARE(login, changed ? QStringLiteral("south") : QStringLiteral("north"));
    }

    // A provider that sends orders to a local folder says so: they never go by FTP.
    void localUploadIsTold() {
        ConnectionsRig r;
        QVERIFY(r.startService());
        QVERIFY(writeTextLines(settingsFilePath(), settingsBefore));
        QVERIFY(r.putProvider(12345, provider + QStringList{QStringLiteral("Upload loc=/mnt/office")}));
        r.connections.InsertUrLic(12345);
        QCOMPARE(r.feedback.alerts.size(), 1);
        QVERIFY2(
            r.feedback.alerts.first().contains(QStringLiteral(
                "Заявки подключения \"Тест\" сохраняются в папку /mnt/office и не отправляются по FTP.")),
            qPrintable(r.feedback.alerts.first()));
    }

    // Nothing the device holds stands in for the office's answer, and nothing the device cannot
    // read or write is overwritten.
    void refusals_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("alert");
        QTest::newRow("unknown code") << "unknown" << QStringLiteral("Настройка не найдена!");
        QTest::newRow("stale local copy") << "stale" << QStringLiteral("Настройка не найдена!");
        QTest::newRow("Morvel is a file")
            << "morvel"
            << QStringLiteral("Ошибка при создании директории (возможно недостаточно "
                              "прав доступа)!\r\n");
        QTest::newRow("settings cut by NUL")
            << "nul" << QStringLiteral("Не удалось прочитать файл настроек: ");
        QTest::newRow("settings not saved") << "save" << QStringLiteral("Настройки не сохранены: ");
    }
    void refusals() {
        QFETCH(QString, fault);
        QFETCH(QString, alert);
        ConnectionsRig r;
        QVERIFY(r.startService());
        QByteArray before = cp1251(settingsBefore);
        QVERIFY(r.putProvider(12345, provider));
        qint32 code = 12345;
        if (fault == QStringLiteral("unknown"))
            code = 777;
        if (fault == QStringLiteral("stale")) {
            code = 777;
            QVERIFY(rig::put(r.docsFile(QStringLiteral("_777.ini")), cp1251(provider)));
        }
        if (fault == QStringLiteral("morvel"))
            QVERIFY(rig::put(r.kvDir(), "a file where the folder goes"));
        if (fault == QStringLiteral("nul"))
            before.append('\0').append(
                cp1251({QStringLiteral("[Юр.лицо Юг]"), QStringLiteral("путь=/south/")}));
        QVERIFY(rig::put(settingsFilePath(), before));
        std::unique_ptr<WriteFault> full;
        if (fault == QStringLiteral("save"))
            full = std::make_unique<WriteFault>(AtomicWriter::Step::Write, QStringLiteral("kavrio.ini"));

        r.connections.InsertUrLic(code);
        QCOMPARE(r.feedback.alerts.size(), 1);
        QVERIFY2(r.feedback.alerts.first().startsWith(alert), qPrintable(r.feedback.alerts.first()));
        QCOMPARE(rig::readAll(settingsFilePath()), before);
        QCOMPARE(r.state.ComboUrLic.count(), 0);
        QVERIFY(r.state.view.isEnabled(ControlNames::ButtonSinchr));
        if (fault == QStringLiteral("stale"))
            QVERIFY(!QFileInfo::exists(r.docsFile(QStringLiteral("_777.ini"))));
    }

    // Without the service server there is nobody to ask: nothing happens and nothing is shown.
    void noServiceServer() {
        ConnectionsRig r;
        qputenv("KAVRIO_SERVICE_FTP", QStringLiteral("127.0.0.1:%1;a;b").arg(rig::closedPort()).toUtf8());
        r.connections.InsertUrLic(12345);
        QCOMPARE(r.feedback.alerts, QStringList{});
        QVERIFY(!QFileInfo::exists(settingsFilePath()));
    }

    // The add button: the pad, the code it hands back, a second tap, an order in progress (the pad
    // opens; nothing asks to cancel the order, which is set aside only once a company is added),
    // logout.
    void addButton_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("pads");
        QTest::addColumn<int>("asides");
        QTest::addColumn<QStringList>("questions");
        QTest::newRow("pad") << "pad" << 1 << 0 << QStringList{};
        QTest::newRow("second tap while open") << "twice" << 1 << 0 << QStringList{};
        QTest::newRow("order in progress") << "order" << 1 << 0 << QStringList{};
        QTest::newRow("logout") << "logout" << 0 << 0 << QStringList{QuestionTexts::Logout};
        QTest::newRow("delete look without personal login") << "look" << 0 << 0 << QStringList{};
    }
    void addButton() {
        QFETCH(QString, situation);
        QFETCH(int, pads);
        QFETCH(int, asides);
        QFETCH(QStringList, questions);
        ConnectionsRig r;
        r.feedback.answerNext(ResultNo);
        r.state.comboKlient_Enabled = situation == QStringLiteral("order");
        r.state.VxodPersona = situation == QStringLiteral("logout");
        if (situation == QStringLiteral("logout") || situation == QStringLiteral("look"))
            setAddButtonLook(r.state, AddButtonLook::DeleteItem);
        r.state.GlobKodUrLic = 99;
        r.connections.ButtAddUrLicClick();
        if (situation == QStringLiteral("twice"))
            r.connections.ButtAddUrLicClick();
        QCOMPARE(r.pads, pads);
        QCOMPARE(r.asides, asides);
        QStringList asked;
        for (const auto &q : std::as_const(r.feedback.questions))
            asked << q.text;
        QCOMPARE(asked, questions);
        QCOMPARE(r.connections.isAdding(), pads > 0);
        if (pads > 0)
            QCOMPARE(r.state.GlobKodUrLic, 0);
    }

    // The pad's tag: 1 and 2 are the window's own results, a code is above them.
    void padResult_data() {
        QTest::addColumn<qint64>("tag");
        QTest::addColumn<bool>("asked");
        QTest::newRow("success tag") << qint64(1) << false;
        QTest::newRow("exit, or the code 00002") << qint64(2) << false;
        QTest::newRow("code 12345") << qint64(12345) << true;
    }
    void padResult() {
        QFETCH(qint64, tag);
        QFETCH(bool, asked);
        ConnectionsRig r;
        QVERIFY(r.startService());
        QVERIFY(r.putProvider(12345, provider));
        bool resumed = false;
        r.connections.ButtAddUrLicClick();
        r.connections.afterAdding([&] { resumed = true; });
        QVERIFY(!resumed);
        r.closePad(tag);
        QVERIFY(resumed);
        QVERIFY(!r.connections.isAdding());
        QCOMPARE(r.state.ComboUrLic.count(), asked ? 1 : 0);
    }
};

QTEST_MAIN(TestConnections)
#include "test_connections.moc"
