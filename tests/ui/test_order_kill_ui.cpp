// The program killed in the middle of an order (kill -9, as a dead battery would): started again,
// the order comes back, and placed, its file holds exactly the lines typed before the kill.
// Killed while placing an order, at any file step or moment, the next start finds the order
// either placed once or brought back to be placed, never both and never neither.
// The killed program is this test itself, run again for one of its child functions only.
#include "atomic_write.h"
#include "control_names.h"
#include "demo_installation.h"
#include "job_names.h"
#include "message_boxes.h"
#include "remove_file.h"
#include "widget_names.h"

#include <QComboBox>
#include <QDirIterator>
#include <QHash>
#include <QMap>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {
// Set in the child to what it does: "type" or "place".
const char *const ChildMark = "KAVRIO_KILLED_CHILD";
// The file step of placing the child dies at; 0 is right after "Да", before the job runs.
const char *const KillAtStep = "KAVRIO_KILL_AT_STEP";
const QString RestoredText = QStringLiteral("Восстановлена незавершенная заявка");
const QString OrderCode = QStringLiteral("001"); // the demo installation's "Код"

bool isChild(const char *mode) {
    return qgetenv(ChildMark) == mode;
}

void say(const QString &line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Chooses a client and types two quantities as the agent would; the lines as the order file is to
// hold them, or none when there were not two goods to type.
QStringList typeTwoLines(Tmain &w) {
    w.selectTab(ControlNames::TabZaiav);
    w.jobs().drain();
    QTest::keyClick(w.findChild<QComboBox *>(ControlNames::ComboKlients), Qt::Key_Down);
    GoodsListModel &rows = w.order().model;
    if (rows.count() < 2)
        return {};
    QStringList typed;
    for (int row = 0; row < 2; ++row) {
        w.order().goods.ListTov1Change(row);
        w.order().keypad.bCalc_Click(QString::number(2 + 3 * row), KeypadSource::Strip);
        typed << rows.row(row).shifr_r + QLatin1Char(';') + rows.row(row).priceText + QLatin1Char(';') +
                     rows.row(row).zaiav + QLatin1Char(';');
    }
    return typed;
}

// The lines the child said it typed ("typed a b"), from everything it printed.
QStringList saidTyped(const QByteArray &output) {
    const qsizetype at = output.indexOf("typed ");
    const qsizetype end = at < 0 ? -1 : output.indexOf('\n', at);
    if (end < 0)
        return {};
    return QString::fromUtf8(output.mid(at + 6, end - at - 6).trimmed()).split(QLatin1Char(' '));
}

// Answers every message the window shows, and says no to any question; what they said.
QStringList answerBoxes() {
    QStringList told;
    for (QMessageBox *box = nullptr; (box = openBox(WidgetNames::AlertBox)) || (box = openQuestion());) {
        told << box->text().simplified();
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->button(QMessageBox::No)->click();
    }
    return told;
}

// One order as the work folder holds it: the goods lines of each of its copies, and whether one of
// them is where orders leave from (its own file in the outbox, or its entry in the collection file)
// rather than only the archive.
struct PlacedOrder {
    QList<QStringList> copies;
    bool leaves = false;
};

// Every order placed in the work folder, by its stamp: the outbox files and the archive copies
// are named by it, the collection file ends each order's header with it.
using PlacedOrders = QMap<QString, PlacedOrder>;

PlacedOrders placedOrders(const QString &work) {
    PlacedOrders placed;
    const QString suffix = QLatin1Char('.') + OrderCode;
    auto addFile = [&placed, &suffix](const QString &path, bool leaves) {
        QStringList lines;
        if (!readTextLines(path, &lines).ok())
            lines = QStringList{QString(), QStringLiteral("(unreadable)")};
        PlacedOrder &order = placed[QFileInfo(path).fileName().chopped(suffix.size())];
        order.copies << lines.mid(1);
        order.leaves = order.leaves || leaves;
    };
    for (const QString &name : QDir(work).entryList({QLatin1Char('*') + suffix}, QDir::Files))
        addFile(joinPath(work, name), true);
    QDirIterator archive(joinPath(work, QStringLiteral("reservMail")), {QLatin1Char('*') + suffix},
                         QDir::Files, QDirIterator::Subdirectories);
    while (archive.hasNext())
        addFile(archive.next(), false);
    QStringList collection;
    if (readTextLines(joinPath(work, QStringLiteral("zakaz.txt")), &collection).ok()) {
        QStringList *copy = nullptr;
        for (const QString &line : collection) {
            if (line.startsWith(QLatin1Char('@'))) {
                PlacedOrder &order = placed[line.section(QLatin1Char(';'), -1)];
                order.leaves = true;
                order.copies << QStringList();
                copy = &order.copies.last();
            } else if (copy && !line.isEmpty()) {
                *copy << line;
            }
        }
    }
    return placed;
}

// What is wrong with the one order placed: it would never leave, or a copy does not hold exactly
// the typed lines.
QString wrongOrder(const PlacedOrders &placed, const QStringList &typed) {
    if (!placed.first().leaves)
        return QStringLiteral("only its archive copy is there: it would never be sent");
    for (const QStringList &copy : placed.first().copies)
        if (copy != typed)
            return QStringLiteral("a copy of the order holds [%1], typed [%2]")
                .arg(copy.join(QLatin1Char(' ')), typed.join(QLatin1Char(' ')));
    return QString();
}

// The settings of the two ways an order leaves: a file of its own kept in the outbox, or its lines
// added to the collection file.
QStringList connectionKeys(const QString &mode) {
    if (mode == QStringLiteral("outbox"))
        return {QStringLiteral("Авто отправка FTP=Да"), QStringLiteral("Не отправлять заявку сразу=Да")};
    return {};
}

// One killed program on a demo installation of its own.
struct KilledRun {
    DemoInstallation demo;
    QProcess child;
    QByteArray output;
    int killAt = -1; // the file step the child dies at itself; below 0, the parent kills it
    int delayMs = 0; // how long after the child starts placing the parent kills it
    bool killTimed = false;

    bool start(const QString &mode) {
        if (!demo.generate() || !demo.writeSettings(demo.work, connectionKeys(mode)))
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildMark), QStringLiteral("place"));
        if (killAt >= 0)
            env.insert(QString::fromLatin1(KillAtStep), QString::number(killAt));
        env.insert(QStringLiteral("KAVRIO_DOCUMENTS"), demo.docs.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        QObject::connect(&child, &QProcess::readyReadStandardOutput, &child, [this] {
            output += child.readAllStandardOutput();
            if (killAt < 0 && !killTimed && output.contains("placing\n")) {
                killTimed = true;
                QTimer::singleShot(delayMs, &child, [this] { child.kill(); });
            }
        });
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("placeAndDie")});
        return child.waitForStarted();
    }

    bool killedAtItsStep() const {
        return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 9 &&
               !output.contains("placed after");
    }
    bool placedUnkilled() const {
        return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
               output.contains("placed after");
    }
    bool killedByParent() const { return child.exitStatus() == QProcess::CrashExit; }

    QString childOutput() const { return QString::fromUtf8(output.right(600)).simplified(); }

    // Starts the program again on the killed one's folder; empty when the order came out right.
    QString judge() {
        const QStringList typed = saidTyped(output);
        if (typed.size() != 2)
            return QStringLiteral("the child typed nothing: ") + childOutput();
        qputenv("KAVRIO_DOCUMENTS", demo.docs.path().toUtf8());
        std::unique_ptr<Tmain> w = DemoInstallation::open();
        if (!w)
            return QStringLiteral("the window did not open");
        w->selectTab(ControlNames::TabZaiav);
        w->jobs().drain();
        QStringList told = answerBoxes();
        const bool restored = told.join(QLatin1Char('\n')).contains(RestoredText);
        PlacedOrders placed = placedOrders(demo.work);
        if (placed.size() == 1 && !restored)
            return wrongOrder(placed, typed);
        if (placed.isEmpty() && restored) {
            w->state().VidDokAll = w->state().menuOKItems.value(0);
            w->jobs().post(JobNames::PlaceOrder);
            w->jobs().drain();
            told += answerBoxes();
            placed = placedOrders(demo.work);
            if (placed.size() != 1)
                return QStringLiteral("restored, then placed: %1 orders; told: %2")
                    .arg(placed.size())
                    .arg(told.join(QStringLiteral(" | ")));
            return wrongOrder(placed, typed);
        }
        if (placed.isEmpty())
            return QStringLiteral("lost: no order file and nothing restored; told: ") +
                   told.join(QStringLiteral(" | "));
        if (restored)
            return QStringLiteral("placed twice: its file is there and it was restored as unfinished");
        return QStringLiteral("%1 orders placed").arg(placed.size());
    }
};

