// The login window's logic without a window: the keys, the PIN pad for a connection's code, the
// personal check against a scripted personal download, and the login stored from the last time.
#include "app_state.h"
#include "connections.h"
#include "control_names.h"
#include "feedback_recorder.h"
#include "job_names.h"
#include "job_queue.h"
#include "paths.h"
#include "personal_login.h"
#include "settings_file.h"
#include "settings_keys.h"
#include "text_file.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Ten digits, the length of the phone row; typing the tenth digit moves the pad to the PIN row, as
// the key rows show.
const QString phone = QStringLiteral("0123456789");

// The pad over a documents folder and a work folder; the personal download is a script.
struct PadRig {
    // A fresh temporary folder per rig; it is removed, with everything stored in it, when the rig
    // goes out of scope.
    QTemporaryDir docs;
    AppState state;
    FeedbackRecorder feedback;
    JobQueue jobs;
    // The pad is built from state, feedback and jobs; declared after them, it is destroyed before
    // them.
    std::unique_ptr<LoginPad> pad;
    QStringList folders;       // the personal folder of every download, in order
    bool serverReached = true; // what the scripted download reports
    bool fileComes = false;    // and whether the clients file came
    bool finishAtOnce = true;  // false: the download stays under way until finish()
    QString refusal;           // why the office's clients file stayed out
    // The first line of the clients file that finish() writes; its bracketed part comes back in
    // parentheses in the greeting and in the stored name.
    QString clientsLine = QStringLiteral("Иванов [старший]|1|");

    // A non-empty prompt is put on the label before FormShow; passing UrLicPinPrompt is how the
    // tests open the pad for a connection's code instead of the personal login.
    explicit PadRig(const QString &prompt = QString()) {
        // Points the documents environment variable at the temporary folder before the pad exists,
        // so what the tests store lands inside it.
        qputenv("KAVRIO_DOCUMENTS", docs.path().toUtf8());
        // The work folder is docs/work with a trailing separator; the clients file and the save
        // path both use it.
        state.GlobDirName = withTrailingSeparator(docs.filePath(QStringLiteral("work")));
        state.PathSaveNowZ = state.GlobDirName;
        // The folder has to exist before finish() writes spr_kl.txt into it.
        QDir().mkpath(state.GlobDirName);
        // Each start of the personal download is recorded with the folder it was asked for, so a
        // row can count the attempts; with finishAtOnce it also ends inside the same call.
        jobs.registerJob(JobNames::PersonalLogin, [this](const QString &) {
            folders << state.PersonalFolder;
            if (finishAtOnce)
                finish();
        });
        // Built after the job is registered, so the first check the pad posts already reaches the
        // script.
        pad = std::make_unique<LoginPad>(state, feedback, jobs);
        // Every timing value is 1, so the forty-step wait and its retries end well inside the
        // ten-second QTRY timeouts.
        pad->setTiming({1, 1, 1, 1});
        if (!prompt.isEmpty())
            pad->LabelInfoVxod = prompt;
    }
    // Plays the end of a download: the file only when fileComes, then the results, and the busy
    // flag last, so a pad that sees the download over finds the results already set.
    void finish() {
        if (fileComes)
            QVERIFY(writeTextLines(joinPath(state.GlobDirName, QStringLiteral("spr_kl.txt")),
                                   {clientsLine, QStringLiteral("Петров|2|")}));
        // TryVxod follows fileComes alone; a reached server without the file still counts as a
        // failed check.
        state.TryVxod = fileComes;
        state.personalServerReached = serverReached;
        state.personalDownloadRefusal = refusal;
        state.personalDownloadBusy = false;
    }
    // One key per character, so "<" and "X" in a string press the delete and clear keys.
    void type(const QString &keys) {
        for (const QChar c : keys)
            pad->bCalc_Click(QString(c));
    }
    // Unset keys read back as the empty default, which is what the erase checks compare with.
    QString stored(SettingsKeys::Key key) {
        return RecReadParamNastr(state, feedback, false, key, QString());
    }
    // Writes login, PIN and name in that order; && stops at the first failed write and returns
    // false.
    bool store(const QString &login, const QString &pin, const QString &name = QStringLiteral("Иванов")) {
        using SettingsKeys::Key;
        return RecWriteParamNastr(state, feedback, Key::kvlogin, login) &&
               RecWriteParamNastr(state, feedback, Key::kvPassw, pin) &&
               RecWriteParamNastr(state, feedback, Key::KlName, name);
    }
};
} // namespace

