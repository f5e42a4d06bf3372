// Carrying out payments: the files the office and the correction read, byte for byte, their names
// and numbering, the payment kinds, the summary, and what happens when a payment cannot be written.
#include "atomic_write.h"
#include "payment_file.h"
#include "payment_fixture.h"
#include "write_fault.h"

#include <QFileInfo>
#include <QtTest>

namespace {
// The name for 20.12 at 14:05:09 and the one a second later. When a name is taken, the writer
// moves on to the next second's name.
const QString First = QStringLiteral("K1220140509.07");
const QString Second = QStringLiteral("K1220140510.07");
// The header of an "авто" payment, used where the number is unbound or lies above the start of the
// main numbering.
const QString Client = QStringLiteral("@17;авто;");

// Expected bytes, with the lines encoded in cp1251 as the files are written.
QByteArray payment(const QStringList &lines) {
    return cp1251Lines(lines);
}
} // namespace

class TestPaymentWriter : public QObject {
    Q_OBJECT
private slots:
    void fileName();
    void numbering_data();
    void numbering();
    void boundPartPayment();
    void unboundAfterMinus();
    void severalDocumentsEachInFull();
    void kindsWithTwoEqualAmounts();
    void kindDialogClosedWithoutChoice();
    void nameTakenWaitsForTheNextSecond_data();
    void nameTakenWaitsForTheNextSecond();
    void secondTapWhileWriting();
    void refused_data();
    void refused();
    void clientNumber_data();
    void clientNumber();
    void outboxNotWritable();
    void archiveCopyNotWritable();
    void oneOfSeveralNotWritten();
    void uploadByTheJob();
    void anotherLegalEntityMeanwhile();
};

void TestPaymentWriter::fileName() {
    // The format is K, month, day, hour, minute, second, a dot and the code as given: 2027-01-02
    // 03:04:05 with "001" gives K0102030405.001, zeros kept.
    QCOMPARE(KassaFileName(QDateTime(QDate(2026, 12, 20), QTime(14, 5, 9)), QStringLiteral("07")), First);
    QCOMPARE(KassaFileName(QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5)), QStringLiteral("001")),
             QStringLiteral("K0102030405.001"));
}

// vid is "min" when the document number is at or below the start. A number above the start,
// onlyAuto, or a start that is empty, blank or not a number gives "авто". An empty number or one
// with letters counts as 0.
void TestPaymentWriter::numbering_data() {
    QTest::addColumn<bool>("onlyAuto");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("nomer");
    QTest::addColumn<QString>("vid");
    QTest::newRow("4999 under 5000") << false << "5000"
                                     << "4999"
                                     << "min";
    QTest::newRow("5000 itself") << false << "5000"
                                 << "5000"
                                 << "min";
    QTest::newRow("5001 above") << false << "5000"
                                << "5001"
                                << "авто";
    QTest::newRow("unbound") << false << "5000"
                             << ""
                             << "min";
    QTest::newRow("number with letters counts 0") << false << "5000"
                                                  << "A-17"
                                                  << "min";
    QTest::newRow("only auto") << true << "5000"
                               << "4999"
                               << "авто";
    QTest::newRow("start empty") << false << ""
                                 << "4999"
                                 << "авто";
    QTest::newRow("start blank") << false << "  "
                                 << "4999"
                                 << "авто";
    QTest::newRow("start no number") << false << "пять"
                                     << "4999"
                                     << "авто";
    QTest::newRow("start trimmed") << false << " 5000 "
                                   << "4999"
                                   << "min";
}

void TestPaymentWriter::numbering() {
    QFETCH(bool, onlyAuto);
    QFETCH(QString, start);
    QFETCH(QString, nomer);
    QFETCH(QString, vid);
    // The settings are ini text with CRLF line ends. The start is spliced in raw, so blanks around
    // it reach VidNUMER, which trims them.
    const QString settings = QStringLiteral("[Главные]\r\nНачало основной нумерации=") + start + "\r\n";
    QCOMPARE(VidNUMER(onlyAuto, settings, nomer), vid);
}

