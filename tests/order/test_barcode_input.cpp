// Barcodes from the clipboard: which texts are taken, refused or left alone, which goods item a code
// brings up, a rescan that keeps a typed quantity, scans without a client or for a blocked one, and
// a group the client has no prices or no right for.
#include "clip_service.h"
#include "order_fixture.h"

namespace {
// Stands in for the clipboard: text() hands back whatever a test put into content, and clear()
// empties it and counts the call, so a test can tell a taken or refused text (cleared once) from
// one left alone (never cleared).
class FakeClip : public FClipService {
public:
    QString content;
    int clears = 0;
    QString text() const override { return content; }
    void clear() override {
        content.clear();
        ++clears;
    }
};

// Goods lines as load() takes them: a line starting with @ opens a group, the others are goods;
// the tests read ar_rez and ar_tovart by position in this list, so Вода is 1, Сахар 7 and Соль 8.
QStringList scannedGoods() {
    return {
        QStringLiteral("@Напитки"),
        QStringLiteral("Вода;шт;10;25,5;ABC0000001;Цены\\Реализация:25,5;BarCode:4600000000011;"),
        QStringLiteral("Сок;шт;5;12,5;ABC0000002;BarCode1:2000000000022;BarCode2:2000000000033;"),
        QStringLiteral("Квас;шт;20;10;ABC0000004;BarCode2:2000000000044;"),
        QStringLiteral("Морс;шт;0;10;ABC0000003;BarCode:4600000000099"),
        QStringLiteral("Ничей;шт;1;1;ABC0000000;BarCode:4600000000077;"),
        QStringLiteral("@Бакалея"),
        QStringLiteral("Сахар;кг;2,5;60;ABC0000005;Цены\\Реализация:60;BarCode:4600000000055;"),
        QStringLiteral("Соль;шт;10;15;ABC0000007;BarCode:4600000000066;"),
    };
}

struct ScanFixture : OrderFixture {
    FakeClip clip;
    // Bound when the fixture is built, so every scan goes through the order's own barcode input.
    BarcodeInput &scanner = order.barcode;

    // The order of steps matters: setUp starts the scan timer only when scannerClipboard is
    // already set and a clipboard is given, as timerRunsOnlyWhenAskedFor shows.
    void loadScanned(const QStringList &clients = demoClients()) {
        load(scannedGoods(), clients);
        state.scannerClipboard = true;
        scanner.setUp(&clip);
    }
    // Calls the timer's slot directly instead of waiting out its interval, so each scan is handled
    // at once and in the order the test gives.
    void scan(const QString &text) {
        clip.content = text;
        scanner.OnTimeTimerScanClipBoard();
    }
    QString current() {
        return list().hasRow(list().selectedRow()) ? list().row(list().selectedRow()).name
                                                   : QStringLiteral("<none>");
    }
};
} // namespace

class TestBarcodeInput : public QObject {
    Q_OBJECT
private slots:
    void clipboardTexts_data();
    void clipboardTexts();
    void codeBringsUpItsRow_data();
    void codeBringsUpItsRow();
    void itemOfAnotherGroupIsPricedForTheClient();
    void rescanKeepsTheTypedQuantity();
    void clientMustBeFreeToOrder_data();
    void clientMustBeFreeToOrder();
    void groupRefusedToTheClient();
    void timerRunsOnlyWhenAskedFor();
    void barcodeOnTheFirstLine();
};

void TestBarcodeInput::clipboardTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("alert"); // "" none
    QTest::addColumn<int>("clears");
    QTest::addColumn<QString>("row");
    // Empty text and text of blanks only are left alone: no alert and the clipboard is not
    // cleared; every other text is cleared exactly once.
    QTest::newRow("empty") << ""
                           << "" << 0 << "<none>";
    QTest::newRow("blanks only") << " \r\n\t"
                                 << "" << 0 << "<none>";
    // Blanks, CR, LF and tabs around the code are dropped before the check, so 13 digits remain
    // and Вода is found.
    QTest::newRow("13 digits with blanks, CR LF and tabs") << " \t4600000000011\r\n"
                                                           << "" << 1 << "Вода";
    // Only 13 digits pass: 14 digits, 3 digits and letters are each refused as not in the format.
    QTest::newRow("14 digits") << "46000000000111"
                               << "Штрихкод 46000000000111 не в формате!" << 1 << "<none>";
    QTest::newRow("3 digits") << "460"
                              << "Штрихкод 460 не в формате!" << 1 << "<none>";
    QTest::newRow("letters") << "46000A"
                             << "Штрихкод 46000A не в формате!" << 1 << "<none>";
    // A 100-character text is quoted in the alert by its first 40 characters only.
    QTest::newRow("long text cut to 40")
        << QString(100, QLatin1Char('x')) << "Штрихкод " + QString(40, QLatin1Char('x')) + " не в формате!"
        << 1 << "<none>";
    // Well formed but in no goods line: a "не найден" alert and nothing chosen.
    QTest::newRow("not found") << "4600000000012"
                               << "Штрихкод 4600000000012 не найден!" << 1 << "<none>";
}

