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
// Joins the lines into one text with every line ended by CRLF, the last one included, then encodes
// it with toCp1251. For example {"a", "b"} becomes "a\r\nb\r\n", and an empty list gives empty
// bytes. Provider files and the settings bytes in refusals are built this way, so byte comparisons
// there match exactly.
QByteArray cp1251(const QStringList &lines) {
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return toCp1251(text);
}

// A well-formed provider file with a section header, folder, name, code 002 and FTP address. The
// "found" row merges it as a new company named Тест, in the folder test-office below kvDir().
const QStringList provider{QStringLiteral("[Юр.лицо]"), QStringLiteral("директория=test-office"),
                           QStringLiteral("Имя=Тест"), QStringLiteral("Код=002"),
                           QStringLiteral("Адрес FTP=KVFTP")};
// The office's provider for Север: what the device has (northSettings), with each change's key
// given the change's value, or left out for a change "-key".
QStringList northProvider(const QStringList &changes) {
    // These hold the same values as northSettings() has in Север's section, minus the path. That
    // is why the "same provider again" row, with no changes, finds nothing to move.
    QStringList lines{QStringLiteral("директория=north-office"), QStringLiteral("Код=001"),
                      QStringLiteral("Адрес FTP=old.office"),    QStringLiteral("Login FTP=north"),
                      QStringLiteral("Passw FTP=pw1"),           QStringLiteral("Upload FTP=up")};
    // Each change first removes every line with its key. A change without a leading '-' then
    // appends its own line at the end. For example "Адрес FTP=new.office" drops "Адрес
    // FTP=old.office" and adds the new line last. A key not in the base list, such as "Шифрование
    // FTP", is simply added.
    for (const QString &change : changes) {
        const bool drop = change.startsWith(QLatin1Char('-'));
        // The key of a "key=value" change is the text before its first '='. For example "Ключ
        // сервера FTP=sha256//AAAA" gives "Ключ сервера FTP".
        const QString key = drop ? change.mid(1) : change.section(QLatin1Char('='), 0, 0);
        // Lines are matched on key plus '=', so a key is not removed just because another key's
        // text begins with it.
        lines.erase(
            std::remove_if(lines.begin(), lines.end(),
                           [&key](const QString &line) { return line.startsWith(key + QLatin1Char('=')); }),
            lines.end());
        if (!drop)
            lines << change;
    }
    // The header and the name are put in front of the changed lines, so no change can remove them
    // or move them out of the section.
    return QStringList{QStringLiteral("[Юр.лицо]"), QStringLiteral("Имя=Север")} + lines;
}
// The device's settings before a fetch: one company, Север, at /north/. Cases that must not merge
// compare the settings file against exactly these lines.
const QStringList settingsBefore{QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Север"),
                                 QStringLiteral("Юридическое лицо по умолчанию=Север"),
                                 QStringLiteral("[Юр.лицо Север]"), QStringLiteral("путь=/north/")};

// The members are constructed in declaration order. Settings and the dispatcher therefore exist
// before Connections, which takes references to both, together with the state, feedback, exchange
// and ops that come from Rig.
struct ConnectionsRig : rig::Rig {
    QTemporaryDir docs, downloads;
    Settings settings{state, feedback, ops};
    QuestionDispatcher dispatcher{state, feedback, ops, jobs};
    Connections connections{state, feedback, settings, exchange, ops, dispatcher};
    // Counts how often the login pad was shown. closePad keeps the pad's callback, so a test can
    // later close the pad with any tag it likes.
    int pads = 0;
    int asides = 0; // orders in progress set aside for their company
    std::function<void(qint64)> closePad;

