// The search window on the real main window, offscreen, on generated demo data: goods and clients
// are found by typing and chosen with "ok"; a name of 10 MB is shown cut, with its price.
#include "control_names.h"
#include "demo_installation.h"
#include "find_results_model.h"
#include "find_session.h"
#include "goods_list_model.h"
#include "main_window.h"
#include "search_flow.h"
#include "search_window.h"
#include "widget_names.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {
// The typing delay is five ticks of 200 ms; a loaded machine gets ample room.
constexpr int SearchWait = 15000;
constexpr int LongName = 10'000'000;
constexpr int MostShown = 300;

// A row as the agent reads it: the name and, for goods, the price beside it.
QString shownEntry(const QModelIndex &row) {
    const QString price = row.data(FindResultsModel::PriceRole).toString();
    return row.data().toString() + (price.isEmpty() ? QString() : QStringLiteral(" ц.:") + price);
}
} // namespace

class TestSearchUi : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoInstallation> demo_;
    std::unique_ptr<Tmain> w_;

    template <typename T> T *find(const QString &name) {
        T *widget = w_->findChild<T *>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }
    GoodsListModel &model() { return w_->order().model; }

    // Opens the search by its magnifier and types the query; returns once the list shows it.
    TFFind *search(const QString &button, const QString &query) {
        QPushButton *magnifier = find<QPushButton>(button);
        if (!magnifier->isVisible() || !magnifier->isEnabled())
            qFatal("magnifier %s cannot be pressed", qPrintable(button));
        QTest::mouseClick(magnifier, Qt::LeftButton);
        TFFind *window = w_->search().window();
        if (!window || !window->isVisible())
            qFatal("no search window");
        // The test's keyboard knows no Cyrillic keys: the text goes in as an input method would put it.
        window->findChild<QLineEdit *>(WidgetNames::EditFind)->insert(query);
        if (!QTest::qWaitFor([&] { return !window->session().building(); }, SearchWait))
            qFatal("the search window did not gather its entries");
        const QString all = QString::number(window->session().ar().size());
        const QString expected = QStringLiteral("к-во: ") + all + QStringLiteral("  /  ");
        auto *count = window->findChild<QLabel *>(WidgetNames::LabelKol);
        if (!QTest::qWaitFor(
                [&] { return count->text().startsWith(expected) && window->session().timerTag() >= 5; },
                SearchWait))
            qFatal("the search did not run");
        return window;
    }
    void openOrderTab() {
        QVERIFY((w_ = DemoInstallation::open()));
        w_->selectTab(ControlNames::TabZaiav);
        w_->jobs().drain();
        QVERIFY(w_->state().allZagruz);
        QVERIFY(model().count() > 3);
    }
    // Taps the row showing text and then "ok".
    void choose(TFFind *window, const QString &text) {
        auto *list = window->findChild<QListView *>(WidgetNames::ListRez);
        const QAbstractItemModel *results = list->model();
        int row = -1;
        for (int r = 0; r < results->rowCount() && row < 0; ++r)
            if (shownEntry(results->index(r, 0)) == text)
                row = r;
        QVERIFY2(row >= 0, qPrintable(text));
        list->scrollTo(results->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(results->index(row, 0)).center());
        QCOMPARE(window->findChild<QLabel *>(WidgetNames::LabelInfoPos)->text(), text);
        const QPointer<TFFind> closed = window;
        QTest::mouseClick(window->findChild<QPushButton *>(WidgetNames::SBClose), Qt::LeftButton);
        QTRY_VERIFY(!w_->search().window());
        // Freed by the disposal queue once its handlers are done.
        QTRY_VERIFY(closed.isNull());
        QVERIFY(!w_->stages().disposal.isActive());
    }

private slots:
    void init();
    void cleanup() {
        w_.reset();
        demo_.reset();
    }
    void goodsOfTheGroup();
    void allGoods();
    void clientOnTheOrderTab();
    void clientOnThePaymentTab();
    void windowSize();
    void barcodeOnTheClipboard();
    void enterInTheField_data();
    void enterInTheField();
    void longName_data();
    void longName();
};

void TestSearchUi::init() {
    demo_ = std::make_unique<DemoInstallation>();
    QVERIFY(demo_->generate());
    QVERIFY(demo_->writeSettings(demo_->work, {QStringLiteral("Сканер (буфер обмена)=Да")}));
    openOrderTab();
}