// What went wrong and in which runs (by kill step or delay), a line for each kind of fault: the
// whole picture fits in one message.
class Failures {
public:
    void add(int run, const QString &what) {
        if (!runs_.contains(what))
            kinds_ << what;
        runs_[what] << run;
    }
    bool isEmpty() const { return kinds_.isEmpty(); }
    // Each kind with its runs, those in a row as a range: "steps 6-31: placed twice".
    QString summary(const QString &runs) const {
        QStringList lines;
        for (const QString &what : kinds_) {
            QList<int> which = runs_.value(what);
            std::sort(which.begin(), which.end());
            which.erase(std::unique(which.begin(), which.end()), which.end());
            QStringList ranges;
            for (qsizetype i = 0; i < which.size();) {
                qsizetype last = i;
                while (last + 1 < which.size() && which.at(last + 1) <= which.at(last) + 1)
                    ++last;
                ranges << (last == i ? QString::number(which.at(i))
                                     : QStringLiteral("%1-%2").arg(which.at(i)).arg(which.at(last)));
                i = last + 1;
            }
            lines << runs + QLatin1Char(' ') + ranges.join(QStringLiteral(", ")) + QStringLiteral(": ") +
                         what;
        }
        return lines.join(QLatin1Char('\n'));
    }

private:
    QStringList kinds_;
    QHash<QString, QList<int>> runs_;
};

