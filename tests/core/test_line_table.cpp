/*
 * Checks LineTable, which keeps the lines of a text file as bytes in windows-1251 or UTF-8 and
 * hands them back as QString, and writeTextTable, which saves a table to a file. Tables come
 * either from a string list, where UTF-8 is chosen only when a line holds a character windows-1251
 * lacks, or from file bytes split into lines. The slots then check reading lines back, replacing
 * and appending lines, comparing tables by text alone, writing with CR LF breaks, and that copies
 * stay independent.
 */
#include "codepage.h"
#include "line_table.h"
#include "text_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray fileBytes(const QString &path) {
    QFile file(path);
    // A file that cannot be opened yields a marker rather than empty bytes, so the row expecting
    // an empty file still fails if nothing was written.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A table as the reader makes it, from the bytes of a file.
LineTable fromFileBytes(const QByteArray &bytes, bool utf8) {
    // split takes the whole buffer and the part of it that holds the text; for a plain file both
    // are the same bytes.
    return LineTable::split(bytes, bytes, utf8);
}

const QString NotIn1251 = QStringLiteral("Ā"); // U+0100

} // namespace

class TestLineTable : public QObject {
    Q_OBJECT

private slots:
    void keepsTheTextItIsGiven_data();
    void keepsTheTextItIsGiven();
    void replacedChangesOnlyTheGivenLines_data();
    void replacedChangesOnlyTheGivenLines();
    void appendAfterALastLineWithoutBreak();
    void equalityAcrossEncodings();
    void writtenInWindows1251_data();
    void writtenInWindows1251();
    void copiesShareAndStayApart();
};

// Lines go in as text and come back unchanged, each encoding chosen as needed.
void TestLineTable::keepsTheTextItIsGiven_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("Cyrillic") << QStringList{"@Напитки", "Вода;шт;10;30;ABC1"} << false;
    QTest::newRow("empty lines") << QStringList{"", "a", ""} << false;
    // A single line outside windows-1251 makes the whole table UTF-8.
    QTest::newRow("a character windows-1251 lacks") << QStringList{"Вода", NotIn1251} << true;
    // A byte-order mark inside a line is kept as text, and since windows-1251 lacks it the table
    // is UTF-8.
    QTest::newRow("byte-order mark inside") << QStringList{QChar(0xFEFF) + QStringLiteral("x")} << true;
    QTest::newRow("no lines") << QStringList() << false;
}

void TestLineTable::keepsTheTextItIsGiven() {
    QFETCH(QStringList, lines);
    QFETCH(bool, utf8);
    const LineTable table(lines);
    QCOMPARE(table.toStringList(), lines);
    QCOMPARE(table.size(), lines.size());
    QCOMPARE(table.isUtf8(), utf8);
    // The reused string starts longer than any line, so lineInto must replace its whole content,
    // not just overwrite the front.
    QString reused = QStringLiteral("a longer text than any line");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        table.lineInto(i, &reused);
        QCOMPARE(reused, lines.at(i));
        QCOMPARE(table.value(i), lines.at(i));
    }
    // An index outside the table returns the given default, or a null string when none is given;
    // -1 shows that negative indexes count as outside.
    QCOMPARE(table.value(lines.size(), QStringLiteral("none")), QStringLiteral("none"));
    QCOMPARE(table.value(-1), QString());
}

void TestLineTable::replacedChangesOnlyTheGivenLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QStringList>("expected");
    // Mixed breaks and a last line without one: each line keeps its text.
    const QByteArray file("\xC0;1\r\n\xC1;2\n\xC2;3\r\xC3;4");
    QTest::newRow("windows-1251") << file << false << QStringLiteral("Б;0")
                                  << QStringList{"А;1", "Б;0", "В;3", "Б;0"};
    QTest::newRow("a character windows-1251 lacks")
        << file << false << NotIn1251 << QStringList{"А;1", NotIn1251, "В;3", NotIn1251};
    QTest::newRow("UTF-8") << QByteArray("\xD0\x90;1\r\n\xD0\x91;2\r\nx\r\ny\r\n") << true
                           << QStringLiteral("Ж") << QStringList{"А;1", "Ж", "x", "Ж"};
}

