// Taking an order with the finger on the real main window, offscreen, on generated demo data.
#include "control_names.h"
#include "demo_installation.h"
#include "goods_list_model.h"
#include "goods_list_view.h"
#include "keypad_strip.h"
#include "kvutil.h"
#include "main_window.h"
#include "message_boxes.h"
#include "order_lines.h"
#include "paths.h"
#include "quantity_window.h"
#include "question_dispatcher.h"
#include "settings_file.h"
#include "text_file.h"
#include "widget_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {} // namespace

// Each test starts from init on fresh demo data with the second client chosen on the order tab.
// cleanup then drops the window before the demo installation.
class TestOrderUi : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoInstallation> demo_;
    std::unique_ptr<Tmain> w_;

    // Aborts the whole run with qFatal when a name is missing. Callers therefore dereference the
    // result without null checks.
    template <typename T> T *find(const QString &name) {
        T *widget = w_->findChild<T *>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }
    GoodsListView *list() { return find<GoodsListView>(ControlNames::ListTov); }
    GoodsListModel &model() { return w_->order().model; }
    // The quantity text of a row of the group shown, exactly as typed, e.g. "2,07".
    QString zaiav(int row) { return model().row(row).zaiav; }
    // The label where the total appears after ButtonSummaInfo is pressed.
    QString status() { return find<QLabel>(ControlNames::labelFullName)->text(); }

    // What the agent's finger does.
    void choose(const QString &comboName, int steps) {
        // The sign gives the direction and the size gives the count of presses: -1 presses Up
        // once, 2 presses Down twice.
        QComboBox *combo = find<QComboBox>(comboName);
        for (int i = 0; i < qAbs(steps); ++i)
            QTest::keyClick(combo, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
    void tapRow(int row) {
        list()->scrollTo(model().index(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualRect(model().index(row)).center());
        QTRY_COMPARE(model().selectedRow(), row);
    }
    // A second click on the row after it is selected; the tests expect this to open the quantity
    // window.
    void doubleTapRow(int row) {
        tapRow(row);
        // The second tap, pressed and lifted as a finger does.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualRect(model().index(row)).center());
    }
    // One strip key per character, so "1,5" clicks "1", "," and "5" in that order.
    void tapStrip(const QString &keys) {
        for (const QChar c : keys)
            QTest::mouseClick(find<PanelCalc>(ControlNames::PanelCalc)->key(QString(c)), Qt::LeftButton);
    }
    void tapButton(const QString &name) {
        QPushButton *b = find<QPushButton>(name);
        // Refuses to click a hidden or disabled button; the failure message names it.
        QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(name));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The row's price text parsed to Money, for computing expected totals.
    Money price(int row) { return StrToMoney(model().row(row).cena); }

private slots:
    void init();
    void cleanup() {
        w_.reset();
        demo_.reset();
    }
    void quantitiesTypedOnTheStripSurviveGroups();
    void quantityWindowTypesIntoTheRow();
    void cancelling_data();
    void cancelling();
    void leavingWithAnOrderKeepsIt();
    void stripLayout_data();
    void blockLayout();
    void stripLayout();
    void stripFollowsCheckBox();
    void quantityWindowGeometry_data();
    void quantityWindowGeometry();
};

void TestOrderUi::init() {
    demo_ = std::make_unique<DemoInstallation>();
    QVERIFY(demo_->generate());
    QVERIFY(demo_->writeSettings(demo_->work, {},
                                 {QStringLiteral("[KVBrowse]"), QStringLiteral("CheckKlavaVisible=Да")}));
    QVERIFY((w_ = DemoInstallation::open()));
    w_->selectTab(ControlNames::TabZaiav);
    w_->jobs().drain();
    QVERIFY(w_->state().allZagruz);
    // The strip is visible because CheckKlavaVisible=Да was written into the settings.
    QVERIFY(find<PanelCalc>(ControlNames::PanelCalc)->isVisible());
    // The second client buys at the base prices; the first group is shown.
    choose(ControlNames::ComboKlients, 1);
    QCOMPARE(w_->state().iN_KLAll, 1);
    // At least four rows, so the rows 0 to 2 used by the tests exist.
    QVERIFY(model().count() > 3);
}

void TestOrderUi::quantitiesTypedOnTheStripSurviveGroups() {
    choose(ControlNames::ComboGrTov, 1);
    QCOMPARE(w_->state().CurrLoadGroup, w_->state().ar_gr.at(1));
    // With no quantity typed yet, the total button is disabled.
    QVERIFY(!find<QPushButton>(ControlNames::ButtonSummaInfo)->isEnabled());
    tapRow(2);
    tapStrip(QStringLiteral("3"));
    QCOMPARE(zaiav(2), QStringLiteral("3"));
    QCOMPARE(find<QLabel>(ControlNames::LabelZ)->text(), QStringLiteral("3"));
    QVERIFY2(!find<QComboBox>(ControlNames::ComboKlients)->isEnabled(), "the order locks the client");
    const QString code = model().row(2).shifr_r;
    // The expected total, 3 × price of row 2, is taken while row 2 still holds this good.
    const Money total = MoneyMul(MoneyFromInt(3), price(2));

    choose(ControlNames::ComboGrTov, 1);
    QCOMPARE(w_->state().CurrLoadGroup, w_->state().ar_gr.at(2));
    choose(ControlNames::ComboGrTov, -1);
    // The same code at row 2 shows the first group came back, not merely a row at that index.
    QCOMPARE(model().row(2).shifr_r, code);
    QCOMPARE(zaiav(2), QStringLiteral("3"));
    tapButton(ControlNames::ButtonSummaInfo);
    QCOMPARE(status(), orderTotalText(total));
    QVERIFY(find<QPushButton>(ControlNames::ButtOK)->isEnabled());
}

void TestOrderUi::quantityWindowTypesIntoTheRow() {
    auto *window = w_->findChild<QDialog *>(WidgetNames::Calculat);
    QVERIFY(window);
    doubleTapRow(1);
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Количество"));
    for (const int key : {8, 11, 10, 1}) // "2" "," "0" "7"
        QTest::mouseClick(window->findChild<QPushButton *>(WidgetNames::CalculatKey + QString::number(key)),
                          Qt::LeftButton);
    // The four keys type straight into row 1's quantity, not only into the window's label.
    QCOMPARE(zaiav(1), QStringLiteral("2,07"));
    QCOMPARE(window->findChild<QLabel *>(WidgetNames::LabelKolNew)->text(), QStringLiteral("2,07"));
    QVERIFY(
        window->findChild<QLabel *>(WidgetNames::LabelCenaSumma)->text().contains(QStringLiteral("X  2,07")));
    QTest::mouseClick(window->findChild<QPushButton *>(WidgetNames::ButtonOK), Qt::LeftButton);
    QTRY_VERIFY(!window->isVisible());
    tapButton(ControlNames::ButtonSummaInfo);
    // Expected total is 2,07 × price(1), both through Money arithmetic.
    QCOMPARE(status(), orderTotalText(MoneyMul(StrToMoney(QStringLiteral("2,07")), price(1))));
}

void TestOrderUi::cancelling_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("no keeps every quantity") << false;
    QTest::newRow("yes empties the order") << true;
}

// Row 0 gets 12 in one group and row 1 gets 1,5 in the next, so cancelling must reach quantities
// outside the group shown.
void TestOrderUi::cancelling() {
    QFETCH(bool, yes);
    tapRow(0);
    tapStrip(QStringLiteral("12"));
    choose(ControlNames::ComboGrTov, 1);
    tapRow(1);
    tapStrip(QStringLiteral("1,5"));
    tapButton(ControlNames::ButtonCancelZaia);
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = openQuestion()));
    QCOMPARE(box->text(), QStringLiteral("Вы действительно хотите отменить заявку?"));
    box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    // Wait until the box is gone before reading the rows.
    QTRY_VERIFY(!openQuestion());
    QCOMPARE(zaiav(1), yes ? QString() : QStringLiteral("1,5"));
    // The client combo unlocks only when the order is emptied.
    QCOMPARE(find<QComboBox>(ControlNames::ComboKlients)->isEnabled(), yes);
    choose(ControlNames::ComboGrTov, -1);
    // Row 0 is read after going back to its group, since the model holds only the group shown.
    QCOMPARE(zaiav(0), yes ? QString() : QStringLiteral("12"));
}