    // Rig's constructor has already run, so this points KAVRIO_DOCUMENTS at this rig's own docs
    // folder and not Rig's. The settings file and the office's provider copies are then found
    // there. KAVRIO_DOWNLOADS decides where kvDir() lies.
    ConnectionsRig() {
        qputenv("KAVRIO_DOCUMENTS", docs.path().toUtf8());
        qputenv("KAVRIO_DOWNLOADS", downloads.path().toUtf8());
        // No window opens. The stub checks the prompt, counts the call and stores the callback, so
        // the pad stays "open" until the test calls closePad.
        ops.showLoginWindow = [this](const QString &prompt, std::function<void(qint64)> done) {
            QCOMPARE(prompt, UrLicPinPrompt);
            ++pads;
            closePad = std::move(done);
        };
        // Counts an aside only while an order was in progress, then disables the client combo. A
        // second call on the same order therefore adds nothing.
        ops.setOrderAside = [this] {
            if (state.comboKlient_Enabled)
                ++asides;
            state.comboKlient_Enabled = false;
        };
        ops.CheckZagolVisibleChange = [](bool) {};
        ops.CheckKlavaVisibleChange = [](bool) {};
        // Removes the "Демо" item that Rig added, so count() == 0 shows that no connection was
        // loaded.
        state.ComboUrLic.clear();
    }
    // Unsets the two variables this rig adds. The base destructor then unsets the port and
    // documents variables.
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
    // Puts the provider file on the server, encoded in cp1251. Code 12345 becomes
    // providers/_12345.ini.
    bool putProvider(qint32 code, const QStringList &lines) {
        return rig::put(remote(QStringLiteral("providers/_%1.ini").arg(code)), cp1251(lines));
    }
    // Where the office's copy of a fetched provider file is expected to be, and where the "stale"
    // refusal plants an old one.
    QString docsFile(const QString &name) const { return joinPath(docs.path(), name); }
    // The folder the companies' work folders are created in. The "morvel" refusal blocks it by
    // putting a file in its place.
    QString kvDir() const { return joinPath(downloads.path(), QStringLiteral("Morvel")); }
    // Ends with a separator, in the same form the merged path ("путь") is compared against.
    QString workFolder(const QString &folder) const {
        return withTrailingSeparator(joinPath(kvDir(), folder));
    }
    // Север as the device has it: in "north-office" below the maker's folder, its code, its account.
    QStringList northSettings(bool bareNorthPath = false) const {
        const QString north = workFolder(QStringLiteral("north-office"));
        return {QStringLiteral("[Главные]"),
                QStringLiteral("Юридические лица=Север"),
                QStringLiteral("Юридическое лицо по умолчанию=Север"),
                QStringLiteral("[Юр.лицо Север]"),
                QStringLiteral("путь=") + (bareNorthPath ? north.chopped(1) : north),
                QStringLiteral("Код=001"),
                QStringLiteral("Адрес FTP=old.office"),
                QStringLiteral("Login FTP=north"),
                QStringLiteral("Passw FTP=pw1"),
                QStringLiteral("Upload FTP=up")};
    }
    // Gives "<unreadable>" when the file cannot be read, so a comparison fails visibly instead of
    // matching an empty text.
    QString settingsText() const {
        QString text;
        return readTextFile(settingsFilePath(), &text).ok() ? text : QStringLiteral("<unreadable>");
    }
};
} // namespace

// Each test builds its own ConnectionsRig, so temporary folders, environment variables and the
// server never carry over from one test to the next.
class TestConnections : public QObject {
    Q_OBJECT

private slots:
    // The columns are the provider file's lines, the single alert expected (empty means none at
    // all), and whether the connection is merged.
    void providerFromTheServer_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<bool>("merged");

