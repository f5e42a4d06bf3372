// The order in progress has one keeper from the first key to the office: every change is on disk
// when it returns, a reload or another company sets the order aside and brings it back, a restart
// after a kill brings it back as it was, and an order whose file exists never comes back to be
// placed twice. A draft read back is outside input: what it holds is checked against the
// references now loaded.
#include "atomic_write.h"
#include "clock.h"
#include "codepage.h"
#include "control_names.h"
#include "job_names.h"
#include "order_fixture.h"
#include "write_fault.h"

#include <QFile>
#include <QRandomGenerator>
#include <memory>

namespace {
const QDateTime Now(QDate(2021, 12, 20), QTime(14, 30, 5));
const QStringList Companies{"Альфа", "Бета"};

QStringList fileLines(const QString &path) {
    QStringList lines;
    return readTextLines(path, &lines).ok() ? lines : QStringList{QStringLiteral("<missing>")};
}

// Code and quantity of each line, as the order file or the draft gives them: what the agent typed.
QStringList typedOf(const QVector<OrderDraft::Line> &lines) {
    QStringList typed;
    for (const OrderDraft::Line &line : lines)
        typed << line.code + QLatin1Char(';') + line.quantity;
    typed.sort();
    return typed;
}

QStringList draftOnDisk(const QString &company) {
    if (!QFile::exists(orderDraftPath(company)))
        return {};
    return typedOf(parseOrderDraft(fileLines(orderDraftPath(company))).draft.lines);
}

// The first company's draft of an order of 3 bottles of water for client.
QStringList waterDraft(const QString &client) {
    OrderDraft draft;
    draft.connection = Companies.at(0);
    draft.client = client;
    draft.lines = {{"ABC0000001", "25,5", "3"}};
    return orderDraftText(draft);
}

// Two companies, each with its work folder, and the documents folder their drafts live in. The
// program on them can be dropped without a word, as a kill drops it, and started again.
struct Life {
    QTemporaryDir docs;
    std::unique_ptr<OrderFixture> f;
    int company = 0;

    Life() {
        for (int c = 0; c < 2; ++c) {
            QDir().mkpath(work(c));
            if (!writeTextLines(joinPath(work(c), QStringLiteral("spr_kl.txt")), demoClients()) ||
                !writeTextLines(joinPath(work(c), QStringLiteral("spr_tov.txt")), demoGoods()))
                qFatal("the references cannot be written");
        }
        start(0);
    }
    QString work(int c) const { return joinPath(docs.path(), QStringLiteral("work") + QString::number(c)); }
    AppState &state() { return f->state; }

    // A program started on company c, as the start-up chooses it and loads its references.
    void start(int c) {
        f = std::make_unique<OrderFixture>();
        qputenv("KAVRIO_DOCUMENTS", docs.path().toUtf8());
        AppState &s = f->state;
        s.ComboUrLic.setItems(Companies);
        s.pReservMail = joinPath(QStringLiteral("reservMail"), QStringLiteral("2021"));
        s.otpravkaFTP = true;
        f->jobs.registerPrefixJob(JobNames::UploadPrefix, [](const QString &) {});
        for (const QString &job : {JobNames::Synchronise, JobNames::FillOrderTab})
            f->jobs.registerJob(job, [](const QString &) {});
        choose(c);
    }
    // The company box: the order in progress goes aside, the company's settings and references come.
    void choose(int c) {
        f->ops.setOrderAside();
        company = c;
        AppState &s = f->state;
        s.ComboUrLic.setCurrentIndex(c);
        s.CurrSelUrConfigName = Companies.at(c);
        s.KodFileEx = QStringLiteral("00") + QString::number(c + 1);
        s.GlobDirName = withTrailingSeparator(work(c));
        s.PathSaveNowZ = s.GlobDirName;
        reload();
    }
    // "Обновить", or the settings saved: the references are loaded again, as the main window does.
    void reload() {
        f->state.allZagruz = false;
        f->refs.loader.ZapolnProgZaiav();
        f->order.keeper.tick();
    }
    QStringList onScreen() const { return typedOf(f->order.keeper.current().lines); }
    QString archive() const { return joinPath(state().PathSaveNowZ, state().pReservMail); }
    const AppState &state() const { return f->state; }
    QStringList placedFiles() const {
        return QDir(archive()).entryList({QStringLiteral("*.00?")}, QDir::Files, QDir::Name);
    }
    // Types keys into the first goods of group g whose name is name.
    void type(int group, const QString &name, const QString &keys) {
        if (f->state.view.isChecked(ControlNames::SwitchAllSklad))
            f->order.goods.SwitchAllSkladSwitch(false);
        f->chooseGroup(group);
        f->type(name, keys);
    }
};
} // namespace