// The window's close and "Выход" with an order not placed ask first; the default keeps working.
void TestOrderUi::leavingWithAnOrderKeepsIt() {
    tapRow(0);
    tapStrip(QStringLiteral("2"));
    w_->close();
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = openQuestion()));
    QCOMPARE(box->text(), QuestionTexts::ExitWithOrder);
    // Clicking the default button must leave both the window and the quantity as they were.
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
    box->defaultButton()->click();
    QTRY_VERIFY(!openQuestion());
    QVERIFY(w_->isVisible());
    QCOMPARE(zaiav(0), QStringLiteral("2"));

    w_->selectTab(ControlNames::TabMain);
    // The exit button is on the main tab, so that tab is selected first.
    tapButton(ControlNames::ButtExitProg);
    QTRY_VERIFY((box = openQuestion()));
    QCOMPARE(box->text(), QuestionTexts::ExitWithOrder);
    box->button(QMessageBox::Yes)->click();
    QTRY_VERIFY(!w_->isVisible());

    // Started again, the order comes back as it was: its client, its line, in the basket.
    const QString code = model().row(0).shifr_r;
    const QString client = w_->state().N_KLAll;
    // The old window is destroyed before a new one opens on the same demo data.
    w_.reset();
    QVERIFY((w_ = DemoInstallation::open()));
    w_->selectTab(ControlNames::TabZaiav);
    w_->jobs().drain();
    QMessageBox *restored = nullptr;
    // On start, an alert reports the restored unfinished order and its one line.
    QTRY_VERIFY((restored = openBox(WidgetNames::AlertBox)));
    QVERIFY2(restored->text().contains(QStringLiteral("Восстановлена незавершенная заявка: строк 1.")),
             qPrintable(restored->text()));
    restored->button(QMessageBox::Ok)->click();
    QCOMPARE(w_->state().N_KLAll, client);
    QVERIFY(w_->state().comboKlient_Enabled);
    // The restored order shows only its own line, so the model holds one row.
    QCOMPARE(model().count(), 1);
    QCOMPARE(model().row(0).shifr_r, code);
    QCOMPARE(zaiav(0), QStringLiteral("2"));
}

