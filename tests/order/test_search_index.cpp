// The text search: words in any order and case, inside words and prices, ё as е, blanks, an index
// built up a share at a time, the narrowing of an extended query, and the result model over the
// found entries.
#include "find_results_model.h"
#include "search_index.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QTest>

using Found = QVector<int>;

namespace {
// Entries 0 and 4 hold the same words in a different order and case. Entry 2 holds ё. Entry 5
// holds regular-expression signs. Every entry holds "ц.:".
const QStringList Goods{
    QStringLiteral("Сок яблочный 1л ц.:85,50"),     // 0
    QStringLiteral("Сок томатный ц.:70,00"),        // 1
    QStringLiteral("Чай зелёный ц.:120,00"),        // 2
    QStringLiteral("Яблоки ц.:45,00"),              // 3
    QStringLiteral("ЯБЛОЧНЫЙ СОК 2Л ц.:150,00"),    // 4
    QStringLiteral("Кофе (молотый) [1+1] ц.:3,50"), // 5
};
} // namespace

class TestSearchIndex : public QObject {
    Q_OBJECT
private slots:
    void find_data();
    void find();
    void narrowingGivesTheFullScansAnswer_data();
    void narrowingGivesTheFullScansAnswer();
    void charactersOutsideTheCodePage_data();
    void charactersOutsideTheCodePage();
    void longQueryAndNoEntries();
    void model();
};

void TestSearchIndex::find_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<Found>("found");
    // A query of blanks only has no words, so nothing narrows the list and every entry is found.
    QTest::newRow("blank query finds all") << "" << Found{0, 1, 2, 3, 4, 5};
    QTest::newRow("blanks only find all") << "   " << Found{0, 1, 2, 3, 4, 5};
    // "блоч" sits inside яблочный and ЯБЛОЧНЫЙ but not inside Яблоки (entry 3).
    QTest::newRow("inside a word") << "блоч" << Found{0, 4};
    QTest::newRow("lower case meets upper") << "сок" << Found{0, 1, 4};
    QTest::newRow("two words in any order") << "ябл сок" << Found{0, 4};
    QTest::newRow("two blanks between words") << "ябл  сок" << Found{0, 4};
    QTest::newRow("blanks around") << "  сок  ябл " << Found{0, 4};
    QTest::newRow("inside the price") << "85,5" << Found{0};
    // "ц.:1" matches ц.:120,00 and ц.:150,00 but not ц.:1 anywhere else. Entry 0 reads ц.:85, so
    // it is left out.
    QTest::newRow("price marker") << "ц.:1" << Found{2, 4};
    QTest::newRow("е finds ё") << "зеленый" << Found{2};
    QTest::newRow("ё finds ё") << "ЗЕЛЁНЫЙ" << Found{2};
    QTest::newRow("regex signs are plain text") << "(молотый) [1+1]" << Found{5};
    // The dot is matched as a plain character, and every entry has one in "ц.:".
    QTest::newRow("dot is plain") << "." << Found{0, 1, 2, 3, 4, 5};
    QTest::newRow("no entry holds both") << "чай сок" << Found{};
    // Entry 0 has 85,50 and сок but no т, and entry 1 has сок and т but not 85,50. All the words
    // must be in one single entry.
    QTest::newRow("not across entries") << "85,50 сок т" << Found{};
    // "50" is found in 85,50 and in 150,00. Together with СОК this leaves entries 0 and 4.
    QTest::newRow("a line feed is a blank") << "50\nСОК" << Found{0, 4};
}

void TestSearchIndex::find() {
    QFETCH(QString, query);
    QFETCH(Found, found);
    SearchIndex index;
    index.setEntries(Goods);
    QCOMPARE(index.count(), Goods.size());
    QCOMPARE(index.find(query), found);
    // Built up a share at a time, searched before the last entries came: the same answer.
    SearchIndex grown;
    grown.setEntries(Goods.mid(0, 2));
    grown.find(query);
    for (const QString &entry : Goods.mid(2)) {
        grown.append(entry);
        grown.find(query);
    }
    QCOMPARE(grown.count(), Goods.size());
    QCOMPARE(grown.find(query), found);
    // An index built only by appends must give the same answer.
    SearchIndex appended;
    for (const QString &entry : Goods)
        appended.append(entry);
    QCOMPARE(appended.find(query), found);
}