void TestBarcodeInput::clipboardTexts() {
    QFETCH(QString, text);
    QFETCH(QString, alert);
    QFETCH(int, clears);
    QFETCH(QString, row);
    ScanFixture f;
    f.loadScanned();
    f.scan(text);
    QCOMPARE(f.feedback.alerts, alert.isEmpty() ? QStringList() : QStringList{alert});
    QCOMPARE(f.clip.clears, clears);
    QCOMPARE(f.current(), row);
    // The timer keeps running after every kind of text, so scanning goes on.
    QVERIFY(f.scanner.TimerScanClipBoard().isActive());
}

void TestBarcodeInput::codeBringsUpItsRow_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("row"); // "<none>": "не найден!"
    QTest::newRow("plain key") << "4600000000011"
                               << "Вода";
    QTest::newRow("key 1") << "2000000000022"
                           << "Сок";
    QTest::newRow("key 2 only") << "2000000000044"
                                << "Квас";
    // A line carrying both BarCode1 and BarCode2 is found by either key.
    QTest::newRow("key 2 of a line with key 1") << "2000000000033"
                                                << "Сок";
    // The Морс line ends with its code and no ;, and this code is expected to bring up no row.
    QTest::newRow("end of line without ;") << "4600000000099"
                                           << "<none>";
    // This code stands in scannedGoods on the Ничей line, yet it is expected to bring up no row.
    QTest::newRow("code unknown to the goods") << "4600000000077"
                                               << "<none>";
}

void TestBarcodeInput::codeBringsUpItsRow() {
    QFETCH(QString, code);
    QFETCH(QString, row);
    ScanFixture f;
    f.loadScanned();
    // Rows are counted before the scan so the test can show that a scan chooses a shown row and
    // never adds one.
    const int rows = f.list().count();
    // zTimeStart stays empty until a found code starts the order; a refused code leaves it empty.
    QVERIFY(f.state.zTimeStart.isEmpty());
    f.scan(code);
    QCOMPARE(f.current(), row);
    if (row == QStringLiteral("<none>")) {
        QCOMPARE(f.feedback.alerts, QStringList{"Штрихкод " + code + " не найден!"});
        QCOMPARE(f.list().count(), rows);
        for (const OrderLine &line : std::as_const(f.state.ar_rez))
            QVERIFY(!line.ordered());
        QVERIFY(f.state.zTimeStart.isEmpty());
        return;
    }
    QVERIFY(f.feedback.alerts.isEmpty());
    QCOMPARE(f.list().count(), rows); // the row was shown already: chosen, not added
    // The chosen line's quantity is "0": a scan brings the row up without ordering anything.
    QCOMPARE(f.state.ar_rez.at(f.list().row(f.list().selectedRow()).line).quantity, QStringLiteral("0"));
    QVERIFY(!f.state.zTimeStart.isEmpty()); // the order started
}

void TestBarcodeInput::itemOfAnotherGroupIsPricedForTheClient() {
    ScanFixture f;
    f.loadScanned();
    QCOMPARE(f.state.CurrGroup, QStringLiteral("Напитки"));
    f.scan(QStringLiteral("4600000000055"));
    QCOMPARE(f.feedback.alerts, QStringList());
    QCOMPARE(f.current(), QStringLiteral("Сахар"));
    QCOMPARE(f.state.CurrGroup, QStringLiteral("Напитки")); // the shown group stays
    // The price is set for the client as the item comes up and shown with two decimals: 60 becomes
    // 60,00.
    QCOMPARE(f.list().row(f.list().selectedRow()).cena, QStringLiteral("60,00"));
    // Index 7 is Сахар's position in scannedGoods; its ar_tovart entry is filled although its
    // group was never shown.
    QVERIFY(!f.state.ar_tovart.at(7).isEmpty());
}