void TestOrderUi::stripLayout_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("height");
    QTest::addColumn<QStringList>("topRow");
    QTest::addColumn<QStringList>("bottomRow");
    const QStringList all = PanelCalc::Keys;
    // The payment keys are the first 13; their upright bottom row is the payment keys after the
    // seventh.
    const QStringList payment = all.mid(0, 13);
    // Two rows of 58 px: the strip is as high as its rows, a pixel over 12 % of the window.
    QTest::newRow("upright order") << QSize(600, 960) << 0 << 116 << all.mid(0, 7) << all.mid(7);
    QTest::newRow("upright payment") << QSize(600, 960) << 1 << 116 << all.mid(0, 7) << payment.mid(7);
    // Lying, every key sits in one 48 px row.
    QTest::newRow("lying order") << QSize(960, 600) << 0 << 48 << all << QStringList();
    QTest::newRow("lying payment") << QSize(960, 600) << 1 << 48 << payment << QStringList();
}

// Lying on the order tab the keys stand as a telephone's, in rows a finger to a thumb high.
void TestOrderUi::blockLayout() {
    // Each row's keys from left to right.
    const auto rows = [](const PanelCalc::Layout &layout) {
        // Five rows; a key's row is its top divided by its height, so a rect at top 120 with
        // height 60 lands in row 2. Keying each row's map by left sorts it from left to right.
        QVector<QMap<int, QString>> at(5);
        for (int i = 0; i < PanelCalc::Keys.size(); ++i)
            if (const QRect &r = layout.keys.at(i); !r.isEmpty())
                at[r.top() / r.height()][r.left()] = PanelCalc::Keys.at(i);
        QStringList lines;
        for (const auto &row : at)
            lines << QStringList(row.values()).join(QString());
        return lines;
    };
    // 336 × 300 gives three columns of 112 px and five rows of 60 px, hence 300 high. In mode 1
    // the last row keeps only X.
    const PanelCalc::Layout order = PanelCalc::blockFor(QSize(336, 300), 0);
    QCOMPARE(rows(order), (QStringList{"123", "456", "789", ",0<", "X-+"}));
    QCOMPARE(order.height, 300);
    QCOMPARE(rows(PanelCalc::blockFor(QSize(336, 300), 1)), (QStringList{"123", "456", "789", ",0<", "X"}));
    for (const QRect &r : std::as_const(order.keys))
        QCOMPARE(r.size(), QSize(112, 60));
    // Row height is clamped: a 100 px area still gets 48 px rows and a 900 px one at most 64 px.
    QCOMPARE(PanelCalc::blockFor(QSize(336, 100), 0).height, 5 * 48);
    QCOMPARE(PanelCalc::blockFor(QSize(336, 900), 0).height, 5 * 64);
}