void TestSearchUi::goodsOfTheGroup() {
    const GoodsRow wanted = model().row(2);
    TFFind *window = search(ControlNames::SBFindTov, wanted.name.toLower());
    QVERIFY(window->findChild<QLabel *>(WidgetNames::LabelName)
                ->text()
                .startsWith(QStringLiteral("поиск наименования, в группе: ")));
    choose(window, wanted.name + QStringLiteral(" ц.:") + wanted.cena);
    QCOMPARE(model().selectedRow(), 2);
    QVERIFY(find<QWidget>(ControlNames::ListTov)->hasFocus() || !QApplication::focusWindow());
}

void TestSearchUi::allGoods() {
    QTest::mouseClick(find<QCheckBox>(ControlNames::SwitchAllSklad), Qt::LeftButton);
    QTRY_VERIFY(w_->state().view.isChecked(ControlNames::SwitchAllSklad));
    TFFind *window = search(ControlNames::SBFindTov, QStringLiteral("сок"));
    auto *list = window->findChild<QListView *>(WidgetNames::ListRez);
    QVERIFY(list->model()->rowCount() > 0);
    const QString first = shownEntry(list->model()->index(0, 0));
    QVERIFY(first.toUpper().contains(QStringLiteral("СОК")));
    choose(window, first);
    const int row = model().selectedRow();
    QVERIFY(row >= 0);
    QCOMPARE(model().row(row).name + QStringLiteral(" ц.:"),
             first.left(first.indexOf(QStringLiteral(" ц.:")) + 4));
}

void TestSearchUi::clientOnTheOrderTab() {
    const ChoiceBox &box = w_->state().ComboKlients;
    QVERIFY(box.count() > 3);
    const QString wanted = box.itemText(3);
    TFFind *window = search(ControlNames::SBFindKl, wanted);
    QCOMPARE(window->findChild<QLabel *>(WidgetNames::LabelName)->text(), QStringLiteral("поиск клиента"));
    choose(window, wanted);
    QCOMPARE(box.currentText(), wanted);
    QCOMPARE(find<QComboBox>(ControlNames::ComboKlients)->currentText(), wanted);
}

void TestSearchUi::clientOnThePaymentTab() {
    w_->selectTab(ControlNames::TabOpl);
    w_->jobs().drain();
    const ChoiceBox &box = w_->state().ComboMoney_klient;
    QVERIFY(box.count() > 3);
    const int before = w_->state().ComboKlients.currentIndex();
    const QString wanted = box.itemText(2);
    choose(search(ControlNames::SBFindKlOpl, wanted), wanted);
    QCOMPARE(box.currentText(), wanted);
    QCOMPARE(find<QComboBox>(WidgetNames::ComboMoney_klient)->currentText(), wanted);
    QCOMPARE(w_->state().ComboKlients.currentIndex(), before);
}

void TestSearchUi::windowSize() {
    // A tablet lying and upright: the main window fits both.
    w_->resize(960, 600);
    QCOMPARE(w_->size(), QSize(960, 600));
    QTest::mouseClick(find<QPushButton>(ControlNames::SBFindTov), Qt::LeftButton);
    TFFind *window = w_->search().window();
    QVERIFY(window);
    QCOMPARE(window->size(), QSize(720, 450));
    QCOMPARE(window->geometry().center(), w_->geometry().center());
    w_->resize(600, 960);
    QCOMPARE(window->size(), QSize(450, 720));
    // A second press replaces the window; the first is freed.
    const QPointer<TFFind> first = window;
    QTest::mouseClick(find<QPushButton>(ControlNames::SBFindTov), Qt::LeftButton);
    QVERIFY(w_->search().window() != window);
    QTRY_VERIFY(first.isNull());
    QVERIFY(w_->search().window());
}

