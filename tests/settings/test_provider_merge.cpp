// A provider file from the office merged into the settings: what the connection gets, what the
// agent's own settings keep, and the damaged files that are refused.
#include "kvutil.h"
#include "provider_merge.h"

#include <QtTest>

namespace {
// Ends every line with CR LF, the last one too, so {"a","b"} gives "a\r\nb\r\n"; an empty list
// gives an empty string, which is how the "empty settings" row starts from nothing.
QString text(const QStringList &lines) {
    QString t;
    for (const QString &line : lines)
        t += line + QStringLiteral("\r\n");
    return t;
}

// A provider for the connection "Тест" in the folder "test-office", with further lines.
QString provider(const QStringList &connection = {}, const QStringList &main = {}) {
    // The lines passed as connection follow these three before any other header, so they land in
    // the same [Юр.лицо] section as the folder and the name.
    QStringList lines{QStringLiteral("[Юр.лицо]"), QStringLiteral("директория=test-office"),
                      QStringLiteral("Имя=Тест")};
    lines += connection;
    // The [Главные] header is written only when main lines are given, so provider() with no
    // arguments holds a single section.
    if (!main.isEmpty())
        lines += QStringList{QStringLiteral("[Главные]")} + main;
    return text(lines);
}

// The folder every merge is handed; the tests expect the connection's "путь" to equal it exactly,
// trailing slash included, whatever path the settings or the provider held before.
const QString work = QStringLiteral("/dl/Morvel/test-office/");

QString mainKey(const QString &settings, const QString &key) {
    return SuperMemoIniReadString(settings, QStringLiteral("Главные"), key, QStringLiteral("<none>"));
}
} // namespace

// Each merge test first runs checkProvider on the provider text and hands that result to
// mergeProvider, the same order a caller must keep; checks_data covers the check alone.
class TestProviderMerge : public QObject {
    Q_OBJECT

private slots:
    // The list of connections, the default one and the order-kind menu after a merge.
    void mainSettings_data() {
        // One row: the settings lines before the merge, the provider text, and the connection list
        // and order-kind menu expected in [Главные] after it.
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("menu");

        // A provider with no [Главные] section, so in most rows the list, the default and the menu
        // come from the settings or from the merge alone.
        const QString plain = provider();
        // With no settings at all the list holds just the provider's name, and the menu expected
        // is "авто,min" even though neither side names one.
        QTest::newRow("empty settings") << QStringList{} << plain << "Тест"
                                        << "авто,min";
        // A new name goes at the end of the existing list: "Север" becomes "Север,Тест".
        QTest::newRow("appended") << QStringList{"[Главные]", "Юридические лица=Север"} << plain
                                  << "Север,Тест"
                                  << "авто,min";
        // A name already present is not added again and the list keeps its order; the default
        // still moves from Север to the provider's name, as mainSettings checks for every row.
        QTest::newRow("already listed")
            << QStringList{"[Главные]", "Юридические лица=Тест,Север", "Юридическое лицо по умолчанию=Север"}
            << plain << "Тест,Север"
            << "авто,min";
        // "Тест" sits inside "Тест2" as text, yet it is appended, so the list is matched item by
        // item and not by substring.
        QTest::newRow("listed as part of another name")
            << QStringList{"[Главные]", "Юридические лица=Тест2"} << plain << "Тест2,Тест"
            << "авто,min";
        // Empty items from the leading, doubled and trailing commas are dropped: ",Север,,Юг,"
        // plus Тест gives "Север,Юг,Тест".
        QTest::newRow("doubled commas closed up")
            << QStringList{"[Главные]", "Юридические лица=,Север,,Юг,"} << plain << "Север,Юг,Тест"
            << "авто,min";
        // When the provider names no menu, the agent's own "авто" stays and "min" is not added.
        QTest::newRow("own menu kept") << QStringList{"[Главные]", "Пункты меню ОК=авто"} << plain << "Тест"
                                       << "авто";
        // A menu in the provider's [Главные] replaces the agent's one outright.
        QTest::newRow("provider's menu wins") << QStringList{"[Главные]", "Пункты меню ОК=авто"}
                                              << provider({}, {"Пункты меню ОК=авто,ручная"}) << "Тест"
                                              << "авто,ручная";
        // The office's file must not make the agent's other companies vanish from the box.
        QTest::newRow("provider's list ignored")
            << QStringList{"[Главные]", "Юридические лица=Север"}
            << provider({}, {"Юридические лица=Тест", "юридическое лицо по умолчанию =Север"}) << "Север,Тест"
            << "авто,min";
        // The name carries blanks on both sides and is expected trimmed to "ТСД"; this provider
        // has no [Главные] section at all.
        QTest::newRow("ТСД") << QStringList{} << text({"[Юр.лицо]", "директория=tsd-folder", "Имя= ТСД "})
                             << "ТСД"
                             << "авто,min";
    }
    // The default connection always becomes check.name, even when the provider's own [Главные]
    // names another default, as the "provider's list ignored" row does with a differently spelt
    // key.
    void mainSettings() {
        QFETCH(QStringList, settings);
        QFETCH(QString, provider);
        QFETCH(QString, list);
        QFETCH(QString, menu);
        // The merge is only exercised on files the check accepts; a refused or ignored file never
        // reaches mergeProvider here.
        const ProviderCheck check = checkProvider(provider);
        QVERIFY(check.usable());
        const QString merged = mergeProvider(text(settings), provider, check, work);
        QCOMPARE(mainKey(merged, QStringLiteral("Юридические лица")), list);
        QCOMPARE(mainKey(merged, QStringLiteral("Юридическое лицо по умолчанию")), check.name);
        QCOMPARE(mainKey(merged, QStringLiteral("Пункты меню ОК")), menu);
        // The connection's section is named "Юр.лицо " followed by the checked name, and its
        // "путь" is the work folder passed in.
        QCOMPARE(SuperMemoIniReadString(merged, QStringLiteral("Юр.лицо ") + check.name,
                                        QStringLiteral("путь"), QString()),
                 work);
    }

