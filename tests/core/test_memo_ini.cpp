/*
 * Checks three functions that treat a whole settings text held in a string as an INI file: reading
 * one key's value, listing a section's keys, and writing a key, which returns the new text.
 * Section and key names match regardless of case, Cyrillic included, and a missing section or key
 * gives back the caller's default. The shared Settings text mixes indented keys, a comment line,
 * an empty value and LF-only breaks, and writeThenRead feeds the writer's output to the reader to
 * check that the two agree.
 */
#include "kvutil.h"

#include <QtTest>

namespace {

// A settings text as the office and the settings screen leave it: mixed case, indented keys,
// blank lines between sections, LF-only breaks in places.
const QString Settings = QStringLiteral("[Windows]\r\n"
                                        "Width=800\r\n"
                                        "\r\n"
                                        "[главные]\r\n"
                                        "  КодТТ=77\r\n"
                                        "Код=5\r\n"
                                        "Примечание= с пробелами \r\n"
                                        "; просто строка\r\n"
                                        "Пусто=\r\n"
                                        "\n"
                                        "[Юр.лицо Север]\n"
                                        "Путь=C:\\Север\\\n"
                                        "Код=9\n");

} // namespace

class TestMemoIni : public QObject {
    Q_OBJECT

private slots:
    void readString_data();
    void readString();
    void readSection_data();
    void readSection();
    void writeString_data();
    void writeString();
    void writeThenRead();
    void bracketInValueEndsSection();
};

void TestMemoIni::readString_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("empty text") << ""
                                << "Главные"
                                << "Код"
                                << "нет";
    QTest::newRow("missing section") << Settings << "Прочее"
                                     << "Код"
                                     << "нет";
    QTest::newRow("missing key") << Settings << "Главные"
                                 << "Склад"
                                 << "нет";
    QTest::newRow("section any case") << Settings << "ГЛАВНЫЕ"
                                      << "Код"
                                      << "5";
    QTest::newRow("key any case") << Settings << "Главные"
                                  << "кОД"
                                  << "5";
    // The key is compared together with its "=", so "Код" picks the "Код=5" line and not a line
    // for a longer key.
    QTest::newRow("key matched with its =") << Settings << "Главные"
                                            << "Код"
                                            << "5";
    // Blanks before a key are skipped when reading.
    QTest::newRow("indented key") << Settings << "Главные"
                                  << "КодТТ"
                                  << "77";
    // The value after "=" is returned untrimmed.
    QTest::newRow("value keeps blanks") << Settings << "Главные"
                                        << "Примечание"
                                        << " с пробелами ";
    // A present key with nothing after "=" returns an empty string, not the default.
    QTest::newRow("empty value is not the default") << Settings << "Главные"
                                                    << "Пусто"
                                                    << "";
    // The search for a key stops at the next header, so the "Код" keys of later sections are never
    // reached from [Windows].
    QTest::newRow("no key in the next section") << Settings << "Windows"
                                                << "Код"
                                                << "нет";
    // The section is found with LF-only breaks, and the trailing backslash stays in the value.
    QTest::newRow("LF-only section") << Settings << "Юр.лицо Север"
                                     << "Путь"
                                     << "C:\\Север\\";
    // Only the first "=" splits key from value; later ones belong to the value.
    QTest::newRow("value up to the first =") << "[S]\r\nk=a=b\r\n"
                                             << "S"
                                             << "k"
                                             << "a=b";
    // A header line holds only the bracketed name, with at most blanks or tabs around it; anything
    // after "]" makes it an ordinary line.
    QTest::newRow("text after ] is no header") << "[S] x\r\nk=1\r\n"
                                               << "S"
                                               << "k"
                                               << "нет";
    // Blanks inside the brackets are part of the name, so " S " does not match "S".
    QTest::newRow("blanks inside brackets") << "[ S ]\r\nk=1\r\n"
                                            << "S"
                                            << "k"
                                            << "нет";
    QTest::newRow("indented header") << "  [S]\t\r\nk=1\r\n"
                                     << "S"
                                     << "k"
                                     << "1";
    // Only the first matching header is searched; the key under a second [S] is never reached.
    QTest::newRow("first header wins") << "[S]\r\na=1\r\n[S]\r\nk=2\r\n"
                                       << "S"
                                       << "k"
                                       << "нет";
    // Of two keys equal apart from case, the first one wins.
    QTest::newRow("first key wins") << "[S]\r\nk=1\r\nK=2\r\n"
                                    << "S"
                                    << "k"
                                    << "1";
    // A blank between key and "=" stops the match, since the key must be followed directly by "=".
    QTest::newRow("blank before = does not match") << "[S]\r\nk =1\r\n"
                                                   << "S"
                                                   << "k"
                                                   << "нет";
    // Text from the first NUL on is ignored, so the header is seen but the key after the NUL is
    // not.
    QTest::newRow("NUL ends the text") << QString("[S]") + QChar(0) + "\r\nk=1"
                                       << "S"
                                       << "k"
                                       << "нет";
}