class TestLoginPad : public QObject {
    Q_OBJECT

private slots:
    void keys_data() {
        QTest::addColumn<QString>("keys");
        // The row's cells joined, '-' for an empty cell: ten cells on the phone row, five on the
        // PIN row.
        QTest::addColumn<QString>("cells");
        // What TelinputText must hold; it is only set once the tenth digit is typed.
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("prompt");
        const QString phonePrompt = QStringLiteral("Введите номер телефона (10 цифр)");
        const QString pinPrompt = QStringLiteral("Введите PIN");
        // Nine digits: the tenth cell is still empty and the row is still the phone row.
        QTest::newRow("nine digits") << "012345678"
                                     << "012345678-" << QString() << phonePrompt;
        // The tenth digit takes the phone and shows five empty PIN cells.
        QTest::newRow("tenth digit") << "0123456789"
                                     << "-----" << phone << pinPrompt;
        // After the switch, "<" works on the PIN: "12<" leaves "1----" and the phone stays taken.
        QTest::newRow("< after the switch edits the PIN") << "0123456789"
                                                             "12<"
                                                          << "1----" << phone << pinPrompt;
        // Each "<" removes the last digit: "0125<<" leaves "01" and eight empty cells.
        QTest::newRow("< twice") << "0125<<"
                                 << "01--------" << QString() << phonePrompt;
        // "<" with nothing typed changes nothing.
        QTest::newRow("< on an empty row") << "<"
                                           << "----------" << QString() << phonePrompt;
        // "X" empties the whole phone row; the "5" after it starts again from the first cell.
        QTest::newRow("X clears the row") << "01234X5"
                                          << "5---------" << QString() << phonePrompt;
        // "X" on the PIN row clears only the PIN; the pad stays on the PIN row with the phone
        // kept.
        QTest::newRow("X on the PIN row") << "0123456789"
                                             "123X"
                                          << "-----" << phone << pinPrompt;
    }
    // Each row gets a fresh rig with nothing stored, so FormShow opens on the phone row.
    void keys() {
        QFETCH(QString, keys);
        QFETCH(QString, cells);
        QFETCH(QString, phone);
        QFETCH(QString, prompt);
        PadRig r;
        r.pad->FormShow();
        r.type(keys);
        QCOMPARE(r.pad->cells().join(QString()), cells);
        QCOMPARE(r.pad->TelinputText, phone);
        QCOMPARE(r.pad->LabelInfoVxod, prompt);
        // The row is expected to be the PIN row exactly when a phone was taken.
        QCOMPARE(r.pad->row(), phone.isEmpty() ? LoginPad::Row::Phone : LoginPad::Row::Pin);
        // No row types five PIN digits, so the pad never closes here.
        QVERIFY(!r.pad->closed());
    }