void TestLineTable::replacedChangesOnlyTheGivenLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(QString, replacement);
    QFETCH(QStringList, expected);
    const LineTable table = fromFileBytes(bytes, utf8);
    const QStringList before = table.toStringList();
    // Lines outside the table are left out.
    const LineTable changed = table.replaced({{-1, "x"}, {1, replacement}, {3, replacement}, {9, "x"}});
    QCOMPARE(changed.toStringList(), expected);
    // replaced builds a new table and leaves the one it was called on as it was.
    QCOMPARE(table.toStringList(), before);
    QVERIFY(changed != table);
    // An empty list of replacements gives a table equal to the original.
    QVERIFY(table.replaced({}) == table);
}

void TestLineTable::appendAfterALastLineWithoutBreak() {
    LineTable table = fromFileBytes(QByteArray("a\r\nb"), false);
    // The new lines must start after "b" even though "b" has no break behind it in the file bytes.
    table << QStringLiteral("в") << QString();
    QCOMPARE(table.toStringList(), (QStringList{"a", "b", "в", ""}));
    table << NotIn1251;
    QCOMPARE(table.toStringList(), (QStringList{"a", "b", "в", "", NotIn1251}));
    // Appending a line windows-1251 lacks turns the table to UTF-8 while the earlier lines still
    // read back unchanged.
    QVERIFY(table.isUtf8());
    // Bytes past the text, such as after a NUL that cut it, stay out of the lines.
    const QByteArray cut("a\r\nb\0rest", 9);
    LineTable partial = LineTable::split(cut, QByteArrayView(cut).first(4), false);
    partial << QStringLiteral("c");
    QCOMPARE(partial.toStringList(), (QStringList{"a", "b", "c"}));
    LineTable empty;
    empty << QStringLiteral("x");
    QCOMPARE(empty.toStringList(), QStringList{"x"});
}

// Equal lines make equal tables whatever the bytes and breaks they are held in.
void TestLineTable::equalityAcrossEncodings() {
    const LineTable cp1251 = fromFileBytes(QByteArray("\xC0\r\n\xC1"), false);
    const LineTable utf8 = fromFileBytes(QByteArray("\xD0\x90\n\xD0\x91\n"), true);
    QVERIFY(cp1251 == utf8);
    QVERIFY(cp1251 == LineTable(QStringList{"А", "Б"}));
    QVERIFY(cp1251 != LineTable(QStringList{"А", "В"}));
    QVERIFY(cp1251 != LineTable(QStringList{"А"}));
    QVERIFY(LineTable() == LineTable(QStringList()));
    // A damaged UTF-8 sequence reads as the replacement character, however it was spelt.
    const LineTable damaged = fromFileBytes(QByteArray("\xD0\xD0\xBD"), true);
    QCOMPARE(damaged.toStringList(), QStringList{QChar(0xFFFD) + QStringLiteral("н")});
    // Rebuilt from its own strings, the table still compares equal.
    QVERIFY(damaged == LineTable(damaged.toStringList()));
}

// The writer puts CR LF after every line; text windows-1251 lacks becomes "?".
void TestLineTable::writtenInWindows1251_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("windows-1251, mixed breaks")
        << QByteArray("\xC0\n\xC1\r\xC2") << false << QByteArray("\xC0\r\n\xC1\r\n\xC2\r\n");
    // UTF-8 text is converted on writing: "А" becomes its windows-1251 byte and U+0100 becomes
    // "?".
    QTest::newRow("UTF-8") << QByteArray("\xD0\x90\r\n\xC4\x80\r\n") << true << QByteArray("\xC0\r\n?\r\n");
    // An empty table writes an empty file, with no lone break.
    QTest::newRow("empty") << QByteArray() << false << QByteArray();
}

void TestLineTable::writtenInWindows1251() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(QByteArray, written);
    // The temporary directory and the file in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("spr_tov.txt"));
    QString error;
    QVERIFY(writeTextTable(file, fromFileBytes(bytes, utf8), &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(fileBytes(file), written);
}

// A copy shares the bytes; changing one leaves the other as it was.
void TestLineTable::copiesShareAndStayApart() {
    LineTable a(QStringList{"a", "b"});
    const LineTable b = a;
    a << QStringLiteral("c");
    // Both the append and the replacement change only a; b keeps its two lines.
    a = a.replaced({{0, QStringLiteral("z")}});
    QCOMPARE(a.toStringList(), (QStringList{"z", "b", "c"}));
    QCOMPARE(b.toStringList(), (QStringList{"a", "b"}));
    a.clear();
    QVERIFY(a.isEmpty());
    QCOMPARE(b.size(), 2);
}

QTEST_GUILESS_MAIN(TestLineTable)
#include "test_line_table.moc"