    // Merging the same code again: the office's keys are replaced, the agent's others stay, and the
    // work folder is the one created here whatever the file says.
    void remergeKeepsOtherKeys() {
        // An existing connection section with an old path and a key of the agent's own, plus keys
        // in [Главные] and [KVBrowse] that the provider does not mention.
        const QString settings =
            text({"[Главные]", "Юридические лица=Тест", "Юридическое лицо по умолчанию=Тест", "Свой=1",
                  "[Юр.лицо Тест]", "путь=/old/", "Оператор=Старый", "Выбирать дату заказа=Да", "[KVBrowse]",
                  "CheckKlavaVisible=Нет"});
        // The provider tries to set "путь" and writes one key with blanks and a tab around it; the
        // tests below expect the path ignored and the key stored trimmed.
        const QString office = provider(
            {"Оператор=Новый", "путь=/etc/", "Адрес FTP=10.0.0.1;office.example", " Upload FTP\t=up"},
            {"Новый=2"});
        const QString merged = mergeProvider(settings, office, checkProvider(office), work);
        const QString section = QStringLiteral("Юр.лицо Тест");
        auto key = [&](const QString &s, const QString &k) {
            return SuperMemoIniReadString(merged, s, k, QStringLiteral("<none>"));
        };
        // Neither the old "/old/" nor the provider's "/etc/" survives: the path is the work
        // folder.
        QCOMPARE(key(section, QStringLiteral("путь")), work);
        QCOMPARE(key(section, QStringLiteral("Оператор")), QStringLiteral("Новый"));
        // A key only the agent had in this section is kept, because the provider does not name it.
        QCOMPARE(key(section, QStringLiteral("Выбирать дату заказа")), QStringLiteral("Да"));
        QCOMPARE(key(section, QStringLiteral("Адрес FTP")), QStringLiteral("10.0.0.1;office.example"));
        // The provider's folder key is copied into the connection's section along with the rest.
        QCOMPARE(key(section, QStringLiteral("директория")), QStringLiteral("test-office"));
        QCOMPARE(key(QStringLiteral("Главные"), QStringLiteral("Юридические лица")), QStringLiteral("Тест"));
        // In [Главные] the agent's own key stays and the provider's new one is added beside it.
        QCOMPARE(key(QStringLiteral("Главные"), QStringLiteral("Свой")), QStringLiteral("1"));
        QCOMPARE(key(QStringLiteral("Главные"), QStringLiteral("Новый")), QStringLiteral("2"));
        QCOMPARE(key(QStringLiteral("KVBrowse"), QStringLiteral("CheckKlavaVisible")), QStringLiteral("Нет"));
        QCOMPARE(key(section, QStringLiteral("Upload FTP")), QStringLiteral("up"));
        // Seven keys in all: the three the section already had and the provider's new ones, with
        // "путь", "Оператор" and the blank-padded "Upload FTP" each present once.
        QCOMPARE(SuperMemoIniReadSection(merged, section).size(), 7);
        // A second merge of the same file finds every key it wrote.
        QCOMPARE(mergeProvider(merged, office, checkProvider(office), work), merged);
    }