class TestOrderKeeper : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        setClockForTests([] { return Now; });
    }
    void cleanupTestCase() { setClockForTests({}); }

    void textRoundTrip() {
        OrderDraft d;
        d.connection = QStringLiteral("Демо");
        d.client = QStringLiteral("17");
        d.timeStart = QStringLiteral("20.12.2021 14:30:05");
        d.date = QDate(2021, 12, 21);
        d.note = QStringLiteral("после 14");
        d.noteSettled = true;
        d.placing = QStringLiteral("1220143005.001");
        d.placingCollection = true;
        d.lines = {{"ABC0000001", "25,5", "3"}, {"ABC0000005", "60", "1,5"}};
        const DraftRead read = parseOrderDraft(orderDraftText(d));
        QVERIFY(read.valid);
        QCOMPARE(read.droppedLines, 0);
        QVERIFY(read.draft == d);
    }

    // Any company's name gives a file name every file system takes, readable where a message names
    // it, and two names two files.
    void draftPathOfAnyName() {
        const QStringList names{"Демо",
                                "Демо офис",
                                "ООО \"Ромашка\" / склад: 2*",
                                QString(300, QLatin1Char('a')),
                                QString(300, QLatin1Char('a')) + "b",
                                QString(300, QChar(0x0416)),
                                "..",
                                "a\\b|c?",
                                "a b",
                                "a%20b",
                                " a",
                                "a "};
        QSet<QString> paths;
        for (const QString &name : names) {
            const QString file = QFileInfo(orderDraftPath(name)).fileName();
            QVERIFY2(file.toUtf8().size() < 200, qPrintable(file));
            QVERIFY2(!file.startsWith(QLatin1Char(' ')) && !file.contains(QStringLiteral(" .")),
                     qPrintable(file));
            for (const QChar c : file)
                QVERIFY2(c.isLetterOrNumber() || QStringLiteral("-_.%,() ").contains(c), qPrintable(file));
            paths.insert(orderDraftPath(name));
        }
        QCOMPARE(paths.size(), names.size());
        QCOMPARE(QFileInfo(orderDraftPath(QStringLiteral("Демо офис"))).fileName(),
                 QStringLiteral("chernovik-Демо офис.txt"));
    }

    void damagedDraft_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("goods");
        QTest::addColumn<int>("dropped");
        const QString head = QStringLiteral("@chernovik;1");
        QTest::newRow("not a draft") << QStringList{"@17;авто|", "ABC0000001;25,5;3;"} << false << 0 << 0;
        QTest::newRow("empty") << QStringList{} << false << 0 << 0;
        QTest::newRow("bad lines dropped")
            << QStringList{head,     "ABC0000001;25,5;3;", "ABC0000002;abc;1;", "ABC0000003;10;много;",
                           ";10;1;", "ABC0000004;-5;1;",   "ABC0000005;60;1,5;"}
            << true << 2 << 4;
        QTest::newRow("a newer version's keys ignored")
            << QStringList{head, "Новый ключ=1", "ABC0000001;25,5;3;"} << true << 1 << 1;
    }
    void damagedDraft() {
        QFETCH(QStringList, lines);
        QFETCH(bool, valid);
        QFETCH(int, goods);
        QFETCH(int, dropped);
        const DraftRead read = parseOrderDraft(lines);
        QCOMPARE(read.valid, valid);
        QCOMPARE(int(read.draft.lines.size()), goods);
        QCOMPARE(read.droppedLines, dropped);
    }

    // Each change is on disk when it returns, with no timer: a kill right after a key loses nothing.
    void everyChangeIsOnDiskAtOnce() {
        Life life;
        const QString company = Companies.at(0);
        life.type(0, QStringLiteral("Вода"), QStringLiteral("5"));
        QCOMPARE(draftOnDisk(company), QStringList{"ABC0000001;5"});
        life.f->type(QStringLiteral("Вода"), QStringLiteral("9"));
        QCOMPARE(draftOnDisk(company), QStringList{"ABC0000001;59"});
        life.type(1, QStringLiteral("Сахар"), QStringLiteral("2"));
        QCOMPARE(draftOnDisk(company), (QStringList{"ABC0000001;59", "ABC0000005;2"}));
        life.f->order.keypad.bxDelete(KeypadSource::Strip);
        QCOMPARE(draftOnDisk(company), QStringList{"ABC0000001;59"});
        QCOMPARE(draftOnDisk(company), life.onScreen());
    }

    // "Обновить" with an order open: it comes back at once, whole, told, on a locked client, with
    // the prices of the references now loaded and the changed ones named.
    void reloadBringsTheOrderBack() {
        Life life;
        life.type(0, QStringLiteral("Вода"), QStringLiteral("3"));
        life.type(1, QStringLiteral("Сахар"), QStringLiteral("2"));
        const QString started = life.state().zTimeStart;
        QStringList goods = demoGoods();
        goods[1] = QStringLiteral("Вода;шт;10;27;ABC0000001;Цены\\Реализация:27");
        QVERIFY(writeTextLines(joinPath(life.work(0), QStringLiteral("spr_tov.txt")), goods));
        life.f->feedback.alerts.clear();
        life.reload();
        QCOMPARE(life.onScreen(), (QStringList{"ABC0000001;3", "ABC0000005;2"}));
        QCOMPARE(life.f->feedback.alerts.size(), 1);
        const QString told = life.f->feedback.alerts.first();
        QVERIFY2(told.contains(QStringLiteral("Восстановлена незавершенная заявка: строк 2.")),
                 qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("Вода: 25,5 → 27")), qPrintable(told));
        const AppState &s = life.state();
        QVERIFY(s.comboKlient_Enabled);
        QCOMPARE(s.zTimeStart, started);
        QVERIFY(!s.view.isEnabled(ControlNames::ComboKlients));
        for (const QString &button : {ControlNames::ButtOK, ControlNames::ButtonCancelZaia,
                                      ControlNames::ButtonViewDoc, ControlNames::ButtonSummaInfo})
            QVERIFY2(s.view.isEnabled(button), qPrintable(button));
        // The next key is kept, and placing sends the new price.
        life.f->type(QStringLiteral("Сахар"), QStringLiteral("5"));
        QCOMPARE(draftOnDisk(Companies.at(0)), (QStringList{"ABC0000001;3", "ABC0000005;25"}));
        life.f->writer.RecOK();
        QCOMPARE(fileLines(joinPath(life.work(0), QStringLiteral("oneZ.txt"))).mid(1),
                 (QStringList{"ABC0000001;27;3;", "ABC0000005;60;25;"}));
    }

    // Each company keeps its own order: another company shows none of it, and coming back brings it
    // back; a restart on the other company says where the order waits.
    void companiesKeepTheirOwnOrders() {
        Life life;
        life.type(0, QStringLiteral("Вода"), QStringLiteral("3"));
        life.choose(1);
        QVERIFY(!life.state().comboKlient_Enabled);
        QCOMPARE(life.onScreen(), QStringList{});
        QCOMPARE(life.state().zTimeStart, QString());
        QVERIFY(!life.state().view.isEnabled(ControlNames::ButtonCancelZaia));
        life.type(0, QStringLiteral("Сок"), QStringLiteral("7"));
        QCOMPARE(draftOnDisk(Companies.at(0)), QStringList{"ABC0000001;3"});
        QCOMPARE(draftOnDisk(Companies.at(1)), QStringList{"ABC0000002;7"});
        life.choose(0);
        QCOMPARE(life.onScreen(), QStringList{"ABC0000001;3"});
        life.choose(1);
        QCOMPARE(life.onScreen(), QStringList{"ABC0000002;7"});

        life.start(1); // killed and started on the other company
        QCOMPARE(life.onScreen(), QStringList{"ABC0000002;7"});
        life.f->feedback.alerts.clear();
        life.f->order.keeper.tellWaitingElsewhere();
        QCOMPARE(life.f->feedback.alerts.size(), 1);
        QVERIFY2(life.f->feedback.alerts.first().contains(QStringLiteral("«Альфа»")),
                 qPrintable(life.f->feedback.alerts.first()));
        life.choose(0);
        QCOMPARE(life.onScreen(), QStringList{"ABC0000001;3"});
    }

    // A draft that names its order's file: the order comes back only when the file was never made.
    void draftOfAPlacedOrder_data() {
        QTest::addColumn<QString>("found"); // what the kill left of the order's files
        QTest::addColumn<bool>("restored");
        QTest::newRow("nothing yet") << "" << true;
        QTest::newRow("in the outbox") << "outbox" << false;
        QTest::newRow("sent, in the archive") << "archive" << false;
        QTest::newRow("in the collection file") << "collection" << false;
        QTest::newRow("collection copy without its lines") << "orphan" << true;
    }
    void draftOfAPlacedOrder() {
        QFETCH(QString, found);
        QFETCH(bool, restored);
        Life life;
        life.type(0, QStringLiteral("Вода"), QStringLiteral("3"));
        const bool collection = found == QLatin1String("collection") || found == QLatin1String("orphan");
        const QString name = QStringLiteral("1220143005.001");
        QString error;
        QVERIFY(life.f->order.keeper.recordPlacing(name, collection, &error));
        QDir().mkpath(life.archive());
        const QStringList order{"@17;авто|TimeStart=20.12.2021 14:30:05|", "ABC0000001;25,5;3;"};
        if (found == QLatin1String("outbox"))
            QVERIFY(writeTextLines(joinPath(life.work(0), name), order));
        if (found == QLatin1String("archive") || collection)
            QVERIFY(writeTextLines(joinPath(life.archive(), name), order));
        if (found == QLatin1String("collection"))
            QVERIFY(writeTextLines(joinPath(life.work(0), QStringLiteral("zakaz.txt")),
                                   {order.first() + QStringLiteral(";1220143005"), order.last()}));

        life.start(0);
        QCOMPARE(life.state().comboKlient_Enabled, restored);
        QCOMPARE(life.onScreen(), restored ? QStringList{"ABC0000001;3"} : QStringList{});
        QCOMPARE(QFile::exists(orderDraftPath(Companies.at(0))), restored);
        const QString told = life.f->feedback.alerts.join(QLatin1Char('\n'));
        QVERIFY2(told.contains(restored ? QStringLiteral("Восстановлена незавершенная заявка")
                                        : QStringLiteral("была оформлена до закрытия программы")),
                 qPrintable(told));
        // Half an order's copy goes, so the reports never count an order the office never gets.
        if (found == QLatin1String("orphan"))
            QVERIFY(!QFile::exists(joinPath(life.archive(), name)));
        if (restored) {
            life.f->writer.RecOK();
            QCOMPARE(life.placedFiles().size(), 1);
        }
    }

    // After the order's file exists placing goes on (the stock lowered in the goods file, the name
    // lists, each step reported), and the screen may breathe meanwhile: a tick then must not keep
    // the placed order as a draft to come back.
    void aTickWhilePlacingKeepsNothing() {
        Life life;
        life.state().OstControl = true;
        life.type(0, QStringLiteral("Вода"), QStringLiteral("3"));
        // A draft that would come back, at each step placing reports once the order's file exists.
        QStringList unsafe;
        QObject::connect(&life.state().view, &ViewState::changed, [&life, &unsafe](const QString &name) {
            if (name != ControlNames::labelFullName || life.placedFiles().isEmpty())
                return;
            life.f->order.keeper.tick();
            const QString path = orderDraftPath(Companies.at(0));
            if (QFile::exists(path) && parseOrderDraft(fileLines(path)).draft.placing.isEmpty())
                unsafe << life.state().view.text(name) + QStringLiteral(": ") +
                              draftOnDisk(Companies.at(0)).join(QLatin1Char(' '));
        });
        life.f->writer.RecOK();
        QCOMPARE(life.placedFiles().size(), 1);
        QCOMPARE(unsafe, QStringList());
        QVERIFY(!QFile::exists(orderDraftPath(Companies.at(0))));
    }

    // A draft that cannot be written is told once, not at every key; the order is not placed without
    // its file's name in the draft, since a kill could then place it twice; once the disk takes the
    // draft again, placing goes on.
    void draftThatCannotBeWritten() {
        Life life;
        life.type(0, QStringLiteral("Вода"), QStringLiteral("3"));
        life.f->feedback.alerts.clear();
        {
            const WriteFault full(AtomicWriter::Step::Write,
                                  QFileInfo(orderDraftPath(Companies.at(0))).fileName());
            life.f->type(QStringLiteral("Вода"), QStringLiteral("4"));
            life.f->type(QStringLiteral("Вода"), QStringLiteral("5"));
            QCOMPARE(life.f->feedback.alerts.size(), 1);
            QVERIFY2(life.f->feedback.alerts.first().startsWith(
                         QStringLiteral("Черновик заявки не записан: ") + orderDraftPath(Companies.at(0))),
                     qPrintable(life.f->feedback.alerts.first()));
            life.f->writer.RecOK();
            QCOMPARE(life.placedFiles(), QStringList());
            QVERIFY(life.state().comboKlient_Enabled);
            QVERIFY2(life.f->feedback.alerts.last().contains(QStringLiteral("Заявка не сохранена")),
                     qPrintable(life.f->feedback.alerts.last()));
        }
        QCOMPARE(draftOnDisk(Companies.at(0)), QStringList{"ABC0000001;3"});
        life.f->writer.RecOK();
        QCOMPARE(life.placedFiles().size(), 1);
        QCOMPARE(fileLines(joinPath(life.work(0), QStringLiteral("oneZ.txt"))).mid(1),
                 QStringList{"ABC0000001;25,5;345;"});
    }

    // A draft's fields go into the order's header: a note, a start time or a price that no screen
    // would have made is cleaned, replaced or taken from the references.
    void restoredDraftIsChecked() {
        Life life;
        const QStringList draft{"@chernovik;1",     "Юр.лицо=Альфа",
                                "Клиент=17",        "TimeStart=|DopolnKL=подмена|",
                                "DatDost=",         "Примечание=;@999;авто|DatDost=01.01.2030|",
                                "ПримечаниеДа=1",   "ABC0000001;0,01;3;",
                                "ABC0000099;10;1;", "ABC0000006;5;2;"};
        QDir().mkpath(orderDraftFolder());
        QVERIFY(writeTextLines(orderDraftPath(Companies.at(0)), draft));
        life.start(0);
        const AppState &s = life.state();
        QCOMPARE(s.zTimeStart, Now.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
        QVERIFY2(!s.TextPrimZakaz.contains(QLatin1Char(';')) && !s.TextPrimZakaz.contains(QLatin1Char('|')),
                 qPrintable(s.TextPrimZakaz));
        const QString told = life.f->feedback.alerts.join(QLatin1Char('\n'));
        QVERIFY2(told.contains(QStringLiteral("строк 2.")) &&
                     told.contains(QStringLiteral("Не восстановлено строк: 1")),
                 qPrintable(told));
        life.f->writer.RecOK();
        const QStringList placed = fileLines(joinPath(life.work(0), QStringLiteral("oneZ.txt")));
        QCOMPARE(placed.mid(1), (QStringList{"ABC0000001;25,5;3;", "ABC0000006;30;2;"}));
        QCOMPARE(placed.first().count(QLatin1Char('|')), 3); // TimeStart and DopolnKL, nothing more
    }

    // A cancelled order, here one brought back (so the basket shows it), leaves no draft and the
    // tab as a new order finds it.
    void cancelledOrderLeavesNoDraft() {
        Life life;
        life.type(0, QStringLiteral("Вода"), QStringLiteral("3"));
        life.start(0);
        QVERIFY(life.state().view.isChecked(ControlNames::SwitchAllSklad));
        QVERIFY(QFile::exists(orderDraftPath(Companies.at(0))));
        life.f->order.session.ButtonCancelZaiaClick(); // the default answer is yes
        QVERIFY(!life.state().view.isChecked(ControlNames::SwitchAllSklad));
        QVERIFY(life.state().view.isEnabled(ControlNames::ComboGrTov));
        QVERIFY(life.f->list().count() > 1);
        QVERIFY(!life.state().comboKlient_Enabled);
        QVERIFY(!QFile::exists(orderDraftPath(Companies.at(0))));
        for (const QString &button : {ControlNames::ButtOK, ControlNames::ButtonCancelZaia,
                                      ControlNames::ButtonViewDoc, ControlNames::ButtonSummaInfo})
            QVERIFY2(!life.state().view.isEnabled(button), qPrintable(button));
        life.f->order.keeper.tick();
        QVERIFY(!QFile::exists(orderDraftPath(Companies.at(0))));
    }

    void draftOfAnUnknownClientIsDropped() {
        Life life;
        QDir().mkpath(orderDraftFolder());
        QVERIFY(writeTextLines(orderDraftPath(Companies.at(0)), waterDraft(QStringLiteral("999"))));
        life.start(0);
        QVERIFY(!life.state().comboKlient_Enabled);
        QVERIFY(life.f->feedback.alerts.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("покупателя 999 нет в справочнике")));
        QVERIFY(!QFile::exists(orderDraftPath(Companies.at(0))));
    }

    // The draft the first version kept in the work folder comes back once, for its own company.
    void firstVersionsDraftIsTakenOver() {
        Life life;
        const QString legacy = legacyOrderDraftPath(life.work(0));
        QVERIFY(writeTextLines(legacy, waterDraft(QStringLiteral("17"))));
        life.start(1);
        QCOMPARE(life.onScreen(), QStringList{});
        life.choose(0);
        QCOMPARE(life.onScreen(), QStringList{"ABC0000001;3"});
        QVERIFY(!QFile::exists(legacy));
        QCOMPARE(draftOnDisk(Companies.at(0)), QStringList{"ABC0000001;3"});
    }

    // A draft larger than any the program writes is not read, which would hold the screen still
    // for seconds; it is kept under another name, the agent told where, so the next key typed,
    // which writes the draft anew, does not lose it.
    void draftTooLargeIsKeptAside_data() {
        QTest::addColumn<int>("megabytes");
        QTest::newRow("over the bound") << 9;
        QTest::newRow("far over it") << 17;
    }
    void draftTooLargeIsKeptAside() {
        QFETCH(int, megabytes);
        Life life;
        const QString company = Companies.at(0);
        QByteArray bytes;
        for (const QString &line : waterDraft(QStringLiteral("17")))
            bytes += toCp1251(line) + "\r\n";
        while (bytes.size() < megabytes * 1024 * 1024)
            bytes += "ABC0000001;25,5;3;\r\n";
        QVERIFY(bytes.size() > MaxDraftFileBytes);
        QVERIFY(QDir().mkpath(orderDraftFolder()));
        QVERIFY(writeFileAtomic(orderDraftPath(company), bytes));
        life.start(0);
        QCOMPARE(life.onScreen(), QStringList{});
        const QStringList told =
            life.f->feedback.alerts.filter(QStringLiteral("Черновик заявки не прочитан"));
        QCOMPARE(told.size(), 1);
        const QStringList kept = QDir(orderDraftFolder())
                                     .entryList({QStringLiteral("chernovik-*")}, QDir::Files)
                                     .filter(QStringLiteral(".neprochitan"));
        QCOMPARE(kept.size(), 1);
        QVERIFY2(told.first().contains(kept.first()), qPrintable(told.first()));
        life.type(0, QStringLiteral("Вода"), QStringLiteral("5"));
        QCOMPARE(draftOnDisk(company), QStringList{"ABC0000001;5"});
        QFile keptFile(joinPath(orderDraftFolder(), kept.first()));
        QVERIFY(keptFile.open(QIODevice::ReadOnly));
        QVERIFY(keptFile.readAll() == bytes);
    }

    // The order's life driven at random: keys, groups, the basket, reloads, the other company,
    // kills, cancels and placing. After every step the draft on disk is what the screen holds, and
    // every company's order is what the agent last saw of it, through reloads, switches and kills;
    // every order placed is placed exactly once.
    void orderLifeAtRandom_data() {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 12; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void orderLifeAtRandom() {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        // Each order placed takes its own second, as an agent's do.
        int seconds = 0;
        setClockForTests([&seconds] { return Now.addSecs(++seconds); });
        const auto fixedClock = qScopeGuard([] { setClockForTests([] { return Now; }); });
        Life life;
        QStringList expected[2]; // each company's order as the agent last saw it
        int placed[2] = {0, 0};
        const QList<QPair<int, QString>> goods{
            {0, "Вода"}, {0, "Сок"}, {0, "Квас"}, {1, "Сахар"}, {1, "Соль"}};
        const QStringList keys{"1", "2", "5", "X", "<"};
        QStringList steps;
        for (int step = 0; step < 120; ++step) {
            const int action = int(random.bounded(100));
            const int c = life.company;
            QString what;
            if (action < 55) {
                const auto &g = goods.at(int(random.bounded(int(goods.size()))));
                const QString key = keys.at(int(random.bounded(int(keys.size()))));
                life.type(g.first, g.second, QString());
                if (key == QLatin1String("X"))
                    life.f->order.keypad.bxDelete(KeypadSource::Strip);
                else if (key == QLatin1String("<"))
                    life.f->order.keypad.buttonBackSpace_Click();
                else
                    life.f->type(g.second, key);
                what = g.second + " " + key;
            } else if (action < 62) {
                life.f->order.goods.SwitchAllSkladSwitch(
                    !life.state().view.isChecked(ControlNames::SwitchAllSklad));
                what = "basket";
            } else if (action < 70) {
                life.reload();
                what = "reload";
            } else if (action < 80) {
                life.choose(1 - c);
                what = "company";
            } else if (action < 88) {
                life.start(c);
                what = "kill";
            } else if (action < 92) {
                if (life.state().comboKlient_Enabled)
                    life.f->order.session.ButtonCancelZaiaClick();
                what = "cancel";
            } else {
                const bool open = life.state().comboKlient_Enabled && !life.onScreen().isEmpty();
                life.f->writer.RecOK();
                if (open && life.placedFiles().size() == placed[c] + 1) {
                    ++placed[c];
                    expected[c].clear();
                }
                what = "place";
            }
            steps << what;
            const QString trail = steps.join(QStringLiteral(", "));
            const int now = life.company;
            const QStringList screen = life.onScreen();
            if (what == QLatin1String("reload") || what == QLatin1String("company") ||
                what == QLatin1String("kill"))
                QVERIFY2(screen == expected[now], qPrintable(trail + "\nshown: " + screen.join(' ') +
                                                             "\nexpected: " + expected[now].join(' ')));
            if (what == QLatin1String("cancel"))
                expected[now].clear();
            else
                expected[now] = screen;
            // The draft on disk is the screen, at once.
            if (life.state().comboKlient_Enabled)
                QVERIFY2(draftOnDisk(Companies.at(now)) == screen,
                         qPrintable(trail + "\ndisk: " + draftOnDisk(Companies.at(now)).join(' ') +
                                    "\nshown: " + screen.join(' ')));
            QCOMPARE(life.placedFiles().size(), placed[now]);
        }
    }
};

QTEST_GUILESS_MAIN(TestOrderKeeper)
#include "test_order_keeper.moc"
