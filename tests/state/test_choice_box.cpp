/*
 * Checks ChoiceBox through its item model. Each test fills a box and lets QAbstractItemModelTester
 * watch every insertion and data change. The data-driven test applies one kind of mark per row
 * twice to row 1 and once to each out-of-range index, then reads it back by role. The second test
 * marks a list, replaces it and checks that nothing carries over.
 */
#include "choice_box.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QSignalSpy>
#include <QtTest>

namespace {
// The top byte is alpha, so this is opaque red, matching the brush read back under ForegroundRole.
const QColor Red = QColor::fromRgba(0xFFFF0000);
} // namespace

class TestChoiceBox : public QObject {
    Q_OBJECT

private slots:
    void marksOnSingleItems_data();
    void marksOnSingleItems();
    void clearDropsTheMarks();
};

// An item carries a colour, a check mark or a new text only once given one; a change is announced
// once with its role, a repeated one not at all, and an index outside the box changes nothing.
void TestChoiceBox::marksOnSingleItems_data() {
    QTest::addColumn<QString>("mark");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("shown");
    QTest::newRow("colour") << "colour" << int(Qt::ForegroundRole) << QVariant(QBrush(Red));
    QTest::newRow("check") << "check" << int(Qt::CheckStateRole) << QVariant(Qt::Checked);
    QTest::newRow("uncheck") << "uncheck" << int(Qt::CheckStateRole) << QVariant(Qt::Unchecked);
    QTest::newRow("text") << "text" << int(Qt::DisplayRole) << QVariant(QStringLiteral("√ Б"));
}

void TestChoiceBox::marksOnSingleItems() {
    QFETCH(QString, mark);
    QFETCH(int, role);
    QFETCH(QVariant, shown);
    ChoiceBox box;
    QAbstractItemModelTester tester(box.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    box.appendAll({QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В")});
    // Made after appendAll, so the insertions are not counted and only the changes from apply are.
    QSignalSpy changed(box.model(), &QAbstractItemModel::dataChanged);
    auto apply = [&](int index) {
        if (mark == QLatin1String("colour"))
            box.setItemColor(index, Red);
        else if (mark == QLatin1String("text"))
            box.setItemText(index, shown.toString());
        else
            box.setItemChecked(index, mark == QLatin1String("check"));
    };
    apply(1);
    apply(1);
    // With three items, row 3 is one past the end and -1 is below the start; neither may emit or
    // add rows, which count() == 3 confirms.
    apply(3);
    apply(-1);
    QCOMPARE(changed.size(), 1);
    // Argument 0 of dataChanged is topLeft and argument 2 is its list of roles.
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    QVERIFY(changed.first().at(2).value<QList<int>>().contains(role));
    QCOMPARE(box.model()->index(1, 0).data(role), shown);
    // Row 0 always shows its own label, so only the other roles can be expected empty there.
    if (role != Qt::DisplayRole)
        QCOMPARE(box.model()->index(0, 0).data(role), QVariant());
    // Colour and text rows must leave row 1 unchecked.
    QCOMPARE(box.isItemChecked(1), mark == QLatin1String("check"));
    QCOMPARE(box.count(), 3);
}

// A new list in the box never shows the marks of the one before.
void TestChoiceBox::clearDropsTheMarks() {
    ChoiceBox box;
    QAbstractItemModelTester tester(box.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    box.setItems({QStringLiteral("А"), QStringLiteral("Б")});
    box.setCurrentIndex(1);
    box.setItemColor(0, Red);
    box.setItemChecked(1, true);
    box.setItems({QStringLiteral("В"), QStringLiteral("Г")});
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(box.items(), (QStringList{"В", "Г"}));
    QCOMPARE(box.model()->index(0, 0).data(Qt::ForegroundRole), QVariant());
    QVERIFY(!box.isItemChecked(1));
    QCOMPARE(box.findText(QStringLiteral("Г")), 1);
    // A lowercase letter is not found, so the search here matches case.
    QCOMPARE(box.findText(QStringLiteral("г")), -1);
}

QTEST_GUILESS_MAIN(TestChoiceBox)
#include "test_choice_box.moc"