        // The refusal shown for a folder that climbs out of kvDir() with "..".
        const QString refused = QStringLiteral("Недопустимое имя папки в настройке юр.лица: ../etc");
        QTest::newRow("found") << provider << QString() << true;
        // With only the header and the folder line, the provider counts as not found.
        QTest::newRow("two lines") << provider.mid(0, 2) << QStringLiteral("Настройка не найдена!") << false;
        // Without a name nothing is merged, and no alert is shown either.
        QTest::newRow("no name") << QStringList{"[Юр.лицо]", "директория=test-office", "Код=002"} << QString()
                                 << false;
        QTest::newRow("folder outside")
            << QStringList{"[Юр.лицо]", "директория=../etc", "Имя=Тест"} << refused << false;
        // A '[' inside a value makes the whole provider count as damaged and nothing is merged.
        QTest::newRow("damaged value") << provider + QStringList{"Login FTP=a[b"}
                                       << QStringLiteral("Настройка юр.лица повреждена: Login FTP") << false;
    }
    // InsertUrLic is checked right after it returns, with no drain. Every alert and the settings
    // file must already be final by then.
    void providerFromTheServer() {
        QFETCH(QStringList, lines);
        QFETCH(QString, alert);
        QFETCH(bool, merged);
        ConnectionsRig r;
        QVERIFY(r.startService());
        QVERIFY(writeTextLines(settingsFilePath(), settingsBefore));
        QVERIFY(r.putProvider(12345, lines));
        r.connections.InsertUrLic(12345);
        // The alerts are compared as a whole list: exactly the one expected alert, or none.
        QCOMPARE(r.feedback.alerts, alert.isEmpty() ? QStringList{} : QStringList{alert});
        const QString settings = r.settingsText();
        if (!merged) {
            // An unmerged provider leaves the settings file exactly as written, and no maker
            // folder is created.
            QCOMPARE(settings, QString(settingsBefore.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
            QVERIFY(!QFileInfo::exists(r.kvDir()));
            return;
        }
        const QString work = withTrailingSeparator(joinPath(r.kvDir(), QStringLiteral("test-office")));
        // The new name is appended after Север in the comma-separated list of companies.
        QCOMPARE(SuperMemoIniReadString(settings, QStringLiteral("Главные"),
                                        QStringLiteral("Юридические лица"), {}),
                 QStringLiteral("Север,Тест"));
        QCOMPARE(SuperMemoIniReadString(settings, QStringLiteral("Юр.лицо Тест"), QStringLiteral("путь"), {}),
                 work);
        // The new work folder already holds its archive folder, named by the year folder Rig set
        // in pReservMail.
        QVERIFY(QFileInfo(joinPath(work, r.state.pReservMail)).isDir());
        // Reloaded: the new connection is chosen, and its references are fetched at once.
        QCOMPARE(r.state.ComboUrLic.currentText(), QStringLiteral("Тест"));
        QCOMPARE(r.state.PathSaveNowZ, work);
        // Jobs are not drained, so the sync button stays disabled while the new connection's
        // references are being fetched.
        QVERIFY(!r.state.view.isEnabled(ControlNames::ButtonSinchr));
        // The office's copy stays in the documents folder.
        QVERIFY(QFileInfo::exists(r.docsFile(QStringLiteral("_12345.ini"))));
    }

    // A provider for a company the device has: the FTP account may move (the agent is told what
    // moved, even while documents wait: they may be waiting for just that), but what names the
    // company's documents (work folder, code) changes only when the agent agrees and never while
    // documents wait under the old names: they would never be sent.
    void existingCompanyChanged_data() {
        QTest::addColumn<QStringList>("changes"); // provider lines beside the folder and name
        QTest::addColumn<bool>("waiting");        // an order in the outbox
        QTest::addColumn<int>("answer");          // 0: the default
        QTest::addColumn<QString>("asked");       // part of the question; empty: none asked
        QTest::addColumn<QStringList>("told");    // parts of the one message; empty: none
        QTest::addColumn<QStringList>("after");   // "key=value" of Север's section afterwards

        // The refusal must name the company, the count of waiting documents and the old code.
        const QStringList refusal{QStringLiteral("Подключение \"Север\" не изменено"),
                                  QStringLiteral("ждут отправки документы (1)"),
                                  QStringLiteral("с кодом 001")};
        QTest::newRow("same provider again") << QStringList{} << true << 0 << QString() << QStringList{}
                                             << QStringList{"Код=001", "Login FTP=north"};
        // A key the office's file leaves out keeps its value: nothing moves.
        QTest::newRow("provider without the account keys")
            << QStringList{"-Адрес FTP", "-Login FTP", "-Passw FTP", "-Upload FTP"} << true << 0 << QString()
            << QStringList{} << QStringList{"Адрес FTP=old.office", "Login FTP=north"};
        // The account moves even while a document waits, and the agent is told the old and new
        // address.
        QTest::newRow("server moved while documents wait")
            << QStringList{"Адрес FTP=new.office"} << true << 0 << QString()
            << QStringList{"Подключение \"Север\"", "сервер FTP: old.office → new.office"}
            << QStringList{"Адрес FTP=new.office", "Код=001"};
        QTest::newRow("login, password and upload folder moved")
            << QStringList{"Login FTP=south", "Passw FTP=pw2", "Upload FTP=in"} << false << 0 << QString()
            << QStringList{"логин FTP: north → south", "пароль FTP изменён",
                           "папка отправки на сервере: up → in"}
            << QStringList{"Login FTP=south", "Passw FTP=pw2", "Upload FTP=in"};
        // The office seals the exchange: applied while documents wait, and told.
        QTest::newRow("TLS turned on while documents wait")
            << QStringList{"Шифрование FTP=TLS", "Ключ сервера FTP=sha256//AAAA"} << true << 0 << QString()
            << QStringList{"шифрование FTP: Нет → TLS", "ключ сервера FTP: (пусто) → sha256//AAAA"}
            << QStringList{"Шифрование FTP=TLS", "Ключ сервера FTP=sha256//AAAA", "Код=001"};
        // A "yes" is queued, yet no question is asked: the change is refused because a document
        // waits. The refusal also tells the code it would have set.
        QTest::newRow("code changed while documents wait")
            << QStringList{"Код=002"} << true << int(ResultYes) << QString()
            << refusal + QStringList{"код документов: 001 → 002"} << QStringList{"Код=001"};
        // No answer is queued, so the question's default, ResultNo, keeps the old code.
        QTest::newRow("code changed, the default keeps it")
            << QStringList{"Код=002"} << false << 0 << QStringLiteral("код документов: 001 → 002")
            << QStringList{} << QStringList{"Код=001"};
        QTest::newRow("code changed, yes")
            << QStringList{"Код=002"} << false << int(ResultYes)
            << QStringLiteral("код документов: 001 → 002") << QStringList{} << QStringList{"Код=002"};
        QTest::newRow("folder moved while documents wait")
            << QStringList{"директория=other-office"} << true << int(ResultYes) << QString() << refusal
            << QStringList{"Код=001"};
        // While documents wait the whole provider is refused, so even the server address that
        // could move alone stays old.
        QTest::newRow("folder and server moved while documents wait")
            << QStringList{"директория=other-office", "Адрес FTP=new.office"} << true << int(ResultYes)
            << QString() << refusal << QStringList{"Адрес FTP=old.office"};
        // The folder move is asked about and accepted. The login change is told in the single
        // message.
        QTest::newRow("folder moved, yes, login told")
            << QStringList{"директория=other-office", "Login FTP=south"} << false << int(ResultYes)
            << QStringLiteral("рабочая папка") << QStringList{"логин FTP: north → south"}
            << QStringList{"Login FTP=south"};
    }
    // The waiting document's name ends in Север's code 001 and it lies in Север's work folder,
    // which puts one document in the outbox. When the answer is 0 nothing is queued, so any
    // question gets its default.
    void existingCompanyChanged() {
        QFETCH(QStringList, changes);
        QFETCH(bool, waiting);
        QFETCH(int, answer);
        QFETCH(QString, asked);
        QFETCH(QStringList, told);
        QFETCH(QStringList, after);
        ConnectionsRig r;
        QVERIFY(r.startService());
        const QString north = r.workFolder(QStringLiteral("north-office"));
        QVERIFY(QDir().mkpath(north));
        QVERIFY(writeTextLines(settingsFilePath(), r.northSettings()));
        if (waiting)
            QVERIFY(writeTextLines(joinPath(north, QStringLiteral("1220100000.001")), {"@17;авто|"}));
        QVERIFY(r.putProvider(12345, northProvider(changes)));
        // Queues the reply for the next question that feedback receives.
        if (answer != 0)
            r.feedback.answerNext(answer);
        r.connections.InsertUrLic(12345);

        // At most one question is asked, and when one is, its default must be ResultNo.
        QCOMPARE(r.feedback.questions.size(), asked.isEmpty() ? 0 : 1);
        if (!asked.isEmpty()) {
            const auto &question = r.feedback.questions.first();
            QVERIFY2(question.text.contains(asked), qPrintable(question.text));
            QCOMPARE(question.defaultResult, int(ResultNo));
        }
        // There is only one message, and every expected part must appear in it.
        QCOMPARE(r.feedback.alerts.size(), told.isEmpty() ? 0 : 1);
        for (const QString &part : std::as_const(told))
            QVERIFY2(r.feedback.alerts.first().contains(part), qPrintable(r.feedback.alerts.first()));
        // A password is no text for the screen.
        for (const QString &alert : std::as_const(r.feedback.alerts))
            QVERIFY2(!alert.contains(QStringLiteral("pw2")), qPrintable(alert));
        const QString settings = r.settingsText();
        // Each expected line is split at its first '=', and the value is the whole rest. The value
        // read from Север's section must equal it.
        for (const QString &line : std::as_const(after)) {
            const QString key = line.section(QLatin1Char('='), 0, 0);
            QCOMPARE(SuperMemoIniReadString(settings, QStringLiteral("Юр.лицо Север"), key, {}),
                     line.section(QLatin1Char('='), 1));
        }
        // The waiting document is never moved or removed, whichever way the change went.
        if (waiting)
            QVERIFY(QFileInfo::exists(joinPath(north, QStringLiteral("1220100000.001"))));
    }

    // Two companies whose documents lie in one work folder under one code would each send the
    // other's documents as its own: a provider that would make such a pair is refused.
    void noTwoCompaniesShareAnOutbox_data() {
        QTest::addColumn<QStringList>("providerLines");
        QTest::addColumn<bool>("bareNorthPath"); // Север's path stored without its separator
        QTest::addColumn<QStringList>("told");   // parts of the refusal; empty: merged

        // A refusal must name both companies and the code they would share.
        const QStringList told{QStringLiteral("не добавлено"), QStringLiteral("\"Тест\""),
                               QStringLiteral("\"Север\""), QStringLiteral("код документов 001")};
        QTest::newRow("new company with Север's folder and code")
            << QStringList{"[Юр.лицо]", "директория=north-office", "Имя=Тест", "Код=001"} << false << told;
        // The clash is still found when Север's path is stored without its trailing separator.
        QTest::newRow("the same, Север's path stored bare")
            << QStringList{"[Юр.лицо]", "директория=north-office", "Имя=Тест", "Код=001"} << true << told;
        // Only a match of both folder and code counts as a clash; either one alone is merged.
        QTest::newRow("Север's folder, another code")
            << QStringList{"[Юр.лицо]", "директория=north-office", "Имя=Тест", "Код=002"} << false
            << QStringList{};
        QTest::newRow("Север's code, another folder")
            << QStringList{"[Юр.лицо]", "директория=test-office", "Имя=Тест", "Код=001"} << false
            << QStringList{};
        // Юг already shares Север's folder under code 003. Taking 001 would make it Север's twin,
        // so the change to the existing company is refused.
        QTest::newRow("Юг takes Север's code in their shared folder")
            << QStringList{"[Юр.лицо]", "директория=north-office", "Имя=Юг", "Код=001"} << false
            << QStringList{"\"Юг\" не изменено", "\"Север\"", "код документов 001"};
    }
    // Index 1 of northSettings() is the list of companies, so Юг is appended to it, and then gets
    // its own section with the same path.
    void noTwoCompaniesShareAnOutbox() {
        QFETCH(QStringList, providerLines);
        QFETCH(bool, bareNorthPath);
        QFETCH(QStringList, told);
        ConnectionsRig r;
        QVERIFY(r.startService());
        const QString north = r.workFolder(QStringLiteral("north-office"));
        QVERIFY(QDir().mkpath(north));
        QStringList before = r.northSettings(bareNorthPath);
        // Юг shares Север's folder under a code of its own.
        before[1] += QStringLiteral(",Юг");
        before += QStringList{QStringLiteral("[Юр.лицо Юг]"), QStringLiteral("путь=") + north,
                              QStringLiteral("Код=003")};
        QVERIFY(writeTextLines(settingsFilePath(), before));
        // A snapshot of the raw bytes, to prove that a refusal writes nothing.
        const QByteArray bytes = rig::readAll(settingsFilePath());
        QVERIFY(r.putProvider(12345, providerLines));
        // A "yes" is queued so that a refusal cannot come from a declined question. The refused
        // rows also expect no question at all.
        r.feedback.answerNext(ResultYes);
        r.connections.InsertUrLic(12345);

        if (told.isEmpty()) {
            QCOMPARE(r.feedback.alerts, QStringList{});
            QVERIFY(r.settingsText().contains(QStringLiteral("[Юр.лицо Тест]")));
            return;
        }
        QCOMPARE(r.feedback.questions.size(), 0);
        QCOMPARE(r.feedback.alerts.size(), 1);
        for (const QString &part : std::as_const(told))
            QVERIFY2(r.feedback.alerts.first().contains(part), qPrintable(r.feedback.alerts.first()));
        QCOMPARE(rig::readAll(settingsFilePath()), bytes);
    }

    // A provider that sends orders to a local folder says so: they never go by FTP.
    void localUploadIsTold() {
        ConnectionsRig r;
        QVERIFY(r.startService());
        QVERIFY(writeTextLines(settingsFilePath(), settingsBefore));
        // An "Upload loc" line sends orders to a local folder. A single alert must say so, naming
        // the folder.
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
        // No provider file exists on the server for code 777.
        QTest::newRow("unknown code") << "unknown" << QStringLiteral("Настройка не найдена!");
        // A copy of _777.ini in the documents folder does not count while the server has no such
        // file. The copy is removed as well.
        QTest::newRow("stale local copy") << "stale" << QStringLiteral("Настройка не найдена!");
        QTest::newRow("Morvel is a file")
            << "morvel"
            << QStringLiteral("Ошибка при создании директории (возможно недостаточно "
                              "прав доступа)!\r\n");
        // A NUL byte with more text after it makes the settings file unreadable, and the section
        // after it must not be lost.
        QTest::newRow("settings cut by NUL")
            << "nul" << QStringLiteral("Не удалось прочитать файл настроек: ");
        // Makes the write step fail for the settings file kavrio.ini.
        QTest::newRow("settings not saved") << "save" << QStringLiteral("Настройки не сохранены: ");
    }
    void refusals() {
        QFETCH(QString, fault);
        QFETCH(QString, alert);
        ConnectionsRig r;
        QVERIFY(r.startService());
        // These bytes are written as the settings file, extended by the NUL case, and compared
        // byte for byte after the call.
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
        // Created only for the "save" row and kept until the test ends.
        std::unique_ptr<WriteFault> full;
        if (fault == QStringLiteral("save"))
            full = std::make_unique<WriteFault>(AtomicWriter::Step::Write, QStringLiteral("kavrio.ini"));

        r.connections.InsertUrLic(code);
        QCOMPARE(r.feedback.alerts.size(), 1);
        QVERIFY2(r.feedback.alerts.first().startsWith(alert), qPrintable(r.feedback.alerts.first()));
        // Every refusal leaves the settings file, the company list and the sync button as they
        // were.
        QCOMPARE(rig::readAll(settingsFilePath()), before);
        QCOMPARE(r.state.ComboUrLic.count(), 0);
        QVERIFY(r.state.view.isEnabled(ControlNames::ButtonSinchr));
        if (fault == QStringLiteral("stale"))
            QVERIFY(!QFileInfo::exists(r.docsFile(QStringLiteral("_777.ini"))));
    }

    // Without the service server there is nobody to ask: nothing happens and nothing is shown.
    void noServiceServer() {
        // closedPort() returns a port whose listener is already gone, so the service server cannot
        // be reached. startService is not used here.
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
        // The columns are how often the pad opens, how many orders are set aside, and the texts of
        // the questions asked, in order.
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("pads");
        QTest::addColumn<int>("asides");
        QTest::addColumn<QStringList>("questions");
        QTest::newRow("pad") << "pad" << 1 << 0 << QStringList{};
        // A second tap while the pad is open shows no second pad.
        QTest::newRow("second tap while open") << "twice" << 1 << 0 << QStringList{};
        QTest::newRow("order in progress") << "order" << 1 << 0 << QStringList{};
        // After a personal login, with the button in its delete look, the tap asks the Logout
        // question instead of opening the pad.
        QTest::newRow("logout") << "logout" << 0 << 0 << QStringList{QuestionTexts::Logout};
        QTest::newRow("delete look without personal login") << "look" << 0 << 0 << QStringList{};
    }
    // A queued ResultNo declines the Logout question. GlobKodUrLic is set to 99 so that opening
    // the pad must visibly reset it to 0.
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
        // isAdding() is true exactly while the pad is open.
        QCOMPARE(r.connections.isAdding(), pads > 0);
        if (pads > 0)
            QCOMPARE(r.state.GlobKodUrLic, 0);
    }

    // The pad's tag: 1 and 2 are the window's own results, a code is above them.
    void padResult_data() {
        // Tags 1 and 2 are results of the window itself; only a tag above 2 is read as a code.
        QTest::addColumn<qint64>("tag");
        QTest::addColumn<bool>("asked");
        QTest::newRow("success tag") << qint64(1) << false;
        QTest::newRow("exit, or the code 00002") << qint64(2) << false;
        QTest::newRow("code 12345") << qint64(12345) << true;
    }
    // The callback handed to afterAdding while the pad is open runs only when the pad closes.
    // Closing ends the adding state, and only a code tag loads Тест into the combo.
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

// Runs every private slot of TestConnections as a test, with each _data slot feeding its rows to
// the slot of the same name.
QTEST_MAIN(TestConnections)
#include "test_connections.moc"
