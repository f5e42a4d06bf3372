// What a goods or clients file must look like before it replaces the agent's copy: the office's
// real files pass, an empty file or an error page does not.
#include "reference_shape.h"
#include "text_file.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Registers the enum with Qt's meta-type system so that addColumn and QFETCH can carry it in a
// QVariant; without it the table columns do not compile.
Q_DECLARE_METATYPE(ReferenceShape)

class TestReferenceShape : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs each slot once for every row that its matching _data slot adds, so shapes and
    // generatedReferencesPass get their inputs only from those tables.
    void shapes_data();
    void shapes();
    void generatedReferencesPass_data();
    void generatedReferencesPass();
};

// The first non-blank line alone decides the shape. Lines of only spaces, tabs or a carriage
// return are skipped, and if no other line is left the shape is Empty rather than Headerless.
void TestReferenceShape::shapes_data() {
    QTest::addColumn<bool>("goods"); // else clients
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<ReferenceShape>("shape");
    const auto valid = ReferenceShape::Valid;
    const auto empty = ReferenceShape::Empty;
    const auto headerless = ReferenceShape::Headerless;

    QTest::newRow("goods: no line") << true << QStringList{} << empty;
    QTest::newRow("goods: blank lines") << true << QStringList{"", " \t", ""} << empty;
    QTest::newRow("goods: group first")
        << true << QStringList{"@Напитки", "Вода;шт;1;10;ABC0000001"} << valid;
    QTest::newRow("goods: blank line, then a group") << true << QStringList{"", "@Напитки"} << valid;
    QTest::newRow("goods: goods line first") << true << QStringList{"Вода;шт;1;10;ABC0000001;"} << valid;
    QTest::newRow("goods: error page")
        << true << QStringList{"<html><body>Not found</body></html>"} << headerless;
    QTest::newRow("goods: server reply")
        << true << QStringList{"550 spr_tov.txt: No such file"} << headerless;
    // A goods line whose fifth field is empty fails even though a valid group line follows it.
    QTest::newRow("goods: line without a code")
        << true << QStringList{"Вода;шт;1;10;", "@Напитки"} << headerless;
    QTest::newRow("goods: clients instead") << true << QStringList{"ООО Ромашка|0|31|"} << headerless;

    QTest::newRow("clients: no line") << false << QStringList{} << empty;
    QTest::newRow("clients: blank lines") << false << QStringList{"\r", ""} << empty;
    QTest::newRow("clients: agent first")
        << false << QStringList{"Иванов Иван|1|", "ООО Ромашка|0|31|"} << valid;
    // An odd debt field such as -5; does not stop the client line from passing.
    QTest::newRow("clients: blank line, then a client")
        << false << QStringList{" ", "ООО Ромашка|-5;|31|"} << valid;
    QTest::newRow("clients: no name") << false << QStringList{"|0|31|"} << headerless;
    QTest::newRow("clients: error page") << false << QStringList{"<!DOCTYPE html>"} << headerless;
    QTest::newRow("clients: goods instead")
        << false << QStringList{"@Напитки", "Вода;шт;1;10;ABC0000001"} << headerless;
}

void TestReferenceShape::shapes() {
    QFETCH(bool, goods);
    QFETCH(QStringList, lines);
    QFETCH(ReferenceShape, shape);
    QCOMPARE(goods ? goodsShape(lines) : clientsShape(lines), shape);
}

void TestReferenceShape::generatedReferencesPass_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("demo") << QStringList{};
    QTest::newRow("huge numbers, one group") << QStringList{"--huge-numbers", "--groups", "1", "--seed", "7"};
}

void TestReferenceShape::generatedReferencesPass() {
    QFETCH(QStringList, options);
    QTemporaryDir dir;
    // QStringLiteral accepts only a literal, so KAVRIO_GENDATA must expand to one. execute returns
    // the program's exit code and a negative value when the program cannot start or crashes, so
    // either case fails the comparison with 0.
    QCOMPARE(QProcess::execute(QStringLiteral(KAVRIO_GENDATA), QStringList{"--out", dir.path()} + options),
             0);
    QStringList goods;
    QStringList clients;
    // The generator writes both references into the temporary folder, and QTemporaryDir deletes
    // that folder when dir goes out of scope after these checks.
    QVERIFY(readTextLines(dir.filePath(QStringLiteral("spr_tov.txt")), &goods).ok());
    QVERIFY(readTextLines(dir.filePath(QStringLiteral("spr_kl.txt")), &clients).ok());
    QCOMPARE(goodsShape(goods), ReferenceShape::Valid);
    QCOMPARE(clientsShape(clients), ReferenceShape::Valid);
}

QTEST_GUILESS_MAIN(TestReferenceShape)
#include "test_reference_shape.moc"