// pick(1) binds the 105 debt, and the amount field takes its sum with the sign turned, 1500.
// Paying 1000 leaves part of the document open.
void TestPaymentWriter::boundPartPayment() {
    PaymentFixture f;
    f.load();
    // A start of 5000 makes document 105 "min".
    f.state.GlobTextNastrIni = QStringLiteral("[Главные]\r\nНачало основной нумерации=5000\r\n");
    f.choose(0);
    f.pick(1);
    QCOMPARE(f.amount(), QStringLiteral("1500"));
    f.typeAmount(QStringLiteral("1000"));
    f.pay();
    // One question lists each amount, then the total with a space between thousands and two
    // decimals after a comma.
    QCOMPARE(f.feedback.questions.size(), 1);
    QCOMPARE(f.feedback.questions.first().text,
             QStringLiteral("Оформить оплату? \r\n1000\r\n\r\nСумма всего:  1 000,00"));
    // 105 is below 5000, so the header kind is "min", followed by the amount, number and date.
    const QByteArray expected = payment({"@17;min;", "1000", "105", "01.12.2021"});
    QCOMPARE(fileBytes(f.outbox(First)), expected);
    // The outbox file and the archive copy carry the same bytes.
    QCOMPARE(fileBytes(f.archived(First)), expected);
    QCOMPARE(f.feedback.alerts, QStringList{"Проведено успешно\r\n\r\nОплата проведена: \r\n1000 " + First +
                                            "\r\n\r\nИтого:  1 000,00"});
    // The tab starts again, the document with what is left.
    QCOMPARE(f.entries(),
             (QStringList{"-", "105 01.12.2021 -500", "106 02.12.2021 -2000", "107 03.12.2021 250"}));
    QVERIFY(f.binding.checkedItems().isEmpty());
    QVERIFY(f.amount().isEmpty());
    QVERIFY(!f.okEnabled());
    // The tab is cleared and unlocked, and the information is refreshed exactly once.
    QCOMPARE(f.infoRefreshes, 1);
    QVERIFY(f.state.view.isEnabled(ControlNames::TabOpl));
}

void TestPaymentWriter::unboundAfterMinus() {
    PaymentFixture f;
    f.load();
    f.choose(0);
    f.pick(1);
    // Picking "-" after a document drops the binding, so the payment is unbound: its number and
    // date lines are empty.
    f.pick(0);
    f.typeAmount(QStringLiteral("700"));
    f.pay();
    QCOMPARE(fileBytes(f.outbox(First)), payment({Client, "700", "", ""}));
    QCOMPARE(f.entries().size(), 4); // no document is corrected
}

// Two checked documents are each paid in full, each in its own file, one second apart in name.
void TestPaymentWriter::severalDocumentsEachInFull() {
    PaymentFixture f;
    f.load();
    f.choose(0);
    f.pick(1);
    f.pick(2);
    f.pay();
    QCOMPARE(f.feedback.questions.first().text,
             QStringLiteral("Оформить оплату? \r\n1500\r\n2000\r\n\r\nСумма всего:  3 500,00"));
    QCOMPARE(f.archivedFiles(), (QStringList{First, Second}));
    QCOMPARE(fileBytes(f.outbox(First)), payment({Client, "1500", "105", "01.12.2021"}));
    QCOMPARE(fileBytes(f.outbox(Second)), payment({Client, "2000", "106", "02.12.2021"}));
    QCOMPARE(f.feedback.alerts, QStringList{"Проведено успешно\r\n\r\nОплата проведена: \r\n1500 " + First +
                                            "\r\n2000 " + Second + "\r\n\r\nИтого:  3 500,00"});
    // Both paid documents leave the list; only the credit stays.
    QCOMPARE(f.entries(), (QStringList{"-", "107 03.12.2021 250"}));
}

