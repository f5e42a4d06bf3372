// Every question reaches its action through the one dispatcher, found by the question's text.
#include "app_state.h"
#include "feedback_recorder.h"
#include "job_names.h"
#include "job_queue.h"
#include "question_dispatcher.h"
#include "settings_file.h"
#include "write_fault.h"

#include <QTemporaryDir>
#include <QtTest>

// Feeds questions to QuestionDispatcher through a FeedbackRecorder. It checks which Operations
// callbacks and queued jobs run, which kind and default each question carries, and which state
// flags and saved settings each answer changes.
class TestQuestionDispatcher : public QObject {
    Q_OBJECT

    QTemporaryDir docs_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<FeedbackRecorder> feedback_;
    std::unique_ptr<Operations> ops_;
    std::unique_ptr<JobQueue> jobs_;
    std::unique_ptr<QuestionDispatcher> dispatcher_;
    // Names of the callbacks and jobs that ran, in order of running; init empties it.
    QStringList ran_;

private slots:
    // Points KAVRIO_DOCUMENTS at the temporary folder before any test runs, so the settings the
    // tests write stay inside it.
    void initTestCase() { qputenv("KAVRIO_DOCUMENTS", docs_.path().toUtf8()); }

    // Every test gets a new state, recorder, operations and queue, so no answer, flag or recorded
    // question carries over from one test to the next.
    void init() {
        state_ = std::make_unique<AppState>();
        feedback_ = std::make_unique<FeedbackRecorder>();
        ops_ = std::make_unique<Operations>();
        jobs_ = std::make_unique<JobQueue>();
        dispatcher_ = std::make_unique<QuestionDispatcher>(*state_, *feedback_, *ops_, *jobs_);
        ran_.clear();
        // record builds a callback that appends its name to ran_. The five ops_ members below are
        // replaced by such callbacks, so a call shows up by name.
        auto record = [this](const char *name) {
            return [this, name] { ran_ << QString::fromLatin1(name); };
        };
        ops_->initNewZaiavk = record("initNewZaiavk");
        ops_->DialogSelDate = record("DialogSelDate");
        ops_->DialogPrimZakaz = record("DialogPrimZakaz");
        ops_->ButtOKClick = record("ButtOKClick");
        ops_->ProcOplata = record("ProcOplata");
        // Placing an order goes through the job queue, so "job" appears in ran_ only after
        // actions() drains the queue.
        jobs_->registerJob(JobNames::PlaceOrder, [this](const QString &) { ran_ << QStringLiteral("job"); });
    }

