// The real main window, offscreen, on a temporary documents folder.
#include "kvutil.h"
#include "message_boxes.h"
#include "settings_file.h"
#include "text_file.h"
#include "tmain.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {} // namespace

// Qt Test runs init before every test function, so each test gets its own empty folder.
class TestTmain : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> docs_;

private slots:
    void init() {
        // Replacing the pointer destroys the previous test's QTemporaryDir, which removes its
        // folder by default.
        docs_ = std::make_unique<QTemporaryDir>();
        // Every test builds its Tmain only after this runs, so the variable names this test's
        // folder.
        qputenv("KAVRIO_DOCUMENTS", docs_->path().toUtf8());
    }

    void firstStartOnEmptyFolderShowsMainTab() {
        Tmain w;
        QStringList tabs;
        for (int i = 0; i < w.tabs()->count(); ++i)
            tabs << w.tabs()->tabText(i);
        // The tab order is fixed, so indices 4 and 5 checked below are the two settings tabs.
        QCOMPARE(tabs, (QStringList{"Основное", "ЗАКАЗ", "ОПЛАТА", "Отчеты", "Настройка основная",
                                    "Настройка подключения"}));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.tabs()->currentWidget()->objectName(), QStringLiteral("TabMain"));
        QCOMPARE(w.findChild<QLabel *>(QStringLiteral("ToolBarLabel"))->text(), QStringLiteral("Kavrio"));
        // The settings tabs wait for the password.
        QVERIFY(!w.tabs()->isTabVisible(4));
        QVERIFY(!w.tabs()->isTabVisible(5));
    }

    void connectionNameInTitleAndSizesSavedOnClose() {
        // A single legal entity, "Демо", is made the default, and its path points at the temporary
        // folder.
        QVERIFY(writeTextLines(settingsFilePath(),
                               {QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Демо"),
                                QStringLiteral("Юридическое лицо по умолчанию=Демо"),
                                QStringLiteral("[Юр.лицо Демо]"), QStringLiteral("путь=") + docs_->path()}));
        {
            // Closing inside its own block means the window is gone before the settings file is
            // read back.
            Tmain w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(w.findChild<QLabel *>(QStringLiteral("ToolBarLabel"))->text(),
                     QStringLiteral("Kavrio  (Демо)"));
            QCOMPARE(w.state().ComboUrLic.currentText(), QStringLiteral("Демо"));
            // 72 is a marker value read back from the KVBrowse section after the close.
            w.state().ListTovRowHeight = 72;
            w.close();
        }
        QString text;
        QVERIFY(readSettingsText(&text).ok());
        QCOMPARE(
            SuperMemoIniReadString(text, QStringLiteral("KVBrowse"), QStringLiteral("ListTovRowHeight"), {}),
            QStringLiteral("72"));
        // The test never writes CheckKlavaVisible, yet it must read "Да", so the close writes this
        // key as well as the changed row height.
        QCOMPARE(
            SuperMemoIniReadString(text, QStringLiteral("KVBrowse"), QStringLiteral("CheckKlavaVisible"), {}),
            QStringLiteral("Да"));
    }

    void exitQuestionAnsweredYesClosesTheWindow() {
        Tmain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *exit = w.findChild<QAbstractButton *>(QStringLiteral("ButtExitProg"));
        QVERIFY(exit && exit->isVisible());

        exit->click();
        QMessageBox *box = nullptr;
        // Polls until the question box is found by name, since it may open after click returns.
        QTRY_VERIFY((box = openBox(QStringLiteral("QuestionBox"))));
        QCOMPARE(box->text(), QStringLiteral("Выйти из программы?"));
        // Yes is the default button, so Enter answers yes.
        QCOMPARE(static_cast<QAbstractButton *>(box->defaultButton()), box->button(QMessageBox::Yes));
        box->button(QMessageBox::No)->click();
        // Answering No must leave the window open, and the same button is then clicked again.
        QVERIFY(w.isVisible());

        exit->click();
        QTRY_VERIFY((box = openBox(QStringLiteral("QuestionBox"))));
        box->button(QMessageBox::Yes)->click();
        QTRY_VERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TestTmain)
#include "test_tmain.moc"
