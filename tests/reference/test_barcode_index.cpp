// The barcode index gives what a search of the goods file's text finds first: key order, numbered
// keys only, a code at the end of a line, an occurrence inside a longer word; and the same answer
// as that search for every barcode of the generated goods and for a thousand unknown codes.
#include "barcode_index.h"
#include "text_file.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Hit = BarcodeIndex::Hit;

// The search as the text of the file gives it: lines joined by CR LF, the first occurrence of the
// plain key, else of the first numbered key that occurs.
Hit searchText(const QStringList &lines, const QString &text, const QString &code) {
    if (!text.contains(code))
        return {};
    qsizetype at = text.indexOf(QStringLiteral("BarCode:") + code + QLatin1Char(';'));
    for (int n = 1; at < 0 && n <= BarcodeIndex::MaxKeyNumber; ++n)
        at = text.indexOf(QStringLiteral("BarCode%1:").arg(n) + code + QLatin1Char(';'));
    if (at < 0)
        return {};
    const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), at) + 1;
    const int line = int(QStringView(text).left(lineStart).count(QLatin1Char('\n')));
    Q_ASSERT(lines.at(line).size() >= at - lineStart);
    return {line, int(at - lineStart)};
}

const QStringList Lines{
    QStringLiteral("@Группа;BarCode:1111;"),                                     // 0
    QStringLiteral("Вода;шт;1;2;A1;BarCode2:2222;BarCode:3333;"),                // 1
    QStringLiteral("Сок;шт;1;2;A2;BarCode1:2222;"),                              // 2
    QStringLiteral("Морс;шт;1;2;A3;BarCode:4444"),                               // 3: no ";" after it
    QStringLiteral("Квас;шт;1;2;A4;OldBarCode:5555;"),                           // 4
    QStringLiteral("Чай;шт;1;2;A5;BarCode:3333;BarCode07:6666;"),                // 5
    QStringLiteral("Кофе;шт;1;2;A6;BarCode51:7777;BarCode50:8888;BarCode:123;"), // 6
    QStringLiteral("Хлеб;шт;1;2;A7;BarCode:Ж12345;"),                            // 7
};
} // namespace

class TestBarcodeIndex : public QObject {
    Q_OBJECT
private slots:
    void find_data();
    void find();
    void sameAsTheTextSearch();
};

void TestBarcodeIndex::find_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("line");
    QTest::newRow("first line") << "1111" << 0;
    QTest::newRow("key 1 before key 2") << "2222" << 2;
    QTest::newRow("plain key, first line of two") << "3333" << 1;
    QTest::newRow("end of line without ;") << "4444" << -1;
    QTest::newRow("inside a longer word") << "5555" << 4;
    QTest::newRow("key spelt 07") << "6666" << -1;
    QTest::newRow("key 51") << "7777" << -1;
    QTest::newRow("key 50") << "8888" << 6;
    QTest::newRow("three digits are no code") << "123" << -1;
    QTest::newRow("part of a code") << "333" << -1;
    QTest::newRow("unknown") << "9999" << -1;
    QTest::newRow("not only digits") << "Ж12345" << 7;
}

void TestBarcodeIndex::find() {
    QFETCH(QString, code);
    QFETCH(int, line);
    // The same lines held in windows-1251 and, with a character it lacks further on, in UTF-8.
    for (const LineTable &table : {LineTable(Lines), LineTable(Lines + QStringList{QStringLiteral("Ā")})}) {
        BarcodeIndex index;
        index.build(table);
        const Hit hit = index.find(code);
        QCOMPARE(hit.line, line);
        if (line >= 0) {
            const Hit searched = searchText(Lines, Lines.join(QStringLiteral("\r\n")), code);
            QCOMPARE(hit.line, searched.line);
            QCOMPARE(hit.column, searched.column);
        }
        index.clear();
        QCOMPARE(index.find(code).line, -1);
    }
}

void TestBarcodeIndex::sameAsTheTextSearch() {
    QTemporaryDir dir;
    QCOMPARE(QProcess::execute(QStringLiteral(KAVRIO_GENDATA), {QStringLiteral("--out"), dir.path()}), 0);
    QStringList lines;
    QVERIFY(readTextLines(dir.filePath(QStringLiteral("spr_tov.txt")), &lines).ok());
    // A few lines carry each other's codes, and a code sits on the first line.
    lines[0] += QStringLiteral(";BarCode:4600000000017;");
    lines[5] += QStringLiteral(";BarCode3:") +
                lines.at(9).section(QStringLiteral("BarCode:"), 1).section(';', 0, 0) + ';';
    BarcodeIndex index;
    index.build(lines);
    const QString text = lines.join(QStringLiteral("\r\n"));

    QSet<QString> codes;
    static const QRegularExpression barcode(QStringLiteral("BarCode\\d*:(\\d+)"));
    for (auto m = barcode.globalMatch(text); m.hasNext();)
        codes.insert(m.next().captured(1));
    QVERIFY(codes.size() > 1000);
    QRandomGenerator rng(7);
    for (int i = 0; i < 1000; ++i)
        codes.insert(QString::number(rng.bounded(Q_INT64_C(1000000000000), Q_INT64_C(9999999999999))));
    for (const QString &code : std::as_const(codes)) {
        const Hit expected = code.size() < 4 || code.size() > 13 ? Hit{} : searchText(lines, text, code);
        const Hit found = index.find(code);
        QVERIFY2(found.line == expected.line && found.column == expected.column, qPrintable(code));
    }
}

QTEST_GUILESS_MAIN(TestBarcodeIndex)
#include "test_barcode_index.moc"
