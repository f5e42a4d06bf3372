// The real main window, offscreen, on a temporary documents folder.
#include "codepage.h"
#include "control_names.h"
#include "kvutil.h"
#include "main_window.h"
#include "message_boxes.h"
#include "settings_file.h"
#include "text_file.h"
#include "widget_names.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// Shows the window and waits until it is exposed; false when exposure times out. The tests call it
// again after hide() so each showing runs its start-up work again.
bool showAndWait(Tmain &w) {
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

// The object name of the page now in front, for comparison with the ControlNames tab names.
QString currentTab(const Tmain &w) {
    return w.tabs()->currentWidget()->objectName();
}

// The texts of the message boxes on the screen.
QStringList openBoxTexts() {
    // Only visible QMessageBox top-levels count, so an empty list means no box is on screen, and a
    // list of one proves that only one is open.
    QStringList texts;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            texts << box->text();
    return texts;
}

// Writes a settings file with one legal entity, "Демо", as the default, whose path is the given
// folder. The further lines land in the [Главные] section before the entity's own section, as with
// the order-tab key.
bool writeDemoSettings(const QString &folder, const QStringList &further = {}) {
    return writeTextLines(
        settingsFilePath(),
        QStringList{QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Демо"),
                    QStringLiteral("Юридическое лицо по умолчанию=Демо")} +
            further + QStringList{QStringLiteral("[Юр.лицо Демо]"), QStringLiteral("путь=") + folder});
}
} // namespace

// Each slot gets a fresh window on a fresh temporary documents folder, because init runs before
// every test.
class TestTmain : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> docs_;