// Each query follows the one before in the same index: what narrowing gives must be what a fresh
// index finds.
void TestSearchIndex::narrowingGivesTheFullScansAnswer_data() {
    QTest::addColumn<QStringList>("queries");
    QTest::newRow("typing a word") << QStringList{"с", "со", "сок", "сок ", "сок я", "сок ябл"};
    QTest::newRow("erasing") << QStringList{"сок ябл", "сок я", "сок", "с", ""};
    QTest::newRow("a new word") << QStringList{"сок", "чай"};
    // Each query in a row goes through the same index, so a shorter earlier word ("я" before
    // "яблоки", "сок" before "сокк" and back) cannot hide entries the next query should find.
    QTest::newRow("word replaced by a longer one") << QStringList{"я", "яблоки"};
    QTest::newRow("a word in front") << QStringList{"сок", "томат сок"};
    QTest::newRow("after nothing found") << QStringList{"сокк", "сок"};
}

void TestSearchIndex::narrowingGivesTheFullScansAnswer() {
    QFETCH(QStringList, queries);
    SearchIndex typed;
    typed.setEntries(Goods);
    for (const QString &q : queries) {
        // A fresh index for each query gives the answer with no earlier search to narrow from.
        SearchIndex fresh;
        fresh.setEntries(Goods);
        QCOMPARE(typed.find(q), fresh.find(q));
    }
}

// The text is searched one byte a character; characters the code page lacks share one byte and
// are told apart by the entries themselves.
void TestSearchIndex::charactersOutsideTheCodePage_data() {
    QTest::addColumn<QStringList>("queries");
    QTest::addColumn<Found>("found");
    QTest::newRow("its own letter, any case") << QStringList{"café"} << Found{0};
    QTest::newRow("upper case") << QStringList{"CAFÉ"} << Found{0};
    // "ö" shares a byte with "é", yet only the entry that really holds "ö" is found.
    QTest::newRow("another letter of the same byte") << QStringList{"cafö"} << Found{1};
    QTest::newRow("after a query of the code page") << QStringList{"caf", "café"} << Found{0};
    QTest::newRow("before one") << QStringList{"café", "café b"} << Found{0};
    // Plain "caf" after a query with a shared byte finds all three entries again, including "CAF
    // ★" through its upper-case letters.
    QTest::newRow("then plain letters") << QStringList{"cafö", "caf"} << Found{0, 1, 2};
    QTest::newRow("a symbol") << QStringList{"★"} << Found{2};
}

void TestSearchIndex::charactersOutsideTheCodePage() {
    QFETCH(QStringList, queries);
    QFETCH(Found, found);
    SearchIndex index;
    index.setEntries({QStringLiteral("Café Bar"), QStringLiteral("Cafö Bar"), QStringLiteral("CAF ★")});
    // Only the last query's result is compared. The earlier ones only set up what the index
    // remembers.
    QVector<int> last;
    for (const QString &q : queries)
        last = index.find(q);
    QCOMPARE(last, found);
}

// An empty index finds nothing, even for a blank query, although a blank query finds everything
// once entries exist.
void TestSearchIndex::longQueryAndNoEntries() {
    SearchIndex index;
    QCOMPARE(index.count(), 0);
    QCOMPARE(index.find(QStringLiteral("сок")), Found{});
    QCOMPARE(index.find(QString()), Found{});
    index.setEntries(Goods);
    QCOMPARE(index.find(QString(50, QLatin1Char('*'))), Found{});
}

void TestSearchIndex::model() {
    FindResultsModel model;
    // The tester checks the model's signals and indexes every time the model changes.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QColor liked = QColor::fromRgba(0xFFFF9900);
    // The colours go by entry. Entry 1 gets liked, and entry 4 is past the two colours given, so
    // its foreground is invalid.
    model.setEntries(Goods, {QColor(), liked});
    QCOMPARE(model.rowCount(), 0);
    // Rows follow the found list in its own order: row 0 is entry 1 and row 1 is entry 4.
    model.setFound({1, 4, 99});
    QCOMPARE(model.rowCount(), 2); // an index past the entries is dropped
    QCOMPARE(model.index(0).data().toString(), Goods.at(1));
    QCOMPARE(model.index(0).data(Qt::ForegroundRole).value<QColor>(), liked);
    QVERIFY(!model.index(1).data(Qt::ForegroundRole).isValid());
    QCOMPARE(model.entryAt(1), 4);
    // entryAt gives -1 for a row past the end.
    QCOMPARE(model.entryAt(2), -1);
    // The first value becomes the font size role and the second the height of the size hint.
    model.setRowLook(20, 22);
    QCOMPARE(model.index(1).data(FindResultsModel::FontSizeRole).toDouble(), 20.0);
    QCOMPARE(model.index(1).data(Qt::SizeHintRole).toSize().height(), 22);
    model.setFound({});
    QCOMPARE(model.rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestSearchIndex)
#include "test_search_index.moc"
