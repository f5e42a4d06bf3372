/*
 * Checks the kvutil text helpers: taking one field or every field out of a separated line,
 * recognising numbers written with a decimal comma, repeating and pattern-replacing text,
 * trimming, reading and writing Да/Нет, and breaking text into lines. Each *_data slot fills a
 * QtTest table, and its partner slot runs once per row, fetching the columns by name and comparing
 * one call with the expected column.
 */
#include "kvutil.h"

#include <QLocale>
#include <QtTest>

class TestKvutil : public QObject {
    Q_OBJECT

private slots:
    void kvSplitFields_data();
    void kvSplitFields();
    void strokCombo_data();
    void strokCombo();
    void rSplitEmptyText();
    void isDigit_data();
    void isDigit();
    void isDigitIgnoresProcessLocale();
    void replicate_data();
    void replicate();
    void stringReplaceListAll_data();
    void stringReplaceListAll();
    void trimAndYesNo_data();
    void trimAndYesNo();
    void yesNoWrite();
    void splitLines_data();
    void splitLines();
};

void TestKvutil::kvSplitFields_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("field");

    QTest::newRow("first") << "a;b;c" << 0 << "a";
    QTest::newRow("middle") << "a;b;c" << 1 << "b";
    QTest::newRow("last") << "a;b;c" << 2 << "c";
    // An index past the last field yields an empty string rather than an error.
    QTest::newRow("beyond last") << "a;b;c" << 3 << "";
    QTest::newRow("far beyond") << "a;b;c" << 500 << "";
    QTest::newRow("empty field") << "a;;c" << 1 << "";
    QTest::newRow("no separator") << "abc" << 0 << "abc";
    QTest::newRow("no separator, field 1") << "abc" << 1 << "";
    QTest::newRow("empty text") << "" << 0 << "";
    QTest::newRow("trailing separator, index 2") << "a;b;" << 2 << "";
    QTest::newRow("trailing separator, index 3") << "a;b;" << 3 << "";
    QTest::newRow("leading separator") << ";a" << 0 << "";
    QTest::newRow("blanks kept") << " a ; b" << 1 << " b";
    QTest::newRow("cyrillic") << "Иванов;Пётр" << 1 << "Пётр";
    // 70000 separators make 70001 fields, all of them empty, so index 65535, the largest quint16,
    // lands on an existing empty field.
    QTest::newRow("last index wraps") << QString(70000, QLatin1Char(';')) << 65535 << "";
}

void TestKvutil::kvSplitFields() {
    QFETCH(QString, line);
    QFETCH(int, index);
    QFETCH(QString, field);
    // The index column is an int but the call takes quint16, so a row above 65535 would be
    // truncated by the cast before kvSplit saw it.
    QCOMPARE(kvSplit(line, QLatin1Char(';'), quint16(index)), field);
}

void TestKvutil::strokCombo_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("one field") << "abc" << QStringList{"abc"};
    QTest::newRow("one char") << "a" << QStringList{"a"};
    QTest::newRow("three") << "a,b,c" << QStringList{"a", "b", "c"};
    // The list splitters drop the empty field that would follow a trailing separator.
    QTest::newRow("trailing separator dropped") << "a,b," << QStringList{"a", "b"};
    QTest::newRow("leading separator") << ",a" << QStringList{"", "a"};
    QTest::newRow("consecutive separators") << "a,,b" << QStringList{"a", "", "b"};
    // A lone separator keeps the empty field before it and drops the one after, giving one empty
    // field; ",," likewise gives two.
    QTest::newRow("separator only") << "," << QStringList{""};
    QTest::newRow("two separators") << ",," << QStringList{"", ""};
    QTest::newRow("no trimming") << " a , b " << QStringList{" a ", " b "};
}

void TestKvutil::strokCombo() {
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    // Both list splitters must give the same list for every row.
    QCOMPARE(StrokCombo(text, QLatin1Char(',')), fields);
    QCOMPARE(rSplit(text, QLatin1Char(',')), fields);
}