// Two payment kinds are configured, so confirmation waits for the kind dialog. It receives each
// amount followed by CRLF.
void TestPaymentWriter::kindsWithTwoEqualAmounts() {
    PaymentFixture f;
    f.load({QStringLiteral("Иванов ИП|-3000;105 01.12.2021 -1500;106 02.12.2021 -1500;|17|||")});
    f.state.ListRaspredOplat = {QStringLiteral("1,Наличные"), QStringLiteral("2,Карта")};
    f.choose(0);
    f.pick(1);
    f.pick(2);
    f.writer.button_money_okClick();
    QCOMPARE(f.kindDialogs, QStringList{"1500\r\n1500\r\n"});
    QVERIFY(f.feedback.questions.isEmpty());
    // The dialog closes with a kind for each amount.
    f.writer.kindsChosen(QStringLiteral("1500;2\r\n1500; 1 \r\n"));
    // Writing goes on after the call returns, so the check waits until the writer stops.
    QTRY_VERIFY(!f.writer.running());
    QCOMPARE(f.feedback.questions.size(), 1);
    QCOMPARE(fileBytes(f.outbox(First)), payment({Client, "1500", "105", "01.12.2021", "2"}));
    QCOMPARE(fileBytes(f.outbox(Second)), payment({Client, "1500", "106", "02.12.2021", "1"}));
    // The tag string is emptied once the payment is done.
    QVERIFY(f.state.button_money_okTagString.isEmpty());
}

void TestPaymentWriter::kindDialogClosedWithoutChoice() {
    PaymentFixture f;
    f.load();
    f.state.ListRaspredOplat = {QStringLiteral("1,Наличные")};
    f.choose(1);
    f.typeAmount(QStringLiteral("700"));
    f.writer.button_money_okClick();
    // An empty reply abandons the payment: no question is asked and nothing is archived.
    f.writer.kindsChosen(QString());
    QVERIFY(f.feedback.questions.isEmpty());
    QVERIFY(f.archivedFiles().isEmpty());
    // Kinds without a code are no kinds: the payment goes straight to the question.
    f.state.ListRaspredOplat = {QStringLiteral(",Наличные"), QStringLiteral("Карта")};
    f.pay();
    QCOMPARE(f.kindDialogs.size(), 1);
    // choose(1) is client 18. No document is picked, so the number and date lines are empty.
    QCOMPARE(fileBytes(f.outbox(First)), payment({"@18;авто;", "700", "", ""}));
}

void TestPaymentWriter::nameTakenWaitsForTheNextSecond_data() {
    QTest::addColumn<QString>("taken"); // "before", or by another program while the file is written
    QTest::newRow("archived before") << "before";
    QTest::newRow("outbox name taken meanwhile") << "outbox";
    QTest::newRow("archive name taken meanwhile") << "archive";
}

void TestPaymentWriter::nameTakenWaitsForTheNextSecond() {
    QFETCH(QString, taken);
    PaymentFixture f;
    f.load();
    // The foreign payment whose file takes the name.
    const QByteArray other = payment({"@18;авто;", "5", "", ""});
    if (taken == QStringLiteral("before"))
        f.archivePayment(First, {"@18;авто;", "5", "", ""});
    const QString squatted = taken == QStringLiteral("outbox") ? f.outbox(First) : f.archived(First);
    // When the rename reaches the watched name and nothing is there yet, the hook writes the
    // foreign file first, so the rename finds the name taken. Returning false injects no fault.
    AtomicWriter::setFaultHook([&](AtomicWriter::Step step, const QString &path) {
        if (taken != QStringLiteral("before") && step == AtomicWriter::Step::Rename && path == squatted &&
            !QFileInfo::exists(path)) {
            QFile squatter(path);
            if (squatter.open(QIODevice::WriteOnly))
                squatter.write(other);
        }
        return false;
    });
    f.choose(0);
    f.typeAmount(QStringLiteral("700"));
    f.writer.button_money_okClick();
    // Waiting on a timer, not in a loop: the call returned with the tab locked.
    QVERIFY(f.writer.running());
    QVERIFY(!f.state.view.isEnabled(ControlNames::TabOpl));
    QVERIFY(!f.okEnabled());
    QTRY_VERIFY(!f.writer.running());
    AtomicWriter::setFaultHook({});
    // The payment lands under the next second's name.
    QCOMPARE(fileBytes(f.outbox(Second)), payment({Client, "700", "", ""}));
    // The foreign file keeps its bytes.
    QCOMPARE(fileBytes(squatted), other);
    // This payment left nothing under the taken name.
    if (taken == QStringLiteral("archive"))
        QVERIFY(!QFileInfo::exists(f.outbox(First)));
    QVERIFY(f.state.view.isEnabled(ControlNames::TabOpl));
}

