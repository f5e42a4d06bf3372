// The settings screens on the real main window with the demo's descriptors: the password gate with
// its keypad, the generated controls, and both save buttons.
#include "control_names.h"
#include "demo_installation.h"
#include "input_box.h"
#include "message_boxes.h"
#include "settings_screens.h"
#include "widget_names.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Returns the first visible InputBox among the top-level widgets, or null. A hidden box that is
// not yet deleted counts as gone.
InputBox *openInputBox() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<InputBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// Reads a descriptor from tools/demo under KAVRIO_SOURCE_DIR and returns field 1 of each non-empty
// line, split on ';'. A line "a;B;c" yields "B". An unreadable file gives an empty list.
QStringList descriptorNames(const QString &file) {
    QFile f(joinPath(qEnvironmentVariable("KAVRIO_SOURCE_DIR"), QStringLiteral("tools/demo/") + file));
    QStringList names;
    if (f.open(QIODevice::ReadOnly))
        for (const QString &line :
             QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            names << line.section(QLatin1Char(';'), 1, 1);
    return names;
}
} // namespace

// Each slot starts from a fresh demo whose docs folder holds both descriptor files. The settings
// tabs stay hidden until the password gate is passed.
class TestSettingsUi : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoInstallation> demo_;
    std::unique_ptr<Tmain> w_;

    // indexOf gives -1 when the widget is not a tab page, and isTabVisible(-1) is false. So a
    // missing page reads as hidden.
    bool tabShown(const QString &name) {
        QTabWidget *tabs = w_->tabs();
        return tabs->isTabVisible(tabs->indexOf(w_->findChild<QWidget *>(name)));
    }
    // Returns null when no child has that name, unlike a fatal lookup. Callers needing the widget
    // check it themselves.
    template <typename T> T *control(const QString &name) { return w_->findChild<T *>(name); }

    // Taps the gate and types code on the box's keypad.
    void passGate(const QString &code, bool ok = true) {
        control<QAbstractButton>(WidgetNames::ButtonNastrEnable)->click();
        InputBox *box = nullptr;
        QTRY_VERIFY((box = openInputBox()));
        for (const QChar c : code)
            box->findChild<QAbstractButton *>(WidgetNames::InputBoxKey + c)->click();
        if (ok)
            box->accept();
        else
            box->reject();
        // Waits until no visible box remains, so the caller sees the gate's outcome, not the box
        // closing.
        QTRY_VERIFY(!openInputBox());
    }
    QString closeAlert() {
        QMessageBox *box = nullptr;
        // QTRY_VERIFY returns from its function on failure, so it sits in a void lambda. On
        // timeout the failure is recorded, and closeAlert still returns an empty text.
        [&] { QTRY_VERIFY((box = openBox(WidgetNames::AlertBox))); }();
        const QString text = box ? box->text() : QString();
        if (box)
            box->accept();
        return text;
    }