void TestKvutil::rSplitEmptyText() {
    QVERIFY(rSplit(QString(), QLatin1Char(';')).isEmpty());
    // kvSplit sees one more (empty) field than the list splitters after a trailing separator.
    QCOMPARE(rSplit("a;b;", QLatin1Char(';')).size(), 2);
    QCOMPARE(kvSplit("a;b;", QLatin1Char(';'), 1), QStringLiteral("b"));
}

void TestKvutil::isDigit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");

    QTest::newRow("integer") << "12" << true;
    QTest::newRow("negative") << "-3" << true;
    // Only a comma counts as the decimal separator; the point row below is rejected.
    QTest::newRow("comma decimals") << "1,5" << true;
    QTest::newRow("negative decimals") << "-0,25" << true;
    // A comma at either end is accepted as long as a digit is present; the lone comma, lone minus
    // and minus-comma rows show that at least one digit is required.
    QTest::newRow("leading comma") << ",5" << true;
    QTest::newRow("trailing comma") << "5," << true;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("long") << "123456789012345678901234567890" << true;
    QTest::newRow("point") << "1.5" << false;
    QTest::newRow("lone comma") << "," << false;
    QTest::newRow("lone minus") << "-" << false;
    QTest::newRow("lone point") << "." << false;
    QTest::newRow("two commas") << "1,2,3" << false;
    QTest::newRow("two minus signs") << "--1" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letter") << "12a" << false;
    // A minus is accepted only as the first character, and only once.
    QTest::newRow("misplaced minus") << "1-2" << false;
    QTest::newRow("trailing minus") << "12-" << false;
    QTest::newRow("minus comma") << "-," << false;
    QTest::newRow("blank") << " 12" << false;
    QTest::newRow("plus") << "+12" << false;
    QTest::newRow("exponent") << "1e5" << false;
    // Only ASCII 0-9 count; a Unicode digit from another script is rejected.
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("١") << false;
}

void TestKvutil::isDigit() {
    QFETCH(QString, text);
    QFETCH(bool, number);
    QCOMPARE(IsDigit(text), number);
}

// Sets a process default locale that writes decimals with a point, to show that IsDigit keeps to
// the comma regardless.
void TestKvutil::isDigitIgnoresProcessLocale() {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const bool comma = IsDigit("1,5");
    const bool point = IsDigit("1.5");
    // The default is restored before the checks because a failing QVERIFY returns at once and
    // would leave the changed locale for the tests that follow.
    QLocale::setDefault(saved);
    QVERIFY(comma);
    QVERIFY(!point);
}

void TestKvutil::replicate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("result");

    QTest::newRow("three") << "#" << 3 << "###";
    QTest::newRow("zero") << "#" << 0 << "";
    QTest::newRow("negative") << "#" << -2 << "";
    QTest::newRow("longer text") << "ab" << 2 << "abab";
    QTest::newRow("empty text") << "" << 5 << "";
}

void TestKvutil::replicate() {
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, result);
    QCOMPARE(Replicate(text, count), result);
}

void TestKvutil::stringReplaceListAll_data() {
    // Patterns are separated by "%"; each occurrence becomes one space and the result is trimmed.
    // "\r\n" comes before "\r" so a CR LF turns into a single space; in the other order its LF,
    // which is no pattern, would be left behind, and the final double blank folds each pair of
    // spaces into one.
    const QString notePatterns = QStringLiteral("\r\n%\r%#10%;%|%{%}%(%)%  ");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<QString>("result");

    QTest::newRow("brackets and semicolon") << "a;b(c)"
                                            << ";%(%)"
                                            << "a b c";
    // Four blanks become two: each pattern is applied once, left to right, and the blanks it
    // produces are not searched again.
    QTest::newRow("one pass per pattern") << "a    b"
                                          << "  "
                                          << "a  b";
    QTest::newRow("case-sensitive") << "AbAB"
                                    << "ab"
                                    << "AbAB";
    // "%%" splits into empty patterns, which are skipped.
    QTest::newRow("empty pattern changes nothing") << "a%b"
                                                   << "%%"
                                                   << "a%b";
    QTest::newRow("trimmed both ends") << ";x;"
                                       << ";"
                                       << "x";
    QTest::newRow("note: line breaks")
        << "Звонить\r\nзаранее\rдо 10" << notePatterns << "Звонить заранее до 10";
    // "|", ";", "{" and "}" each become a blank; the blank left by "}" at the end is trimmed away.
    QTest::newRow("note: separators") << "ул. Мира|5;{к.2}" << notePatterns << "ул. Мира 5 к.2";
    QTest::newRow("note: literal #10") << "a#10b" << notePatterns << "a b";
    // Tabs are not among the patterns; only the final trim removes them.
    QTest::newRow("note: tabs trimmed") << "\tтекст\t" << notePatterns << "текст";
}