// First is archived in advance, so the writer waits for the next second. A second tap and a direct
// ProcOplata during that wait add no second question and no third file.
void TestPaymentWriter::secondTapWhileWriting() {
    PaymentFixture f;
    f.load();
    f.archivePayment(First, {"@18;авто;", "5", "", ""});
    f.choose(1);
    f.typeAmount(QStringLiteral("700"));
    f.writer.button_money_okClick();
    QVERIFY(f.writer.running());
    f.writer.button_money_okClick();
    f.writer.ProcOplata();
    QCOMPARE(f.feedback.questions.size(), 1);
    QTRY_VERIFY(!f.writer.running());
    QCOMPARE(f.archivedFiles(), (QStringList{First, Second}));
}

// Item 1 is the 105 debt of -1500 and item 3 the 107 credit of 250. An amount larger than the
// binding, or of the other sign, is refused with the document in the message.
void TestPaymentWriter::refused_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("2000 on 1500") << 1 << "2000"
                                  << "Сумма ввода больше суммы привязки! (2000, документ 105 01.12.2021)";
    QTest::newRow("-100000 on a debt")
        << 1 << "-100000"
        << "Сумма ввода другого знака, чем сумма привязки! (-100000, документ 105 "
           "01.12.2021)";
    QTest::newRow("a larger refund of a credit")
        << 3 << "-300"
        << "Сумма ввода больше суммы привязки! (-300, документ 107 03.12.2021)";
    QTest::newRow("a payment on a credit")
        << 3 << "100"
        << "Сумма ввода другого знака, чем сумма привязки! (100, документ 107 03.12.2021)";
}

void TestPaymentWriter::refused() {
    QFETCH(int, item);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    PaymentFixture f;
    f.load();
    f.choose(0);
    f.pick(item);
    f.typeAmount(amount);
    f.writer.button_money_okClick();
    // A refusal gives only an alert: no question is asked and nothing is archived.
    QCOMPARE(f.feedback.alerts, QStringList{message});
    QVERIFY(f.feedback.questions.isEmpty());
    QVERIFY(f.archivedFiles().isEmpty());
    // The amount and the binding stay to be mended.
    QCOMPARE(f.amount(), amount);
    QCOMPARE(f.binding.checkedItems(), QList<int>{item});
}

// Client numbers that are not an integer greater than 0.
void TestPaymentWriter::clientNumber_data() {
    QTest::addColumn<QString>("number");
    QTest::newRow("empty") << "";
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-5";
    QTest::newRow("letters") << "17a";
    QTest::newRow("decimal") << "1,5";
}

void TestPaymentWriter::clientNumber() {
    QFETCH(QString, number);
    PaymentFixture f;
    // A client line with the name, the debt field and the number, separated by "|".
    f.load({QStringLiteral("Без номера|0|") + number + QStringLiteral("|||")});
    f.choose(0);
    f.typeAmount(QStringLiteral("700"));
    f.writer.button_money_okClick();
    QCOMPARE(f.feedback.alerts,
             QStringList{"Оплата не записана: номер клиента \"" + number + "\" не целое число больше 0."});
    QVERIFY(f.feedback.questions.isEmpty());
    // The archive directory is not even created.
    QVERIFY(!QFileInfo::exists(f.archive()));
}

void TestPaymentWriter::outboxNotWritable() {
    PaymentFixture f;
    f.load();
    f.choose(0);
    f.pick(1);
    f.typeAmount(QStringLiteral("1000"));
    {
        // The fault at the sync step of First lasts only for this scope.
        WriteFault fault(AtomicWriter::Step::Sync, First);
        f.pay();
    }
    // The failed write leaves neither the outbox file nor the archive copy.
    QVERIFY(!QFileInfo::exists(f.outbox(First)));
    QVERIFY(!QFileInfo::exists(f.archived(First)));
    QCOMPARE(f.feedback.alerts.size(), 1);
    const QString &alert = f.feedback.alerts.first();
    // The alert starts with "Не проведено", then names the outbox path; the reason follows ": ".
    QVERIFY2(alert.startsWith("Не проведено:\r\nОплата 1000 не записана: файл " + f.outbox(First) + ": "),
             qPrintable(alert));
    QVERIFY(!alert.contains(QStringLiteral("Проведено успешно")));
    // Nothing written: the tab stays as it was, to be paid again.
    QCOMPARE(f.amount(), QStringLiteral("1000"));
    QCOMPARE(f.binding.checkedItems(), QList<int>{1});
    QVERIFY(f.okEnabled());
}