// Children at once: each spends most of its life waiting for its draft to be written.
constexpr int Batch = 6;

// Starts the runs together and waits until every child has ended; false when one would not start
// or did not end in a minute (then it is killed), with the reason in *failures.
bool runTogether(const std::vector<std::unique_ptr<KilledRun>> &runs, const QString &mode,
                 const std::function<int(const KilledRun &)> &which, Failures *failures) {
    for (const auto &run : runs)
        if (!run->start(mode)) {
            failures->add(which(*run), QStringLiteral("the child did not start"));
            return false;
        }
    auto running = [&runs] {
        for (const auto &run : runs)
            if (run->child.state() != QProcess::NotRunning)
                return true;
        return false;
    };
    // An event loop, not a poll: the kill timers fire when they are due.
    QEventLoop loop;
    for (const auto &run : runs)
        QObject::connect(&run->child, &QProcess::finished, &loop, [&loop, &running] {
            if (!running())
                loop.quit();
        });
    QTimer hang;
    hang.setSingleShot(true);
    QObject::connect(&hang, &QTimer::timeout, &loop, &QEventLoop::quit);
    hang.start(60000);
    if (running())
        loop.exec();
    if (!running())
        return true;
    for (const auto &run : runs) {
        if (run->child.state() != QProcess::NotRunning)
            failures->add(which(*run), QStringLiteral("the child hung: ") + run->childOutput());
        run->child.kill();
        run->child.waitForFinished();
    }
    return false;
}

// The child's window with two lines typed, said on its output; nullptr when it could not type them.
std::unique_ptr<Tmain> openAndType() {
    std::unique_ptr<Tmain> w = DemoInstallation::open();
    if (!w)
        return nullptr;
    const QStringList typed = typeTwoLines(*w);
    if (typed.size() != 2)
        return nullptr;
    say(QStringLiteral("typed ") + typed.join(QLatin1Char(' ')));
    return w;
}
} // namespace

class TestOrderKillUi : public QObject {
    Q_OBJECT
private slots:
    // In the child only: types two lines on the real window, says which, and waits to be killed.
    void typeAndWait() {
        if (!isChild("type"))
            QSKIP("runs only in the program that is killed");
        std::unique_ptr<Tmain> w = openAndType();
        QVERIFY(w);
        QTest::qWait(60000);
    }

    // In the child only: types two lines, places the order as "Да" does and dies at the file step
    // it is given; without one it says "placing" and waits for the parent's kill.
    void placeAndDie() {
        if (!isChild("place"))
            QSKIP("runs only in the program that is killed");
        std::unique_ptr<Tmain> w = openAndType();
        QVERIFY(w);
        bool stepGiven = false;
        const int killAt = qEnvironmentVariableIntValue(KillAtStep, &stepGiven);
        int steps = 0;
        if (stepGiven) {
            auto step = [&steps, killAt] {
                if (++steps == killAt)
                    std::_Exit(9);
                return false;
            };
            AtomicWriter::setFaultHook([step](AtomicWriter::Step, const QString &) { return step(); });
            setRemoveFaultHook([step](const QString &) { return step(); });
        }
        say(QStringLiteral("placing"));
        w->state().VidDokAll = w->state().menuOKItems.value(0);
        w->jobs().post(JobNames::PlaceOrder);
        if (stepGiven && killAt == 0)
            std::_Exit(9);
        w->jobs().drain();
        AtomicWriter::setFaultHook({});
        setRemoveFaultHook({});
        say(QStringLiteral("placed after %1 file steps").arg(steps));
        if (!stepGiven)
            QTest::qWait(60000);
    }

