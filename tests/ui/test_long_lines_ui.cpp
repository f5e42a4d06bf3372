// Oversized lines from the office on the real main window, offscreen, in the agents' touch style:
// the screen shows a cut of them and keeps its size, while the data stays whole.
#include "app_style.h"
#include "control_names.h"
#include "demo_installation.h"
#include "goods_list_model.h"
#include "goods_list_view.h"
#include "main_window.h"
#include "paths.h"
#include "quantity_window.h"
#include "text_file.h"
#include "widget_names.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
constexpr int LongField = 5'000'000; // two of them make a line of 10 MB
constexpr int MostShown = 300;
constexpr int SaneWidth = 2000;
const QString Cut = QStringLiteral("…");

QString shownText(QWidget *w) {
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    return QString();
}
} // namespace

class TestLongLinesUi : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoInstallation> demo_;
    std::unique_ptr<Tmain> w_;

    template <typename T> T *find(const QString &name) {
        T *widget = w_->findChild<T *>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }
    QString workFile(const QString &name) const { return joinPath(demo_->work, name); }
    void openOrderTab() {
        QVERIFY(demo_->writeSettings(demo_->work));
        QVERIFY((w_ = DemoInstallation::open()));
        w_->selectTab(ControlNames::TabZaiav);
        w_->jobs().drain();
        QVERIFY(w_->state().allZagruz);
    }
    // The window keeps a width a screen can show, and wants no more; no text on it is longer than a cut.
    void staysSane(QWidget *window) {
        // A size request climbs the tree of widgets one level per round of posted events.
        for (int level = 0; level < 20; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY2(window->width() <= SaneWidth, qPrintable(QString::number(window->width())));
        QVERIFY2(window->sizeHint().width() <= SaneWidth,
                 qPrintable(QString::number(window->sizeHint().width())));
        for (QWidget *w : window->findChildren<QWidget *>())
            QVERIFY2(shownText(w).size() <= MostShown, qPrintable(w->objectName()));
    }
    static void isCutOf(const QString &shown, const QString &whole) {
        QVERIFY(shown.size() <= MostShown);
        QVERIFY(shown.endsWith(Cut));
        QVERIFY(whole.startsWith(shown.chopped(1)));
    }

private slots:
    void initTestCase() { applyTouchStyle(*qApp); }
    void init() {
        demo_ = std::make_unique<DemoInstallation>();
        QVERIFY(demo_->generate());
    }
    void cleanup() {
        w_.reset();
        demo_.reset();
    }
    void clientLine();
    void goodsLine();
};

void TestLongLinesUi::clientLine() {
    QStringList clients;
    QVERIFY(readTextLines(workFile(QStringLiteral("spr_kl.txt")), &clients).ok());
    QStringList fields = clients[0].split(QLatin1Char('|'));
    const QString name = QStringLiteral("Клиент") + QString(LongField, QChar(0x0416)); // "Ж"
    const QString debt = QString(LongField, QLatin1Char('7'));
    fields[0] = name;
    fields[1] = debt;
    clients[0] = fields.join(QLatin1Char('|'));
    QVERIFY(writeTextLines(workFile(QStringLiteral("spr_kl.txt")), clients));

    openOrderTab();
    QCOMPARE(w_->state().ComboKlients.currentIndex(), 0);
    QCOMPARE(w_->state().ComboKlients.currentText(), name);
    QCOMPARE(w_->state().ComboMoney_klient.itemText(0), name);
    isCutOf(find<QComboBox>(ControlNames::ComboKlients)->currentText(), name);
    isCutOf(find<QPushButton>(ControlNames::ButInfoDolg)->text(), debt);
    // A key held down stops at the longest quantity a row holds.
    w_->order().goods.ListTov1Change(0);
    for (int i = 0; i < 2 * MostShown; ++i)
        w_->order().keypad.bCalc_Click(QStringLiteral("1"), KeypadSource::Strip);
    QCOMPARE(find<QLabel>(ControlNames::LabelZ)->text(), QString(MaxQuantityDigits, QLatin1Char('1')));
    staysSane(w_.get());
    // The payment tab's box shows for the first time with the clients in it.
    w_->selectTab(ControlNames::TabOpl);
    isCutOf(find<QComboBox>(WidgetNames::ComboMoney_klient)->itemText(0), name);
    staysSane(w_.get());
}

void TestLongLinesUi::goodsLine() {
    QStringList goods;
    QVERIFY(readTextLines(workFile(QStringLiteral("spr_tov.txt")), &goods).ok());
    // The first goods of the first group with stock, which the list shows.
    int line = 1;
    while (goods.at(line).section(QLatin1Char(';'), 2, 2) == QLatin1String("0"))
        ++line;
    const QString name = QStringLiteral("Товар") + QString(LongField, QChar(0x0416));
    const QString unit = QString(LongField, QChar(0x0448)); // "ш"
    QStringList fields = goods[line].split(QLatin1Char(';'));
    fields[0] = name;
    fields[1] = unit;
    goods[line] = fields.join(QLatin1Char(';'));
    QVERIFY(writeTextLines(workFile(QStringLiteral("spr_tov.txt")), goods));

    openOrderTab();
    GoodsListModel &model = w_->order().model;
    const int row = model.findCode(fields.at(4));
    QVERIFY(row >= 0);
    QCOMPARE(model.value(row, QStringLiteral("name")), name);
    QCOMPARE(model.value(row, QStringLiteral("edinic")), unit);
    isCutOf(model.index(row).data().toString(), name);

    auto *list = find<GoodsListView>(ControlNames::ListTov);
    list->scrollTo(model.index(row));
    const QPoint center = list->visualRect(model.index(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, center);
    QTRY_COMPARE(model.selectedRow(), row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, center); // the second tap of a double tap
    isCutOf(find<QLabel>(ControlNames::labelFullName)->text(), name);
    auto *window = w_->findChild<TCalculat *>(WidgetNames::Calculat);
    QTRY_VERIFY(window->isVisible());
    isCutOf(window->findChild<QLabel *>(WidgetNames::LabelTovarInfo)->text(), name);
    staysSane(w_.get());
    staysSane(window);
}

QTEST_MAIN(TestLongLinesUi)
#include "test_long_lines_ui.moc"