void TestOrderUi::stripLayout() {
    QFETCH(QSize, window);
    QFETCH(int, mode);
    QFETCH(int, height);
    QFETCH(QStringList, topRow);
    QFETCH(QStringList, bottomRow);
    const PanelCalc::Layout layout = PanelCalc::layoutFor(window, mode);
    QCOMPARE(layout.height, height);
    QStringList top, bottom, hidden;
    // For each row, the left edge the next key must start at, allowing 1 px of rounding.
    int rightOf[2] = {0, 0};
    for (int i = 0; i < PanelCalc::Keys.size(); ++i) {
        const QRect &r = layout.keys.at(i);
        // Keys hidden by the mode have empty rectangles and are listed in hidden.
        if (r.isEmpty()) {
            hidden << PanelCalc::Keys.at(i);
            continue;
        }
        // A key at top 0 is in the first row and any other is in the second, which must start
        // exactly one key height down.
        const int row = r.top() == 0 ? 0 : 1;
        QCOMPARE(r.top(), row * r.height());
        QVERIFY2(qAbs(r.left() - rightOf[row]) <= 1, "keys of a row follow each other");
        QVERIFY(r.right() <= window.width() + 1);
        rightOf[row] = r.right() + 1;
        (row == 0 ? top : bottom) << PanelCalc::Keys.at(i);
    }
    QCOMPARE(top, topRow);
    QCOMPARE(bottom, bottomRow);
    QCOMPARE(hidden, mode == 0 ? QStringList() : QStringList({"-", "+"}));
}

void TestOrderUi::stripFollowsCheckBox() {
    auto *strip = find<PanelCalc>(ControlNames::PanelCalc);
    int keys = 0;
    for (const QString &hint : PanelCalc::Keys)
        keys += strip->key(hint)->isVisible() ? 1 : 0;
    // At start all 15 keys show.
    QCOMPARE(keys, 15);
    // The box is on the main tab; the order tab follows it.
    find<QCheckBox>(ControlNames::CheckKlavaVisible)->click();
    QVERIFY(!strip->isVisible());
    find<QCheckBox>(ControlNames::CheckKlavaVisible)->click();
    QVERIFY(strip->isVisible());
    // The strip belongs to the order tab, so it hides on the main tab whatever the box says.
    w_->selectTab(ControlNames::TabMain);
    QVERIFY(!strip->isVisible());
}

void TestOrderUi::quantityWindowGeometry_data() {
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("window");
    // The expected rectangles are centred in the main one: 10 + (600 − 510) / 2 = 55 and 20 + (960
    // − 624) / 2 = 188. Lying, (960 − 384) / 2 = 288 and (600 − 510) / 2 = 45.
    QTest::newRow("upright") << QRect(10, 20, 600, 960) << QRect(55, 188, 510, 624);
    QTest::newRow("lying") << QRect(0, 0, 960, 600) << QRect(288, 45, 384, 510);
}

void TestOrderUi::quantityWindowGeometry() {
    QFETCH(QRect, main);
    QFETCH(QRect, window);
    // calculatGeometry is static, so the geometry is checked without opening the quantity window.
    QCOMPARE(TCalculat::calculatGeometry(main), window);
}

QTEST_MAIN(TestOrderUi)
#include "test_order_ui.moc"