// A code of the demo goods put on the clipboard as a scanner would: its row becomes current with
// an order line, and the clipboard is emptied.
void TestSearchUi::barcodeOnTheClipboard() {
    const LineTable &lines = w_->state().ar_sprTov;
    QString code;
    int line = -1;
    for (int i = 1; i < lines.size() && line < 0; ++i)
        if (lines.at(i).contains(QStringLiteral(";BarCode:")) && !lines.at(i).startsWith(QLatin1Char('@'))) {
            code = lines.at(i).section(QStringLiteral(";BarCode:"), 1).section(QLatin1Char(';'), 0, 0);
            line = i;
        }
    QVERIFY(line > 0);
    QVERIFY(w_->order().barcode.TimerScanClipBoard().isActive());
    QGuiApplication::clipboard()->setText(QStringLiteral(" ") + code + QStringLiteral("\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::clipboard()->text().isEmpty(), SearchWait);
    QVERIFY(model().hasRow(model().selectedRow()));
    QCOMPARE(model().row(model().selectedRow()).line, w_->state().GlobiArTov);
    QCOMPARE(w_->state().ar_rez.at(w_->state().GlobiArTov).quantity, QStringLiteral("0"));
    QVERIFY(!w_->state().zTimeStart.isEmpty());
}

// Enter in the search field chooses the marked row, and with none marked leaves the window open.
void TestSearchUi::enterInTheField_data() {
    QTest::addColumn<bool>("marked");
    QTest::newRow("row marked") << true;
    QTest::newRow("none marked") << false;
}

void TestSearchUi::enterInTheField() {
    QFETCH(bool, marked);
    const GoodsRow wanted = model().row(2);
    const int before = model().selectedRow();
    TFFind *window = search(ControlNames::SBFindTov, wanted.name.toLower());
    auto *list = window->findChild<QListView *>(WidgetNames::ListRez);
    QVERIFY(list->model()->rowCount() > 0);
    if (marked) {
        const QModelIndexList rows = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                          wanted.name, 1, Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(rows.first()).center());
    }
    auto *edit = window->findChild<QLineEdit *>(WidgetNames::EditFind);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    if (marked) {
        QTRY_VERIFY(!w_->search().window());
        QCOMPARE(model().selectedRow(), 2);
    } else {
        QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
        QCoreApplication::processEvents();
        QCOMPARE(w_->search().window(), window);
        QVERIFY(window->isVisible());
        QCOMPARE(model().selectedRow(), before);
    }
}

// A goods or client name of 10 MB from the office: its row shows a cut of it and the goods' price,
// the labels a cut, and choosing it chooses that goods item or client.
void TestSearchUi::longName_data() {
    QTest::addColumn<bool>("goods");
    QTest::newRow("goods") << true;
    QTest::newRow("client") << false;
}

void TestSearchUi::longName() {
    QFETCH(bool, goods);
    w_.reset();
    const QString file =
        joinPath(demo_->work, goods ? QStringLiteral("spr_tov.txt") : QStringLiteral("spr_kl.txt"));
    QStringList lines;
    QVERIFY(readTextLines(file, &lines).ok());
    // The first goods of the first group with stock, which the list shows; the second client, as
    // the first is the chosen one.
    int line = 1;
    while (goods && lines.at(line).section(QLatin1Char(';'), 2, 2) == QLatin1String("0"))
        ++line;
    const QString name = QStringLiteral("Имя") + QString(LongName, QChar(0x0416)); // "Ж"
    const QChar sep = goods ? QLatin1Char(';') : QLatin1Char('|');
    lines[line] = name + lines.at(line).mid(lines.at(line).indexOf(sep));
    QVERIFY(writeTextLines(file, lines));
    openOrderTab();

    QString price;
    int goodsRow = -1;
    if (goods) {
        goodsRow = model().findCode(lines.at(line).section(QLatin1Char(';'), 4, 4));
        QVERIFY(goodsRow >= 0);
        QCOMPARE(model().row(goodsRow).name, name);
        price = model().row(goodsRow).cena;
        QVERIFY(!price.isEmpty());
    }
    TFFind *window =
        search(goods ? ControlNames::SBFindTov : ControlNames::SBFindKl, QStringLiteral("жжжжж"));
    auto *list = window->findChild<QListView *>(WidgetNames::ListRez);
    QCOMPARE(list->model()->rowCount(), 1);
    const QModelIndex row = list->model()->index(0, 0);
    const QString shown = row.data().toString();
    QCOMPARE(shown.size(), MostShown);
    QVERIFY(name.startsWith(shown.chopped(1)));
    QCOMPARE(row.data(FindResultsModel::PriceRole).toString(), price);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
    QCOMPARE(window->findChild<QLabel *>(WidgetNames::LabelInfoPos)->text().size(), MostShown);
    QCOMPARE(window->findChild<QLabel *>(WidgetNames::LabelFindDopInfo)->text(), price);
    QTest::mouseClick(window->findChild<QPushButton *>(WidgetNames::SBClose), Qt::LeftButton);
    QTRY_VERIFY(!w_->search().window());
    if (goods)
        QCOMPARE(model().selectedRow(), goodsRow);
    else
        QCOMPARE(w_->state().ComboKlients.currentText(), name);
}

QTEST_MAIN(TestSearchUi)
#include "test_search_ui.moc"