    void actions_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("expected");
        const int yes = ResultYes, no = ResultNo;
        QTest::newRow("cancel yes") << QuestionTexts::CancelOrder << yes << QStringList{"initNewZaiavk"};
        QTest::newRow("cancel no") << QuestionTexts::CancelOrder << no << QStringList{};
        QTest::newRow("date yes") << QuestionTexts::SelectDate << yes << QStringList{"DialogSelDate"};
        QTest::newRow("date no") << QuestionTexts::SelectDate << no << QStringList{"ButtOKClick"};
        QTest::newRow("note yes") << QuestionTexts::CreateNote << yes << QStringList{"DialogPrimZakaz"};
        QTest::newRow("note no") << QuestionTexts::CreateNote << no << QStringList{"ButtOKClick"};
        // A preamble before CRLF still lets the place question run its job. The capitalised text
        // runs nothing, so the match is case-sensitive, and a no runs nothing either.
        QTest::newRow("place with preamble")
            << QStringLiteral("Нумерация: авто\r\nоформить заявку?") << yes << QStringList{"job"};
        QTest::newRow("place capitalised") << QStringLiteral("Оформить заявку?") << yes << QStringList{};
        QTest::newRow("place no") << QStringLiteral("оформить заявку?") << no << QStringList{};
        // Unlike placing, the payment question starts with a capital and carries an amount; yes
        // runs ProcOplata.
        QTest::newRow("payment") << QStringLiteral("Оформить оплату 500?") << yes
                                 << QStringList{"ProcOplata"};
        // Yes to updating the program calls none of the recorded operations and queues no job.
        QTest::newRow("update program") << QuestionTexts::UpdateProgram << yes << QStringList{};
    }
    void actions() {
        QFETCH(QString, question);
        QFETCH(int, answer);
        QFETCH(QStringList, expected);
        // answerNext sets the reply the recorder gives to the next question. Each ask must record
        // exactly one question, with its text exactly as passed.
        feedback_->answerNext(answer);
        dispatcher_->ask(question);
        jobs_->drain();
        QCOMPARE(ran_, expected);
        QCOMPARE(feedback_->questions.size(), 1);
        QCOMPARE(feedback_->questions.first().text, question);
    }

    void kindsAndDefaults_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<int>("defaultResult");
        QTest::newRow("cancel") << QuestionTexts::CancelOrder << true << ResultYes;
        QTest::newRow("date") << QuestionTexts::SelectDate << false << ResultYes;
        QTest::newRow("note") << QuestionTexts::CreateNote << false << ResultNo;
        QTest::newRow("place") << QStringLiteral("оформить заявку?") << false << ResultYes;
        QTest::newRow("exit") << QuestionTexts::ExitProgram << true << ResultYes;
        QTest::newRow("exit with an order") << QuestionTexts::ExitWithOrder << true << ResultNo;
        QTest::newRow("logout") << QuestionTexts::Logout << true << ResultNo;
    }
    void kindsAndDefaults() {
        QFETCH(QString, question);
        QFETCH(bool, warning);
        QFETCH(int, defaultResult);
        // deferAnswers leaves the question unanswered, so only its kind and default answer are
        // checked, with no action run.
        feedback_->deferAnswers = true;
        dispatcher_->ask(question);
        QCOMPARE(feedback_->questions.first().kind == QuestionKind::Warning, warning);
        QCOMPARE(feedback_->questions.first().defaultResult, defaultResult);
    }

    void flagsOfTheOrderStages() {
        state_->KeyFormPrimOK = true;
        state_->Dat1Sel = QDate(2021, 12, 21);
        // Calling AsinDialogRez directly skips asking. No to the date clears the note flag and the
        // chosen date, and sets KeyFormDatSel.
        dispatcher_->AsinDialogRez(QuestionTexts::SelectDate, ResultNo);
        QVERIFY(!state_->KeyFormPrimOK);
        QVERIFY(state_->KeyFormDatSel);
        QVERIFY(state_->Dat1Sel.isNull());

        state_->TextPrimZakaz = QStringLiteral("после обеда");
        state_->KeyFormDatSel = false;
        // KeyFormDatSel was reset just before, so its true value here comes from this call. No to
        // the note also sets the note flag and empties the note text.
        dispatcher_->AsinDialogRez(QuestionTexts::CreateNote, ResultNo);
        QVERIFY(state_->KeyFormDatSel);
        QVERIFY(state_->KeyFormPrimOK);
        QVERIFY(state_->TextPrimZakaz.isEmpty());
    }

    void exitAndLogout() {
        // The call with true stores the number under kvlogin; the later calls with false read it
        // back.
        RecReadParamNastr(*state_, *feedback_, true, QStringLiteral("kvlogin"), QStringLiteral("kvlogin"),
                          QStringLiteral("79001234567"));
        // No to logout requests no close and keeps the login. Yes requests one close and leaves
        // the login empty, and yes to exit adds a second close.
        dispatcher_->AsinDialogRez(QuestionTexts::Logout, ResultNo);
        QCOMPARE(feedback_->closeRequests, 0);
        QCOMPARE(RecReadParamNastr(*state_, *feedback_, false, QStringLiteral("kvlogin"),
                                   QStringLiteral("kvlogin"), {}),
                 QStringLiteral("79001234567"));

        dispatcher_->AsinDialogRez(QuestionTexts::Logout, ResultYes);
        QCOMPARE(feedback_->closeRequests, 1);
        QCOMPARE(RecReadParamNastr(*state_, *feedback_, false, QStringLiteral("kvlogin"),
                                   QStringLiteral("kvlogin"), {}),
                 QString());

        dispatcher_->AsinDialogRez(QuestionTexts::ExitProgram, ResultYes);
        QCOMPARE(feedback_->closeRequests, 2);
    }

    // A logout that cannot clear the saved login keeps the window, and the agent reads why.
    void logoutThatCannotClearTheLoginStays() {
        QVERIFY(RecWriteParamNastr(*state_, *feedback_, SettingsKeys::Key::kvlogin,
                                   QStringLiteral("79001234567")));
        {
            // The fault object is destroyed at the closing brace, before the login is read back
            // below.
            const WriteFault fault(AtomicWriter::Step::Sync, QStringLiteral("kavrio.ini"));
            dispatcher_->AsinDialogRez(QuestionTexts::Logout, ResultYes);
        }
        QCOMPARE(feedback_->closeRequests, 0);
        QCOMPARE(feedback_->alerts.size(), 1);
        // The alert must name the settings file's path; QVERIFY2 prints the alert when it does
        // not.
        QVERIFY2(feedback_->alerts.first().contains(settingsFilePath()),
                 qPrintable(feedback_->alerts.first()));
        QCOMPARE(RecReadParamNastr(*state_, *feedback_, false, SettingsKeys::Key::kvlogin, {}),
                 QStringLiteral("79001234567"));
    }
};

// Runs the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(TestQuestionDispatcher)
#include "test_question_dispatcher.moc"