void TestPaymentWriter::archiveCopyNotWritable() {
    PaymentFixture f;
    f.load();
    f.choose(0);
    f.pick(1);
    {
        // The copy is the second write of the name; the first, to the outbox, goes through.
        int writes = 0;
        // The hook counts only Open steps on First. The && order means writes grows only for them,
        // and the second such open fails.
        AtomicWriter::setFaultHook([&writes](AtomicWriter::Step step, const QString &target) {
            return step == AtomicWriter::Step::Open && QFileInfo(target).fileName() == First && ++writes == 2;
        });
        f.pay();
        AtomicWriter::setFaultHook({});
    }
    // The outbox file stands even though its archive copy failed.
    QCOMPARE(fileBytes(f.outbox(First)), payment({Client, "1500", "105", "01.12.2021"}));
    QVERIFY(!QFileInfo::exists(f.archived(First)));
    // First comes a warning naming the archive path, saying the document will be offered again;
    // then the success report.
    QCOMPARE(f.feedback.alerts.size(), 2);
    QVERIFY2(f.feedback.alerts.at(0).contains(f.archived(First)) &&
                 f.feedback.alerts.at(0).contains(QStringLiteral("будет предлагаться к оплате снова")),
             qPrintable(f.feedback.alerts.at(0)));
    QVERIFY(f.feedback.alerts.at(1).startsWith(QStringLiteral("Проведено успешно")));
}

void TestPaymentWriter::oneOfSeveralNotWritten() {
    PaymentFixture f;
    f.load();
    f.choose(0);
    f.pick(1);
    f.pick(2);
    {
        // Only the rename of Second fails, so the first payment goes through.
        WriteFault fault(AtomicWriter::Step::Rename, Second);
        f.pay();
    }
    // Only First reaches the archive.
    QCOMPARE(f.archivedFiles(), QStringList{First});
    QCOMPARE(f.feedback.alerts.size(), 1);
    const QString &alert = f.feedback.alerts.first();
    QVERIFY2(
        alert.startsWith("Проведено успешно\r\n\r\nОплата проведена: \r\n1500 " + First +
                         "\r\n\r\nИтого:  1 500,00\r\n\r\nНе проведено:\r\nОплата 2000 не записана: файл " +
                         f.outbox(Second)),
        qPrintable(alert));
    // The document not paid is offered again.
    QCOMPARE(f.entries(), (QStringList{"-", "106 02.12.2021 -2000", "107 03.12.2021 250"}));
}

void TestPaymentWriter::uploadByTheJob() {
    PaymentFixture f;
    f.load();
    // With otpravkaFTP on, the upload is queued as a job rather than run by the writer.
    f.state.otpravkaFTP = true;
    f.choose(1);
    f.typeAmount(QStringLiteral("700"));
    f.pay();
    // Posted, not run: the writer never waits for the server.
    QVERIFY(f.uploads.isEmpty());
    // drain runs the queued jobs. The upload is named by JobNames::upload of the outbox path.
    f.jobs.drain();
    QCOMPARE(f.uploads, QStringList{JobNames::upload(f.outbox(First))});
}

// First is taken, so the writer waits for the next second. Meanwhile the path and code change.
void TestPaymentWriter::anotherLegalEntityMeanwhile() {
    PaymentFixture f;
    f.load();
    f.archivePayment(First, {"@18;авто;", "5", "", ""});
    f.choose(1);
    f.typeAmount(QStringLiteral("700"));
    f.writer.button_money_okClick();
    QVERIFY(f.writer.running());
    // The agent chooses another legal entity while the payment waits for its second.
    QTemporaryDir other;
    // The path keeps a trailing separator.
    f.state.PathSaveNowZ = withTrailingSeparator(other.path());
    f.state.KodFileEx = QStringLiteral("08");
    QTRY_VERIFY(!f.writer.running());
    // The payment still uses the path and code from the time of the click.
    QCOMPARE(fileBytes(f.outbox(Second)), payment({"@18;авто;", "700", "", ""}));
    // Nothing is written into the newly chosen directory.
    QVERIFY(QDir(other.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestPaymentWriter)
#include "test_payment_writer.moc"