void TestMemoIni::readString() {
    QFETCH(QString, text);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    // The default "нет" lets a found empty value be told apart from a missing key.
    QCOMPARE(SuperMemoIniReadString(text, section, key, QStringLiteral("нет")), value);
}

void TestMemoIni::readSection_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("keys");

    // Keys come back exactly as stored, with their leading blanks and case; the comment line is
    // not listed, while the key with an empty value is.
    QTest::newRow("keys as stored") << Settings << "главные"
                                    << QStringList{"  КодТТ", "Код", "Примечание", "Пусто"};
    QTest::newRow("last section") << Settings << "Юр.лицо Север" << QStringList{"Путь", "Код"};
    QTest::newRow("missing section") << Settings << "Нет такой" << QStringList();
    QTest::newRow("empty text") << ""
                                << "S" << QStringList();
    // A line whose key part is blank is left out of the list.
    QTest::newRow("blank key skipped") << "[S]\r\n =1\r\nk=2\r\n"
                                       << "S" << QStringList{"k"};
    // A "[" anywhere in a line ends the section, so "b=x[y" and every line after it are left out.
    QTest::newRow("bracket ends section") << "[S]\r\na=1\r\nb=x[y\r\nc=3\r\n"
                                          << "S" << QStringList{"a"};
}

void TestMemoIni::readSection() {
    QFETCH(QString, text);
    QFETCH(QString, section);
    QFETCH(QStringList, keys);
    QCOMPARE(SuperMemoIniReadSection(text, section), keys);
}

void TestMemoIni::writeString_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("result");

    // With no text at all, the section and the key are created, each line ending in CR LF.
    QTest::newRow("empty text") << ""
                                << "S"
                                << "k"
                                << "v"
                                << "[S]\r\nk=v\r\n";
    // A missing section is appended at the end; the last line, which had no break, gets CR LF
    // first.
    QTest::newRow("new section at the end") << "[A]\r\na=1"
                                            << "S"
                                            << "k"
                                            << "v"
                                            << "[A]\r\na=1\r\n[S]\r\nk=v\r\n";
    // The line is replaced in place with the key in the caller's spelling, while the header keeps
    // its own.
    QTest::newRow("replace in place") << "[s]\r\nK=1\r\nOther=2\r\n"
                                      << "S"
                                      << "k"
                                      << "3"
                                      << "[s]\r\nk=3\r\nOther=2\r\n";
    // A new key in a section that has another after it goes just before the next header, after any
    // blank lines.
    QTest::newRow("new key before next header, after blanks") << "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n"
                                                              << "A"
                                                              << "k"
                                                              << "v"
                                                              << "[A]\r\na=1\r\n\r\nk=v\r\n[B]\r\nb=2\r\n";
    // In the last section, by contrast, a new key goes directly under the header, ahead of the
    // existing keys.
    QTest::newRow("new key into last section goes under header") << "[A]\r\na=1\r\n[B]\r\nb=2\r\n"
                                                                 << "B"
                                                                 << "k"
                                                                 << "v"
                                                                 << "[A]\r\na=1\r\n[B]\r\nk=v\r\nb=2\r\n";
    // With the header as the last line, the result ends with an empty line after the new key.
    QTest::newRow("header is last line") << "[A]\r\n"
                                         << "A"
                                         << "k"
                                         << "v"
                                         << "[A]\r\nk=v\r\n\r\n";
    // Every break in the result becomes CR LF, including one added after the last line.
    QTest::newRow("LF breaks become CR LF") << "[A]\na=1\nb=2"
                                            << "A"
                                            << "b"
                                            << "3"
                                            << "[A]\r\na=1\r\nb=3\r\n";
    // A key of the same name in a later section is not matched, so a new line is inserted under
    // [A].
    QTest::newRow("key in later section untouched") << "[A]\r\n[B]\r\nk=1\r\n"
                                                    << "A"
                                                    << "k"
                                                    << "2"
                                                    << "[A]\r\nk=2\r\n[B]\r\nk=1\r\n";
    // An empty section name returns the text unchanged, LF breaks included.
    QTest::newRow("empty section writes nothing") << "[A]\na=1"
                                                  << ""
                                                  << "k"
                                                  << "v"
                                                  << "[A]\na=1";
    QTest::newRow("cyrillic any case") << "[ГЛАВНЫЕ]\r\nКОД=1\r\n"
                                       << "Главные"
                                       << "Код"
                                       << "2"
                                       << "[ГЛАВНЫЕ]\r\nКод=2\r\n";
}