void TestBarcodeInput::rescanKeepsTheTypedQuantity() {
    ScanFixture f;
    f.loadScanned();
    f.scan(QStringLiteral("4600000000011"));
    f.type(QStringLiteral("Вода"), QStringLiteral("7"));
    // UpdateAr_Rez(false) copies the typed 7 from the row into ar_rez, index 1 being Вода.
    f.order.lines.UpdateAr_Rez(false);
    QCOMPARE(f.state.ar_rez.at(1).quantity, QStringLiteral("7"));
    // Rescanning the ordered item only chooses it again; the quantity is neither reset to 0 nor
    // raised.
    f.scan(QStringLiteral("4600000000011"));
    QCOMPARE(f.state.ar_rez.at(1).quantity, QStringLiteral("7"));
    QCOMPARE(f.zaiav(QStringLiteral("Вода")), QStringLiteral("7"));
}

void TestBarcodeInput::clientMustBeFreeToOrder_data() {
    QTest::addColumn<QStringList>("clients");
    QTest::addColumn<QString>("alert");
    // A single client is loaded, so its client string alone decides the refusal.
    QTest::newRow("no client") << QStringList{QStringLiteral("Без номера|0||||")} << "выберите клиента";
    QTest::newRow("blocked client")
        << QStringList{QStringLiteral("ООО Ромашка (!)|-100|18||||")}
        << "Покупатель заблокирован! Неоплата по сроку!\r\nОтгрузка заблокирована!";
}

void TestBarcodeInput::clientMustBeFreeToOrder() {
    QFETCH(QStringList, clients);
    QFETCH(QString, alert);
    ScanFixture f;
    f.loadScanned(clients);
    const int rows = f.list().count();
    f.scan(QStringLiteral("4600000000011"));
    QCOMPARE(f.feedback.alerts, QStringList{alert});
    // A refused client gets the alert and nothing else: no row added or chosen, the line not
    // ordered, the order not started.
    QCOMPARE(f.list().count(), rows);
    QCOMPARE(f.list().selectedRow(), -1);
    QVERIFY(!f.state.ar_rez.at(1).ordered());
    QVERIFY(f.state.zTimeStart.isEmpty());
}

void TestBarcodeInput::groupRefusedToTheClient() {
    ScanFixture f;
    // The client may see only the drinks.
    f.loadScanned({QStringLiteral("Иванов ИП|250|17||||Доступ.группы:Напитки;")});
    // Соль sits in the Бакалея group, outside the groups this client may see; index 8 is its
    // position in scannedGoods.
    f.scan(QStringLiteral("4600000000066"));
    QCOMPARE(f.feedback.alerts, QStringList{"Штрихкод 4600000000066: товар недоступен покупателю"});
    QVERIFY(!f.state.ar_rez.at(8).ordered());
}

void TestBarcodeInput::timerRunsOnlyWhenAskedFor() {
    ScanFixture f;
    // load() without loadScanned leaves scannerClipboard unset, so a clipboard alone must not
    // start the timer.
    f.load(scannedGoods());
    f.scanner.setUp(&f.clip);
    QVERIFY(!f.scanner.TimerScanClipBoard().isActive());
    f.state.scannerClipboard = true;
    // A null clipboard keeps the timer stopped even with the flag set.
    f.scanner.setUp(nullptr);
    QVERIFY(!f.scanner.TimerScanClipBoard().isActive());
    f.scanner.setUp(&f.clip);
    QVERIFY(f.scanner.TimerScanClipBoard().isActive());
    // With both conditions met the clipboard is polled every 300 ms.
    QCOMPARE(f.scanner.TimerScanClipBoard().interval(), 300);
}

// The first line has no goods line before the code: nothing is chosen, and the agent is told.
void TestBarcodeInput::barcodeOnTheFirstLine() {
    ScanFixture f;
    // The extra Вода line goes before the first @ group line, so its code sits on the very first
    // line of the goods.
    f.load(QStringList{QStringLiteral("Вода;шт;10;25,5;ABC0000001;BarCode:4600000000001;")} + scannedGoods());
    f.state.scannerClipboard = true;
    f.scanner.setUp(&f.clip);
    f.scan(QStringLiteral("4600000000001"));
    QCOMPARE(f.feedback.alerts, QStringList{"Штрихкод 4600000000001 не найден!"});
    QCOMPARE(f.list().selectedRow(), -1);
    for (const OrderLine &line : std::as_const(f.state.ar_rez))
        QVERIFY(!line.ordered());
}

QTEST_GUILESS_MAIN(TestBarcodeInput)
#include "test_barcode_input.moc"
