// The real main window as the logic reaches it by name: a widget for every control the logic names,
// a step for every job it posts, a body for every operation it calls. What not_built_yet.h lists is
// still to come and must still be missing: once it is built, it is struck off there.
#include "control_names.h"
#include "demo_installation.h"
#include "dialog_form_window.h"
#include "job_names.h"
#include "main_window.h"
#include "not_built_yet.h"

#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {
QWidget *widgetNamed(Tmain &w, const QString &name) {
    return w.objectName() == name ? &w : w.findChild<QWidget *>(name);
}

// A name missing that should be there, or there that not_built_yet.h says is still to come; empty
// when all is well.
QString mismatches(const QStringList &names, const QStringList &notBuiltYet,
                   const std::function<bool(const QString &)> &present) {
    QStringList wrong;
    for (const QString &name : names) {
        if (notBuiltYet.contains(name) && present(name))
            wrong << name + QStringLiteral(" is built: strike it off not_built_yet.h");
        else if (!notBuiltYet.contains(name) && !present(name))
            wrong << name + QStringLiteral(" is missing");
    }
    return wrong.join(QStringLiteral("; "));
}
} // namespace

class TestWiringUi : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoInstallation> demo_;
    std::unique_ptr<Tmain> w_;

private slots:
    void init() {
        demo_ = std::make_unique<DemoInstallation>();
        QVERIFY(demo_->generate());
        QVERIFY(demo_->writeSettings(demo_->work));
        QVERIFY((w_ = DemoInstallation::open()));
    }
    void cleanup() {
        w_.reset();
        demo_.reset();
    }

    // Every tab is shown in turn (the settings tabs too, which wait for a password), so every
    // control the tabs build on showing is there.
    void everyControlHasItsWidget() {
        QTabWidget *tabs = w_->tabs();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setTabVisible(i, true);
            tabs->setCurrentIndex(i);
            QCOMPARE(tabs->currentIndex(), i);
            w_->jobs().drain();
        }
        QStringList names = ControlNames::all();
        for (const QString &name : ControlNames::onDemand())
            names.removeAll(name);
        QCOMPARE(mismatches(names, NotBuiltYet::controls,
                            [this](const QString &name) { return widgetNamed(*w_, name) != nullptr; }),
                 QString());
    }

    // The numbering pop-up, the client menu and the stock check's dialog exist only while they are
    // open.
    void windowsBuiltOnDemandHaveTheirControls() {
        w_->state().menuOKItems = QStringList{QStringLiteral("авто"), QStringLiteral("ручная")};
        w_->operations().showMenuOK();
        QMenu *menu = w_->findChild<QMenu *>(ControlNames::menuOK);
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        w_->findChild<QPushButton *>(ControlNames::ButInfoDolg)->click();
        QMenu *client = w_->findChild<QMenu *>(ControlNames::PopupKl);
        QVERIFY(client);
        QTRY_VERIFY(client->isVisible());
        w_->stages().stock.formirProverOstTovDialog();
        QTRY_VERIFY(w_->dialogForm() && w_->dialogForm()->isVisible());
        QCOMPARE(mismatches(ControlNames::onDemand(), NotBuiltYet::controls,
                            [this](const QString &name) { return widgetNamed(*w_, name) != nullptr; }),
                 QString());
        menu->close();
        client->close();
        w_->stages().dialogs.freeNow();
    }

    void everyJobHasItsStep() {
        QCOMPARE(mismatches(JobNames::all(), NotBuiltYet::jobs,
                            [this](const QString &job) { return w_->jobs().hasStep(job); }),
                 QString());
    }

    void everyOperationIsCarriedOut() {
        QStringList names;
        QHash<QString, bool> filled;
        for (const OperationSlot *slot : w_->operations().all) {
            names << QString::fromLatin1(slot->name());
            filled.insert(names.last(), slot->filled());
        }
        for (const QString &name : NotBuiltYet::operations)
            QVERIFY2(names.contains(name), qPrintable(name + QStringLiteral(" is no operation")));
        QCOMPARE(
            mismatches(names, NotBuiltYet::operations, [&](const QString &name) { return filled[name]; }),
            QString());
    }
};

QTEST_MAIN(TestWiringUi)
#include "test_wiring_ui.moc"