private slots:
    void init() {
        docs_ = std::make_unique<QTemporaryDir>();
        // The folder is handed to the program through the environment before any window is built,
        // so what one test writes is not seen by the next.
        qputenv("KAVRIO_DOCUMENTS", docs_->path().toUtf8());
    }

    void firstStartOnEmptyFolderShowsMainTab() {
        Tmain w;
        QStringList tabs;
        for (int i = 0; i < w.tabs()->count(); ++i)
            tabs << w.tabs()->tabText(i);
        // The settings captions wrap, one word a line.
        QCOMPARE(tabs, (QStringList{"Основное", "ЗАКАЗ", "ОПЛАТА", "Отчеты", "Настройка\nосновная",
                                    "Настройка\nподключения"}));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.tabs()->currentWidget()->objectName(), ControlNames::TabMain);
        QCOMPARE(w.findChild<QLabel *>(ControlNames::ToolBarLabel)->text(), QStringLiteral("Kavrio"));
        // The settings tabs wait for the password.
        QVERIFY(!w.tabs()->isTabVisible(4));
        QVERIFY(!w.tabs()->isTabVisible(5));
    }

    void connectionNameInTitleAndSizesSavedOnClose() {
        QVERIFY(writeTextLines(settingsFilePath(),
                               {QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Демо"),
                                QStringLiteral("Юридическое лицо по умолчанию=Демо"),
                                QStringLiteral("[Юр.лицо Демо]"), QStringLiteral("путь=") + docs_->path()}));
        {
            // The inner scope ends the window's life before the settings file is read back, so
            // whatever close writes is on disk.
            Tmain w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(w.findChild<QLabel *>(ControlNames::ToolBarLabel)->text(),
                     QStringLiteral("Kavrio  (Демо)"));
            QCOMPARE(w.state().ComboUrLic.currentText(), QStringLiteral("Демо"));
            // A value changed in memory must reach the KVBrowse section on close; the keyboard
            // check below was never touched, so "Да" is what close writes for it unchanged.
            w.state().ListTovRowHeight = 72;
            w.close();
        }
        QString text;
        QVERIFY(readSettingsText(&text).ok());
        QCOMPARE(
            SuperMemoIniReadString(text, QStringLiteral("KVBrowse"), QStringLiteral("ListTovRowHeight"), {}),
            QStringLiteral("72"));
        QCOMPARE(
            SuperMemoIniReadString(text, QStringLiteral("KVBrowse"), ControlNames::CheckKlavaVisible, {}),
            QStringLiteral("Да"));
    }

    // A settings file cut by a NUL is named when the window shows; closing does not write it back
    // and waits until the agent has read why.
    void damagedSettingsAreNamedAndKeptOnClose() {
        QFile file(settingsFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The NUL byte cuts the file in the middle, after the first section's list of entities.
        // The bytes are kept so the file can be compared byte for byte after close.
        const QByteArray bytes = toCp1251(QStringLiteral("[Главные]\r\nЮридические лица=Демо\r\n")) +
                                 QByteArray(1, '\0') +
                                 toCp1251(QStringLiteral("[Юр.лицо Демо]\r\nКод=001\r\n"));
        file.write(bytes);
        file.close();
        {
            Tmain w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QMessageBox *notice = openBox(WidgetNames::AlertBox);
            QVERIFY(notice);
            QVERIFY2(notice->text().contains(settingsFilePath()), qPrintable(notice->text()));
            notice->accept();
            QString shownAtClose;
            // A zero timer queued before close runs only once close has opened its box and waits
            // on it. It records the text and accepts it; without it close would not return, and
            // shownAtClose would stay empty.
            QTimer::singleShot(0, [&] {
                if (QMessageBox *box = openBox(WidgetNames::AlertBox)) {
                    shownAtClose = box->text();
                    box->accept();
                }
            });
            w.close();
            QVERIFY2(shownAtClose.contains(QStringLiteral("Настройки не сохранены")),
                     qPrintable(shownAtClose));
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Equal bytes prove that close did not rewrite the damaged file.
        QCOMPARE(file.readAll(), bytes);
    }

    // With no connection a showing stops at the main tab: the buttons keep their look and the close
    // timer waits. The connection the agent adds meanwhile is loaded at the next showing.
    void showingWithoutConnectionStopsAtTheMainTab() {
        Tmain w;
        auto *ok = w.findChild<QPushButton *>(ControlNames::ButtOK);
        auto *timer = w.findChild<QTimer *>(WidgetNames::TimerClose);
        // The plain point size is read before the first showing, since a later showing with a
        // connection enlarges it.
        const qreal plainSize = ok->font().pointSizeF();
        QVERIFY(showAndWait(w));
        QCOMPARE(currentTab(w), ControlNames::TabMain);
        QCOMPARE(ok->font().pointSizeF(), plainSize);
        QVERIFY(!timer->isActive());

        // The connection is added while the window is shown; hiding and showing again is what
        // loads it.
        QVERIFY(writeDemoSettings(docs_->path()));
        w.hide();
        QVERIFY(showAndWait(w));
        QCOMPARE(w.state().ComboUrLic.currentText(), QStringLiteral("Демо"));
        QCOMPARE(currentTab(w), ControlNames::TabMain);
        // Only a showing with a connection enlarges the buttons and starts the close timer.
        QVERIFY(ok->font().pointSizeF() > plainSize);
        QVERIFY(timer->isActive());
    }

    void everyShowingChoosesTheTab_data() {
        QTest::addColumn<QString>("orderTabFirst");
        QTest::addColumn<QString>("tab");
        // "Нет" in the order-tab key keeps the main tab in front; "Да" opens the order tab.
        QTest::newRow("main tab") << QStringLiteral("Нет") << ControlNames::TabMain;
        QTest::newRow("order tab") << QStringLiteral("Да") << ControlNames::TabZaiav;
    }

    // Each showing starts afresh on the tab the settings name, with the personal login unknown;
    // the buttons' larger type is set once.
    void everyShowingChoosesTheTab() {
        QFETCH(QString, orderTabFirst);
        QFETCH(QString, tab);
        QVERIFY(writeDemoSettings(docs_->path(),
                                  {QStringLiteral("Запускать программу \"Заказ\" сразу=") + orderTabFirst}));
        Tmain w;
        QVERIFY(showAndWait(w));
        QCOMPARE(currentTab(w), tab);
        auto *ok = w.findChild<QPushButton *>(ControlNames::ButtOK);
        const qreal enlarged = ok->font().pointSizeF();

        // The tab and the login state are changed between showings to prove the next showing puts
        // them back: the configured tab and 0.
        w.selectTab(ControlNames::TabRep);
        w.state().ProverVxodPersona = 2;
        w.hide();
        QVERIFY(showAndWait(w));
        QCOMPARE(currentTab(w), tab);
        QCOMPARE(w.state().ProverVxodPersona, 0);
        // An unchanged size shows that a second showing does not enlarge the type again.
        QCOMPARE(ok->font().pointSizeF(), enlarged);
    }

    // Boxes wait their turn: the next opens when the one before is closed, in the order asked,
    // and a question among them still gets its answer.
    void boxesOpenOneAtATime() {
        Tmain w;
        QVERIFY(showAndWait(w));
        // Three requests are made without waiting, and only the first may be on screen.
        w.showAlertEr(QStringLiteral("Нет файла spr_tov.txt"));
        w.showAlertOk(QStringLiteral("Нет файла spr_kl.txt"), QStringLiteral("Ошибка!"));
        w.dispatcher().ask(QStringLiteral("Выйти из программы?"));

        QCOMPARE(openBoxTexts(), QStringList{QStringLiteral("Нет файла spr_tov.txt")});
        openBox(WidgetNames::AlertBox)->accept();
        // A message with a caption shows the caption, a blank line with CRLF, then the text:
        // "Ошибка!" and "Нет файла spr_kl.txt" give "Ошибка!\r\n\r\nНет файла spr_kl.txt".
        QCOMPARE(openBoxTexts(), QStringList{QStringLiteral("Ошибка!\r\n\r\nНет файла spr_kl.txt")});
        openBox(WidgetNames::AlertBox)->accept();
        QCOMPARE(openBoxTexts(), QStringList{QStringLiteral("Выйти из программы?")});
        // Yes to the queued exit question closes the window, so the answer still reaches the code
        // that asked.
        openQuestion()->button(QMessageBox::Yes)->click();
        QTRY_VERIFY(!w.isVisible());
        QCOMPARE(openBoxTexts(), QStringList());
    }

    void textsShowAsTheyAre_data() {
        QTest::addColumn<bool>("question");
        QTest::addColumn<QString>("text");
        // The texts carry tags a rich-text box would render, so the exact text and Qt::PlainText
        // are both checked.
        QTest::newRow("message") << false << QStringLiteral("Клиент ООО <b>Ромашка</b> заблокирован");
        QTest::newRow("question") << true << QStringLiteral("ООО <i>Ромашка</i>\r\nоформить заявку?");
    }

    // A client's name from the office is shown letter for letter, never read as markup.
    void textsShowAsTheyAre() {
        QFETCH(bool, question);
        QFETCH(QString, text);
        Tmain w;
        QVERIFY(showAndWait(w));
        if (question)
            w.askQuestion(text, QuestionKind::Confirmation, ResultNo, [](int) {});
        else
            w.showAlertEr(text);
        // Questions and messages open under different object names, so the name to look for
        // follows the row.
        QMessageBox *box = openBox(question ? WidgetNames::QuestionBox : WidgetNames::AlertBox);
        QVERIFY(box);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->textFormat(), Qt::PlainText);
    }

    void exitQuestionAnsweredYesClosesTheWindow() {
        Tmain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *exit = w.findChild<QAbstractButton *>(ControlNames::ButtExitProg);
        QVERIFY(exit && exit->isVisible());

        exit->click();
        QMessageBox *box = nullptr;
        // QTRY_VERIFY lets the event loop run until the question opens after the click.
        QTRY_VERIFY((box = openBox(WidgetNames::QuestionBox)));
        QCOMPARE(box->text(), QStringLiteral("Выйти из программы?"));
        // Yes is the default button, so a plain confirm key would answer yes.
        QCOMPARE(static_cast<QAbstractButton *>(box->defaultButton()), box->button(QMessageBox::Yes));
        box->button(QMessageBox::No)->click();
        // No keeps the window open, and a second click on exit must ask again.
        QVERIFY(w.isVisible());

        exit->click();
        QTRY_VERIFY((box = openBox(WidgetNames::QuestionBox)));
        box->button(QMessageBox::Yes)->click();
        QTRY_VERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TestTmain)
#include "test_main_window.moc"