void TestKvutil::stringReplaceListAll() {
    QFETCH(QString, text);
    QFETCH(QString, patterns);
    QFETCH(QString, result);
    QCOMPARE(StringReplaceListAll(text, patterns), result);
}

void TestKvutil::trimAndYesNo_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<bool>("yes");

    // kvTrim strips blanks and control characters from both ends only; kvIsYes compares the value,
    // ignoring those ends, with "да" regardless of case.
    QTest::newRow("Да") << "Да"
                        << "Да" << true;
    QTest::newRow("upper") << "ДА"
                           << "ДА" << true;
    QTest::newRow("lower with controls") << "\t да \r\n"
                                         << "да" << true;
    QTest::newRow("Нет") << "Нет"
                         << "Нет" << false;
    // The second letter here is a Latin A, so the match is letter for letter apart from case.
    QTest::newRow("latin look-alike") << "ДA"
                                      << "ДA" << false;
    QTest::newRow("inner blank kept") << " Д А "
                                      << "Д А" << false;
    // The leading code 1 is stripped while the trailing DEL is kept.
    QTest::newRow("NUL and DEL") << QStringLiteral("\x01x\x7f") << QStringLiteral("x\x7f") << false;
    QTest::newRow("empty") << ""
                           << "" << false;
    QTest::newRow("only controls") << " \t\r\n"
                                   << "" << false;
}

void TestKvutil::trimAndYesNo() {
    QFETCH(QString, value);
    QFETCH(QString, trimmed);
    QFETCH(bool, yes);
    QCOMPARE(kvTrim(value), trimmed);
    QCOMPARE(kvIsYes(value), yes);
}

// kvYesNo writes exactly the words kvIsYes reads, so a written flag reads back unchanged.
void TestKvutil::yesNoWrite() {
    QCOMPARE(kvYesNo(true), QStringLiteral("Да"));
    QCOMPARE(kvYesNo(false), QStringLiteral("Нет"));
    QVERIFY(kvIsYes(kvYesNo(true)));
    QVERIFY(!kvIsYes(kvYesNo(false)));
}

void TestKvutil::splitLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("no break") << "a" << QStringList{"a"};
    // A break at the very end does not start an extra empty line.
    QTest::newRow("final break adds no line") << "a\r\n" << QStringList{"a"};
    QTest::newRow("CR LF") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("LF") << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("CR") << "a\rb\r" << QStringList{"a", "b"};
    // LF followed by CR is two separate breaks with an empty line between them; only CR followed
    // by LF pairs up into one.
    QTest::newRow("LF CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
    QTest::newRow("blank lines kept") << "a\r\n\r\nb\r\n\r\n" << QStringList{"a", "", "b", ""};
    QTest::newRow("break only") << "\r\n" << QStringList{""};
    // Everything from the first NUL on is ignored, even lines that follow it.
    QTest::newRow("NUL ends the text") << QString("a\r\nb") + QChar(0) + "c\r\nd" << QStringList{"a", "b"};
    QTest::newRow("NUL first") << QString(QChar(0)) + "a" << QStringList();
    QTest::newRow("blanks kept") << " a \r\n" << QStringList{" a "};
}

void TestKvutil::splitLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(kvSplitLines(text), lines);
}

QTEST_GUILESS_MAIN(TestKvutil)
#include "test_kvutil.moc"