    // The PIN pad hands the code back as a number; 1 and 2 are no codes.
    void pinPad_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<qint64>("tag");
        // The fifth digit closes the pad and the code comes back as its number.
        QTest::newRow("12345") << "12345" << true << qint64(12345);
        // Leading zeros are dropped: "00002" gives 2.
        QTest::newRow("00002") << "00002" << true << qint64(2);
        // Four digits keep the pad open with tag still 0.
        QTest::newRow("four digits") << "1234" << false << qint64(0);
        // "129<345" removes the 9, leaving 12 then 345, so 12345.
        QTest::newRow("corrected") << "129<345" << true << qint64(12345);
    }
    void pinPad() {
        QFETCH(QString, keys);
        QFETCH(bool, closed);
        QFETCH(qint64, tag);
        // The code prompt makes this the connection-code pad rather than the personal login.
        PadRig r(UrLicPinPrompt);
        // A complete login is stored first, to show that this pad ignores it.
        QVERIFY(r.store(phone, QStringLiteral("00420")));
        r.pad->FormShow();
        // The code pad opens straight on the PIN row, with no phone asked.
        QCOMPARE(r.pad->row(), LoginPad::Row::Pin);
        r.type(keys);
        QCOMPARE(r.pad->closed(), closed);
        QCOMPARE(r.pad->tag, tag);
        // The same number is handed to the state as the connection's code.
        QCOMPARE(r.state.GlobKodUrLic, tag);
        // The pad for a code neither checks nor uses the stored login.
        QVERIFY(r.folders.isEmpty());
        QCOMPARE(r.stored(SettingsKeys::Key::kvlogin), phone);
    }

    // "Выход" erases the stored login, on the PIN pad too.
    void exitErasesLogin_data() {
        QTest::addColumn<QString>("prompt");
        QTest::newRow("personal login") << QString();
        QTest::newRow("PIN pad") << UrLicPinPrompt;
    }
    void exitErasesLogin() {
        QFETCH(QString, prompt);
        PadRig r(prompt);
        // A complete login is stored so its erasure can be seen.
        QVERIFY(r.store(phone, QStringLiteral("1234")));
        r.pad->FormShow();
        // The spy is attached after FormShow, so it counts only the close that the exit button
        // asks for.
        QSignalSpy closing(r.pad.get(), &LoginPad::closeRequested);
        r.pad->ButtExitClick();
        QCOMPARE(closing.count(), 1);
        // Leaving ends as a failure, whichever pad was open.
        QCOMPARE(r.pad->tag, LoginPad::Failure);
        QCOMPARE(r.stored(SettingsKeys::Key::kvlogin), QString());
        // Both the phone and the PIN are erased; the stored name is not checked.
        QCOMPARE(r.stored(SettingsKeys::Key::kvPassw), QString());
    }

    void refusedClientsFileEndsTheLogin() {
        // The office sent an empty clients file and the device has none: the agent learns that,
        // not that the PIN was wrong.
        PadRig r;
        // fileComes stays false, so the scripted download reports no file together with this
        // refusal.
        r.refusal = QStringLiteral("Офис прислал пустой файл spr_kl.txt, клиенты не обновлены");
        r.pad->FormShow();
        // The phone and a five-digit PIN, typed in one go, start the personal check.
        r.type(phone + QStringLiteral("00420"));
        // QTRY keeps processing events, so the pad's timers and the scripted job run, for up to
        // ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(r.pad->closed(), 10000);
        QCOMPARE(r.pad->tag, LoginPad::Failure);
        // The label joins the fixed failure prefix and the refusal text, in place of the wrong-PIN
        // message.
        QCOMPARE(
            r.pad->LabelInfoVxod,
            QStringLiteral("Вход не выполнен. Офис прислал пустой файл spr_kl.txt, клиенты не обновлены"));
        // A failed login stores nothing.
        QCOMPARE(r.stored(SettingsKeys::Key::kvlogin), QString());
    }

    void personalCheck_data() {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("typedPhone");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<bool>("comes");
        // Every personal folder the downloads were asked for, in order; their count is the number
        // of attempts.
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<qint64>("tag");
        QTest::addColumn<QString>("prompt");
        const QString wrong = QStringLiteral("Вход не выполнен: неверный номер телефона или PIN");
        const QString noConnection = QStringLiteral("Вход не выполнен: нет соединения с сервером");
        // "kl-", the PIN as a number, "-", then the phone: PIN 00420 gives 420, so
        // kl-420-0123456789.
        const QString folder = QStringLiteral("kl-420-0123456789");
        // The file came: one download, success, and a greeting built from the clients line.
        QTest::newRow("00420") << "00420" << phone << true << true << QStringList{folder} << LoginPad::Success
                               << QStringLiteral("Здравствуйте! Иванов (старший)");
        // The test phone with the test PIN succeeds without any download and leaves the PIN prompt
        // on the label.
        QTest::newRow("test login") << LoginPad::TestPin << LoginPad::TestPhone << false << false
                                    << QStringList{} << LoginPad::Success << QStringLiteral("Введите PIN");
        // Tried again twice within the wait, one download at a time.
        QTest::newRow("wrong PIN") << "00420" << phone << true << false << QStringList{folder, folder, folder}
                                   << LoginPad::Failure << wrong;
        // The server was not reached: three attempts as well, with the no-connection message.
        QTest::newRow("no connection")
            << "00420" << phone << false << false << QStringList{folder, folder, folder} << LoginPad::Failure
            << noConnection;
    }
    void personalCheck() {
        QFETCH(QString, pin);
        QFETCH(QString, typedPhone);
        QFETCH(bool, reached);
        QFETCH(bool, comes);
        QFETCH(QStringList, folders);
        QFETCH(qint64, tag);
        QFETCH(QString, prompt);
        PadRig r;
        r.serverReached = reached;
        r.fileComes = comes;
        r.pad->FormShow();
        QSignalSpy closing(r.pad.get(), &LoginPad::closeRequested);
        // The phone and PIN in one go; the fifth PIN digit starts the check.
        r.type(typedPhone + pin);
        // The keys go off as soon as the check starts, before the pad closes.
        QVERIFY(!r.pad->keysEnabled);
        QTRY_VERIFY_WITH_TIMEOUT(r.pad->closed(), 10000);
        // The close is asked for exactly once, whatever the outcome.
        QCOMPARE(closing.count(), 1);
        QCOMPARE(r.pad->tag, tag);
        QCOMPARE(r.folders, folders);
        QCOMPARE(r.pad->LabelInfoVxod, prompt);
        // Only a check that brought the clients file stores the login; the test login stores
        // nothing.
        const bool stores = comes;
        QCOMPARE(r.stored(SettingsKeys::Key::kvlogin), stores ? typedPhone : QString());
        QCOMPARE(r.stored(SettingsKeys::Key::kvPassw), stores ? pin : QString());
        QCOMPARE(r.stored(SettingsKeys::Key::KlName),
                 stores ? QStringLiteral("Иванов (старший)") : QString());
        // The programs tab is visible after every outcome.
        QCOMPARE(r.state.view.isVisible(ControlNames::TabPrograms), true);
        // The add button turns into a delete button exactly when the clients file came, and the
        // connection list is hidden then.
        QCOMPARE(r.state.ButtAddUrLicLook == AddButtonLook::DeleteItem, comes);
        QCOMPARE(r.state.view.isVisible(ControlNames::ComboUrLic), !comes);
        // value(0) gives an empty string when no download ran, as in the test login.
        QCOMPARE(r.state.PersonalFolder, folders.value(0));
    }

    // A download still under way when the wait runs out is awaited, and no second one starts.
    void slowDownloadAwaited() {
        PadRig r;
        // The job only records the folder, so the download stays busy until finish() is called.
        r.finishAtOnce = false;
        r.fileComes = true;
        r.pad->FormShow();
        r.type(phone + QStringLiteral("00420"));
        // The last of the forty steps, and some time past it.
        QTRY_COMPARE_WITH_TIMEOUT(r.pad->LabelInfoVxod, QStringLiteral("40"), 10000);
        // A further 100 ms after the last step: still open, and no second attempt was started.
        QTest::qWait(100);
        QVERIFY(!r.pad->closed());
        QCOMPARE(r.folders.size(), 1);
        // Ending the download by hand lets the awaited check succeed.
        r.finish();
        QTRY_VERIFY_WITH_TIMEOUT(r.pad->closed(), 10000);
        QCOMPARE(r.pad->tag, LoginPad::Success);
        // Still one download: the late result was used instead of a retry.
        QCOMPARE(r.folders.size(), 1);
    }

    // What the last login left: a login by itself, the PIN only, or the phone again when the stored
    // values are no phone and PIN.
    void storedLogin_data() {
        QTest::addColumn<QString>("storedPhone");
        QTest::addColumn<QString>("storedPin");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("byItself");
        // The enum goes into an int column, and is cast back for the compare.
        const int phoneRow = int(LoginPad::Row::Phone), pinRow = int(LoginPad::Row::Pin);
        // A valid phone and PIN: the pad closes by itself.
        QTest::newRow("both") << phone << "00420" << pinRow << true;
        // A valid phone without a PIN opens on the PIN row with the phone filled in.
        QTest::newRow("phone only") << phone << "" << pinRow << false;
        QTest::newRow("nothing") << ""
                                 << "" << phoneRow << false;
        // A phone that fails the check is not used, and the pad opens on the phone row.
        QTest::newRow("phone of 9 digits") << "012345678"
                                           << "00420" << phoneRow << false;
        QTest::newRow("phone with a letter") << "01234567a9"
                                             << "00420" << phoneRow << false;
        // Twenty digits, more than any 64-bit integer can hold.
        QTest::newRow("huge phone") << "99999999999999999999"
                                    << "00420" << phoneRow << false;
        // A PIN with a bad stored value still keeps the good phone: the PIN row, without closing
        // by itself.
        QTest::newRow("PIN of 4 digits") << phone << "0042" << pinRow << false;
        QTest::newRow("PIN not a number") << phone << "1e3" << pinRow << false;
        // Digits from another script are not taken as a PIN.
        QTest::newRow("PIN in Arabic digits") << phone << "١٢٣٤٥" << pinRow << false;
    }
    void storedLogin() {
        QFETCH(QString, storedPhone);
        QFETCH(QString, storedPin);
        QFETCH(int, row);
        QFETCH(bool, byItself);
        PadRig r;
        QVERIFY(r.store(storedPhone, storedPin));
        // The spy is attached before FormShow, so a close count asked for during it is counted
        // too.
        QSignalSpy counting(r.pad.get(), &LoginPad::closeCountRequested);
        r.pad->FormShow();
        QCOMPARE(int(r.pad->row()), row);
        if (!byItself) {
            // The phone is only shown when the pad opens on the PIN row.
            QCOMPARE(r.pad->TelinputText, row == int(LoginPad::Row::Pin) ? phone : QString());
            QCOMPARE(r.pad->LabelInfoVxod, row == int(LoginPad::Row::Pin)
                                               ? QStringLiteral("Здравствуйте! Иванов (введите пинкод)")
                                               : QStringLiteral("Введите номер телефона (10 цифр)"));
            // A short wait lets any pending timer fire before checking that no close count was
            // asked for.
            QTest::qWait(20);
            QCOMPARE(counting.count(), 0);
            return;
        }
        // The greeting first; the close count after it. No server is asked.
        QCOMPARE(r.pad->LabelInfoVxod, QStringLiteral("Здравствуйте! Иванов"));
        QTRY_COMPARE(counting.count(), 1);
        QCOMPARE(r.pad->tagString, LoginPad::AutoClose);
        QCOMPARE(r.pad->tag, LoginPad::Success);
        // The login counts as done, and the personal folder is built from the stored PIN and
        // phone, without any download.
        QVERIFY(r.state.TryVxod);
        QCOMPARE(r.state.PersonalFolder, QStringLiteral("kl-420-") + phone);
        QVERIFY(r.folders.isEmpty());
    }
};

// QTEST_MAIN runs every private slot, once for each data row; the moc include is needed because
// Q_OBJECT sits in a .cpp file.
QTEST_MAIN(TestLoginPad)
#include "test_login_pad.moc"