void TestMemoIni::writeString() {
    QFETCH(QString, text);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, result);
    QCOMPARE(SuperMemoIniWriteString(text, section, key, value), result);
}

// Several writes in a row, into an existing key, a new key and the last section, must leave every
// value, old and new, readable.
void TestMemoIni::writeThenRead() {
    QString text = Settings;
    text =
        SuperMemoIniWriteString(text, QStringLiteral("Главные"), QStringLiteral("Код"), QStringLiteral("6"));
    text = SuperMemoIniWriteString(text, QStringLiteral("Главные"), QStringLiteral("Новый"),
                                   QStringLiteral(" x "));
    text = SuperMemoIniWriteString(text, QStringLiteral("Юр.лицо Север"), QStringLiteral("Код"),
                                   QStringLiteral("10"));
    QCOMPARE(SuperMemoIniReadString(text, QStringLiteral("главные"), QStringLiteral("код"), {}),
             QStringLiteral("6"));
    QCOMPARE(SuperMemoIniReadString(text, QStringLiteral("главные"), QStringLiteral("новый"), {}),
             QStringLiteral(" x "));
    QCOMPARE(SuperMemoIniReadString(text, QStringLiteral("Юр.лицо Север"), QStringLiteral("Код"), {}),
             QStringLiteral("10"));
    QCOMPARE(SuperMemoIniReadString(text, QStringLiteral("Главные"), QStringLiteral("КодТТ"), {}),
             QStringLiteral("77"));
    QCOMPARE(SuperMemoIniReadString(text, QStringLiteral("Windows"), QStringLiteral("Width"), {}),
             QStringLiteral("800"));
    // After any write, no LF stands without a CR before it.
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
}

void TestMemoIni::bracketInValueEndsSection() {
    QString text = QStringLiteral("[S]\r\na=1\r\nb=2\r\n");
    text = SuperMemoIniWriteString(text, QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("x[1]"));
    // The line "a=x[1]" itself now counts as a section end, so not only b but also a reads as the
    // default.
    QCOMPARE(SuperMemoIniReadString(text, QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("def")),
             QStringLiteral("def"));
    QCOMPARE(SuperMemoIniReadString(text, QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("def")),
             QStringLiteral("def"));
    // Writing b again no longer finds the old line and inserts a new one before the bracket line.
    text = SuperMemoIniWriteString(text, QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("3"));
    // The old "b=2" line stays in the text, past the bracket line, where reads no longer reach it.
    QCOMPARE(text, QStringLiteral("[S]\r\nb=3\r\na=x[1]\r\nb=2\r\n"));
}

QTEST_GUILESS_MAIN(TestMemoIni)
#include "test_memo_ini.moc"