    void killedProgramLosesNothing() {
        if (qEnvironmentVariableIsSet(ChildMark))
            QSKIP("the child only types");
        DemoInstallation demo;
        QVERIFY(demo.generate());
        QVERIFY(demo.writeSettings(demo.work));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildMark), QStringLiteral("type"));
        env.insert(QStringLiteral("KAVRIO_DOCUMENTS"), demo.docs.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("typeAndWait")});
        QVERIFY(child.waitForStarted());
        QByteArray output;
        QStringList typed;
        for (int i = 0; i < 600 && typed.isEmpty(); ++i) {
            child.waitForReadyRead(100);
            output += child.readAllStandardOutput();
            typed = saidTyped(output);
        }
        QVERIFY2(!typed.isEmpty(), output.constData());
        QCOMPARE(typed.size(), 2);
        // Each key is on disk when it returns: the program dies the moment it has said what it typed.
        child.kill();
        QVERIFY(child.waitForFinished());

        std::unique_ptr<Tmain> w = DemoInstallation::open();
        QVERIFY(w);
        w->selectTab(ControlNames::TabZaiav);
        w->jobs().drain();
        QMessageBox *restored = nullptr;
        QTRY_VERIFY((restored = openBox(WidgetNames::AlertBox)));
        QVERIFY2(restored->text().contains(QStringLiteral("Восстановлена незавершенная заявка: строк 2.")),
                 qPrintable(restored->text()));
        restored->button(QMessageBox::Ok)->click();
        // Placed as "yes" to "оформить заявку?" places it.
        w->state().VidDokAll = w->state().menuOKItems.value(0);
        w->jobs().post(JobNames::PlaceOrder);
        w->jobs().drain();
        QStringList placed;
        QVERIFY(readTextLines(joinPath(demo.work, QStringLiteral("oneZ.txt")), &placed).ok());
        QCOMPARE(placed.mid(1), typed);
    }

    void killedAtEveryFileStep_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("outbox") << QStringLiteral("outbox");
        QTest::newRow("collection") << QStringLiteral("collection");
    }
    // The child dies before the N-th file step of placing, for N = 0, 1, 2, ... until it places
    // the order whole; every run is judged.
    void killedAtEveryFileStep() {
        if (qEnvironmentVariableIsSet(ChildMark))
            QSKIP("runs only in the parent");
        QFETCH(QString, mode);
        const auto step = [](const KilledRun &run) { return run.killAt; };
        Failures failures;
        QString steps; // how many file steps placing took
        bool placedWhole = false;
        bool childFailed = false; // a child that fails at one step fails at every one
        for (int first = 0; first <= 200 && !placedWhole && !childFailed; first += Batch) {
            std::vector<std::unique_ptr<KilledRun>> runs;
            for (int n = first; n < first + Batch; ++n) {
                runs.push_back(std::make_unique<KilledRun>());
                runs.back()->killAt = n;
            }
            if (!runTogether(runs, mode, step, &failures))
                break;
            for (const auto &run : runs) {
                if (run->placedUnkilled()) {
                    placedWhole = true;
                    const qsizetype at = run->output.indexOf("placed after");
                    steps = QString::fromUtf8(run->output.mid(at, run->output.indexOf('\n', at) - at));
                } else if (!run->killedAtItsStep()) {
                    failures.add(run->killAt, QStringLiteral("the child failed: ") + run->childOutput());
                    childFailed = true;
                    continue;
                }
                if (const QString wrong = run->judge(); !wrong.isEmpty())
                    failures.add(run->killAt, wrong);
            }
        }
        if (!placedWhole && failures.isEmpty())
            failures.add(200, QStringLiteral("the child never placed the order whole"));
        QVERIFY2(failures.isEmpty(),
                 qPrintable(QStringLiteral("(%1)\n").arg(steps) + failures.summary(QStringLiteral("steps"))));
    }

    void killedAtRandomMoments_data() { killedAtEveryFileStep_data(); }
    // The parent kills the child 0-300 ms after it starts placing, as a dead battery would. Placing
    // takes a phone hundreds of milliseconds and a desktop tens: half the kills come in the first 40.
    void killedAtRandomMoments() {
        if (qEnvironmentVariableIsSet(ChildMark))
            QSKIP("runs only in the parent");
        QFETCH(QString, mode);
        const auto delay = [](const KilledRun &run) { return run.delayMs; };
        constexpr int Runs = 12;
        QRandomGenerator random(3);
        Failures failures;
        for (int first = 0; first < Runs; first += Batch) {
            std::vector<std::unique_ptr<KilledRun>> runs;
            for (int i = first; i < std::min(first + Batch, Runs); ++i) {
                runs.push_back(std::make_unique<KilledRun>());
                runs.back()->delayMs = int(random.bounded(i % 2 ? 301 : 41));
            }
            if (!runTogether(runs, mode, delay, &failures))
                break;
            for (const auto &run : runs) {
                if (!run->killedByParent())
                    failures.add(run->delayMs, QStringLiteral("the child failed: ") + run->childOutput());
                else if (const QString wrong = run->judge(); !wrong.isEmpty())
                    failures.add(run->delayMs, wrong);
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.summary(QStringLiteral("killed at ms"))));
    }
};

QTEST_MAIN(TestOrderKillUi)
#include "test_order_kill_ui.moc"
