// A name nobody knows and an operation nobody carries out are told, naming them, instead of doing
// nothing without a word; what a later part of the program will build is only logged.
#include "control_names.h"
#include "operations.h"
#include "view_state.h"
#include "wiring_faults.h"

#include <QtTest>

class TestWiringFaults : public QObject {
    Q_OBJECT
private slots:
    void unknownControlName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("faults");
        const QStringList misspelt{QStringLiteral("no control is named \"ButtonDoc\"")};
        QTest::newRow("misspelt") << QStringLiteral("ButtonDoc") << misspelt;
        QTest::newRow("known") << ControlNames::ButtonViewDoc << QStringList();
        QTest::newRow("of a screen to come") << ControlNames::SBUpdate << QStringList();
    }

    // Written or read, a name is checked; a misspelt one is told once, however often it is used.
    void unknownControlName() {
        QFETCH(QString, name);
        QFETCH(QStringList, faults);
        const WiringFaultCatcher catcher;
        ViewState view;
        view.setEnabled(name, false);
        QVERIFY(!view.isEnabled(name));
        view.setText(name, QStringLiteral("Документ"));
        QCOMPARE(catcher.faults(), faults);
        ViewState another;
        QVERIFY(another.isVisible(name));
        QCOMPARE(catcher.faults(), faults + faults);
    }

    void operations_data() {
        QTest::addColumn<bool>("fill");
        QTest::addColumn<QStringList>("ran");
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("filled") << true << QStringList{QStringLiteral("lock"), QStringLiteral("open")}
                                << QStringList();
        QTest::newRow("nobody filled them")
            << false << QStringList()
            << QStringList{
                   QStringLiteral("the operation BlockInterfaceZaiav was called but nobody carries it out"),
                   QStringLiteral("the operation showMenuOK was called but nobody carries it out")};
    }

    void operations() {
        QFETCH(bool, fill);
        QFETCH(QStringList, ran);
        QFETCH(QStringList, faults);
        const WiringFaultCatcher catcher;
        Operations ops;
        QStringList calls;
        if (fill) {
            ops.BlockInterfaceZaiav = [&](bool vid) { calls << (vid ? "unlock" : "lock"); };
            ops.showMenuOK = [&] { calls << "open"; };
        }
        ops.BlockInterfaceZaiav(false);
        ops.showMenuOK();
        QCOMPARE(calls, ran);
        QCOMPARE(catcher.faults(), faults);
        QCOMPARE(ops.BlockInterfaceZaiav.filled(), fill);
    }

    // Every operation is listed, each under a name of its own: a name copied from the line above
    // would blame the wrong operation.
    void operationsHaveNamesOfTheirOwn() {
        const Operations ops;
        QStringList names;
        for (const OperationSlot *slot : ops.all)
            names << QString::fromLatin1(slot->name());
        QVERIFY(names.contains(QStringLiteral("initNewZaiavk")) &&
                names.contains(QStringLiteral("showMenuOK")));
        QCOMPARE(names.removeDuplicates(), 0);
    }
};

QTEST_GUILESS_MAIN(TestWiringFaults)
#include "test_wiring_faults.moc"