private slots:
    // The descriptor files are copied into the docs folder before the window opens, and the
    // settings screens are built from them.
    void init() {
        demo_ = std::make_unique<DemoInstallation>();
        QVERIFY(demo_->generate());
        QVERIFY(demo_->writeSettings(demo_->work));
        for (const char *file : {"confignastr.ini", "confignastrmain.ini"})
            QVERIFY(QFile::copy(
                joinPath(qEnvironmentVariable("KAVRIO_SOURCE_DIR"), QStringLiteral("tools/demo/") + file),
                joinPath(demo_->docs.path(), QString::fromLatin1(file))));
        QVERIFY((w_ = DemoInstallation::open()));
    }
    void cleanup() {
        w_.reset();
        demo_.reset();
    }

    // Only the right code with accept opens the tabs. A wrong code accepted, or the right code
    // cancelled, leaves them hidden.
    void gate_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("opens");
        QTest::newRow("the code on the keypad") << SettingsScreens::Password << true << true;
        QTest::newRow("a wrong code") << QStringLiteral("1234") << true << false;
        QTest::newRow("the code, then cancel") << SettingsScreens::Password << false << false;
    }
    void gate() {
        QFETCH(QString, code);
        QFETCH(bool, ok);
        QFETCH(bool, opens);
        QVERIFY(!tabShown(ControlNames::TabNastr));
        // 48 is the finger height the screens' controls are also held to.
        QCOMPARE(control<QWidget>(WidgetNames::ButtonNastrEnable)->size(), QSize(48, 48));
        passGate(code, ok);
        QCOMPARE(tabShown(ControlNames::TabNastr), opens);
        QCOMPARE(tabShown(ControlNames::TabNastrConnect), opens);
        // Neither outcome raises an alert, so a wrong code is refused without a message.
        QVERIFY(!openBox(WidgetNames::AlertBox));
    }

    // Each screen holds one widget per descriptor line, in line order, each at least a finger high.
    void screensFollowTheDescriptors_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("file");
        QTest::newRow("main") << ControlNames::VertScrollBoxNastrMain
                              << QStringLiteral("confignastrmain.ini");
        QTest::newRow("connection") << ControlNames::VertScrollBoxNastr << QStringLiteral("confignastr.ini");
    }
    void screensFollowTheDescriptors() {
        QFETCH(QString, box);
        QFETCH(QString, file);
        passGate(SettingsScreens::Password);
        // The connection box lives on TabNastrConnect and the main box on TabNastr.
        w_->selectTab(box == ControlNames::VertScrollBoxNastr ? ControlNames::TabNastrConnect
                                                              : ControlNames::TabNastr);
        auto *scroll = control<QScrollArea>(box);
        QVERIFY(scroll);
        // Waits until the scroll content is shown and has a height. The short extra wait lets
        // queued events run before sizes are read.
        QTRY_VERIFY(scroll->isVisible() && scroll->widget()->height() > 0);
        QTest::qWait(50);
        QStringList shown;
        const QLayout *column = scroll->widget()->layout();
        for (int i = 0; i < column->count(); ++i)
            if (QWidget *item = column->itemAt(i)->widget()) {
                shown << item->objectName();
                QVERIFY2(item->height() >= 48, qPrintable(item->objectName()));
            }
        QCOMPARE(shown, descriptorNames(file));
        QCOMPARE(control<QLineEdit>(QStringLiteral("EditFTPPassword"))->echoMode(), QLineEdit::Password);
        // The work folder is shown as demo_->work with a trailing separator added.
        QCOMPARE(control<QLineEdit>(ControlNames::EditWorkDir)->text(), withTrailingSeparator(demo_->work));
    }

    // What is typed reaches the file through the connection screen's button, and a tapped radio
    // button clears its partner.
    void savedEditReachesTheFile() {
        passGate(SettingsScreens::Password);
        w_->selectTab(ControlNames::TabNastr);
        QTest::qWait(50);
        // Notvxod is tapped on first, so tapping Persona must turn it off.
        QTest::mouseClick(control<QRadioButton>(QStringLiteral("RBVxodNotvxod")), Qt::LeftButton);
        QTRY_VERIFY(control<QRadioButton>(QStringLiteral("RBVxodNotvxod"))->isChecked());
        auto *persona = control<QRadioButton>(QStringLiteral("RBVxodPersona"));
        QTest::mouseClick(persona, Qt::LeftButton);
        QTRY_VERIFY(!control<QRadioButton>(QStringLiteral("RBVxodNotvxod"))->isChecked());
        // A second tap on the chosen one keeps it chosen: one of the two stays on.
        QTest::mouseClick(persona, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(persona->isChecked());
        QVERIFY(!control<QRadioButton>(QStringLiteral("RBVxodNotvxod"))->isChecked());
        w_->selectTab(ControlNames::TabNastrConnect);
        auto *op = control<QLineEdit>(QStringLiteral("EditOperator"));
        op->setFocus();
        QTest::keyClicks(op, QStringLiteral("Ivanov"));
        // The connection screen's button also writes the main screen's radio buttons, as the
        // "Главные" keys read below show.
        control<QAbstractButton>(WidgetNames::ButtonSaveNastrConnect)->click();
        QCOMPARE(closeAlert(), QStringLiteral("Параметры сохранены успешно!"));
        QString text;
        // Read back from the settings file, not from the controls, so only what reached disk
        // counts.
        QVERIFY(readSettingsText(&text).ok());
        // The operator is stored under the demo legal entity's section. The radio buttons are
        // stored as "Да" and "Нет".
        QCOMPARE(SuperMemoIniReadString(text, QStringLiteral("Юр.лицо Демо"), QStringLiteral("Оператор"), {}),
                 QStringLiteral("Ivanov"));
        QCOMPARE(SuperMemoIniReadString(text, QStringLiteral("Главные"), QStringLiteral("RBVxodNotvxod"), {}),
                 QStringLiteral("Нет"));
        QCOMPARE(SuperMemoIniReadString(text, QStringLiteral("Главные"), QStringLiteral("RBVxodPersona"), {}),
                 QStringLiteral("Да"));
    }

    void missingFolderSavesNothing() {
        passGate(SettingsScreens::Password);
        w_->selectTab(ControlNames::TabNastrConnect);
        QString before;
        QVERIFY(readSettingsText(&before).ok());
        const QString missing = joinPath(demo_->docs.path(), QStringLiteral("missing"));
        auto *dir = control<QLineEdit>(ControlNames::EditWorkDir);
        // Cleared first so the typed path replaces the shown folder instead of being appended to
        // it.
        dir->clear();
        QTest::keyClicks(dir, missing);
        control<QAbstractButton>(WidgetNames::ButtonSaveNastrConnect)->click();
        QCOMPARE(closeAlert(),
                 QStringLiteral("Директория(папка): ") + missing + QStringLiteral(" не найдена!"));
        QString after;
        QVERIFY(readSettingsText(&after).ok());
        // The whole text is compared, so not even one key may be written when the folder is
        // missing.
        QCOMPARE(after, before);
    }
};

// Each slot, and each data row, gets its own installation through init and cleanup.
QTEST_MAIN(TestSettingsUi)
#include "test_settings_ui.moc"