    // Files that name no usable connection, and damaged ones the agent is told about.
    void checks_data() {
        // The outcome is kept as an int so the enum can travel through QTest data; refusal is the
        // exact message, empty unless the file is refused.
        QTest::addColumn<QString>("provider");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("refusal");
        const int ignored = int(ProviderCheck::Outcome::Ignored);
        const int refused = int(ProviderCheck::Outcome::Refused);
        // A refusal is one of these two prefixes followed by the offending folder as written or by
        // the offending key.
        const QString folder = QStringLiteral("Недопустимое имя папки в настройке юр.лица: ");
        const QString damaged = QStringLiteral("Настройка юр.лица повреждена: ");
        // A minimal provider: only the folder and the name, no further keys.
        auto with = [](const QString &dir, const QString &name) {
            return text({"[Юр.лицо]", "директория=" + dir, "Имя=" + name});
        };

        // A usable file has an empty refusal.
        QTest::newRow("usable") << provider() << int(ProviderCheck::Outcome::Usable) << QString();
        // An empty file is ignored, not refused, so the agent gets no message about it.
        QTest::newRow("empty file") << QString() << ignored << QString();
        // " abc " trims to three characters and that is ignored quietly; a folder this short is
        // not treated as damage.
        QTest::newRow("folder of 3") << with(QStringLiteral(" abc "), QStringLiteral("Тест")) << ignored
                                     << QString();
        // A name of blanks only is ignored, like a missing name.
        QTest::newRow("no name") << with(QStringLiteral("test-office"), QStringLiteral("  ")) << ignored
                                 << QString();
        // The comma in the name would be refused on its own, but the short folder is looked at
        // first, so the file is only ignored.
        QTest::newRow("short folder before bad name")
            << with(QStringLiteral("ab"), QStringLiteral("А,Б")) << ignored << QString();
        // Parent steps, absolute paths, either slash, a drive or a colon, and characters that
        // Windows forbids in file names are all refused; the message repeats the folder exactly as
        // the file gave it.
        for (const char *bad : {"../../etc", "/etc/cron.d", "a/bcd", "a\\bcd", "C:\\Windows", "demo:x",
                                "de..mo", "what?", "st*r", "pi|pe", "<demo>", "quo\"te"})
            QTest::newRow(bad) << with(QString::fromLatin1(bad), QStringLiteral("Тест")) << refused
                               << folder + QString::fromLatin1(bad);
        // A control character inside the folder name is refused the same way.
        QTest::newRow("control character") << with(QStringLiteral("de\x01mo"), QStringLiteral("Тест"))
                                           << refused << folder + QStringLiteral("de\x01mo");
        // A comma in the name would split it in the comma-separated connection list, and a bracket
        // would break the "[Юр.лицо name]" header, so these three are refused and the message
        // names the key "Имя".
        QTest::newRow("name with comma") << with(QStringLiteral("test-office"), QStringLiteral("А,Б"))
                                         << refused << damaged + QStringLiteral("Имя");
        QTest::newRow("name with [") << with(QStringLiteral("test-office"), QStringLiteral("А[Б")) << refused
                                     << damaged + QStringLiteral("Имя");
        QTest::newRow("name with ]") << with(QStringLiteral("test-office"), QStringLiteral("А]Б")) << refused
                                     << damaged + QStringLiteral("Имя");
        // A bracket in a connection value is refused, and the message names the key that holds it.
        QTest::newRow("connection value with [") << provider({"Адрес FTP=[::1]:21", "Login FTP=agent"})
                                                 << refused << damaged + QStringLiteral("Адрес FTP");
        // Values in the provider's [Главные] are checked too.
        QTest::newRow("main value with [") << provider({}, {"Пункты меню ОК=авто[1]"}) << refused
                                           << damaged + QStringLiteral("Пункты меню ОК");
        // A bracket inside a key name is refused, and the message gives the key as written.
        QTest::newRow("key with [") << provider({"Ло[гин=1"}) << refused
                                    << damaged + QStringLiteral("Ло[гин");
        // Brackets in a section other than the provider's two are not looked at, and the file
        // stays usable.
        QTest::newRow("other section untouched")
            << text({"[Юр.лицо]", "директория=test-office", "Имя=Тест", "[Прочее]", "x=[y]"})
            << int(ProviderCheck::Outcome::Usable) << QString();
    }
    // The outcome and the message are compared separately, so a wrong message with the right
    // outcome still fails.
    void checks() {
        QFETCH(QString, provider);
        QFETCH(int, outcome);
        QFETCH(QString, refusal);
        const ProviderCheck check = checkProvider(provider);
        QCOMPARE(int(check.outcome), outcome);
        QCOMPARE(check.refusal, refusal);
    }
};

// The functions under test work on strings only, so no application object is created.
QTEST_APPLESS_MAIN(TestProviderMerge)
#include "test_provider_merge.moc"
