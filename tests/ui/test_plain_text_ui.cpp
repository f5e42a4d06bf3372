// Office and agent texts written as markup, on the real main window, offscreen, on generated demo
// data: every label, box and list that shows them shows them as typed, and no label reads them as
// markup (which would load the picture an "<img>" names from disk). A note preset of 10 MB is
// offered cut.
#include "control_names.h"
#include "demo_installation.h"
#include "dialog_form_window.h"
#include "dialog_names.h"
#include "find_results_model.h"
#include "find_session.h"
#include "goods_list_model.h"
#include "goods_list_view.h"
#include "login_flow.h"
#include "login_pad.h"
#include "message_boxes.h"
#include "quantity_window.h"
#include "search_flow.h"
#include "search_window.h"
#include "widget_names.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

namespace {
// An image tag appended to every marked up text; a label reading its text as rich text would load
// the named file.
const QString Picture = QStringLiteral("<img src=/etc/passwd>");
const QString Client = QStringLiteral("<b>Клиент</b>") + Picture;
const QString Goods = QStringLiteral("<font color=red>Товар</font>") + Picture;
const QString Group = QStringLiteral("<i>Группа</i>") + Picture;
const QString Agent = QStringLiteral("<u>Агент</u>") + Picture;
const QString Note = QStringLiteral("<b>после 14</b>") + Picture;
// Ten million characters; the note list is expected to offer the first 299 of them followed by an
// ellipsis, 300 characters in all.
const QString LongNote(10'000'000, QChar(0x0416)); // "Ж"

// Where a text is looked at.
enum class Place { Greeting, AgentName, GroupCaption, GoodsFound, ClientFound, Keypad, NotePreset, Message };
} // namespace

// Needed so Place can be a QTest data column and be read back by QFETCH.
Q_DECLARE_METATYPE(Place)

class TestPlainTextUi : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoInstallation> demo_;
    std::unique_ptr<Tmain> w_;
    QString goodsCode_;

    // qFatal stops the whole run when the widget is missing, because this returns a pointer, and
    // QVERIFY can only return from a void function.
    template <typename T> T *find(QObject *parent, const QString &name) {
        T *widget = parent->findChild<T *>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }
    GoodsListModel &model() { return w_->order().model; }
    QString workFile(const QString &name) const { return joinPath(demo_->work, name); }

    // The first group's header, its first goods with stock and the first client are the marked up
    // ones; the agent logged in before under a marked up name, and the notes offered hold one.
    void markUp() {
        QStringList goods;
        QVERIFY(readTextLines(workFile(QStringLiteral("spr_tov.txt")), &goods).ok());
        // The first line of the goods file is a group header starting with '@'; it keeps the '@'
        // and takes the marked up group name.
        QVERIFY(goods.at(0).startsWith(QLatin1Char('@')));
        goods[0] = QLatin1Char('@') + Group;
        // Skips goods whose field 2, the stock, is "0", so the marked up goods can be found and
        // ordered.
        int line = 1;
        while (goods.at(line).section(QLatin1Char(';'), 2, 2) == QLatin1String("0"))
            ++line;
        // The name is everything before the first ';', so the rest of the line stays as it was;
        // the code, field 4, is read from the new line.
        goods[line] = Goods + goods.at(line).mid(goods.at(line).indexOf(QLatin1Char(';')));
        goodsCode_ = goods.at(line).section(QLatin1Char(';'), 4, 4);
        QVERIFY(writeTextLines(workFile(QStringLiteral("spr_tov.txt")), goods));

        QStringList clients;
        QVERIFY(readTextLines(workFile(QStringLiteral("spr_kl.txt")), &clients).ok());
        // A client's name runs up to the first '|'.
        clients[0] = Client + clients.at(0).mid(clients.at(0).indexOf(QLatin1Char('|')));
        QVERIFY(writeTextLines(workFile(QStringLiteral("spr_kl.txt")), clients));

        // A second preset of 10 MB: the list shows a cut of it.
        QVERIFY(writeTextLines(workFile(QStringLiteral("DopolnKL.txt")), {Note, LongNote}));

        // The documents folder is set in the environment before the settings are written to
        // settingsFilePath().
        qputenv("KAVRIO_DOCUMENTS", demo_->docs.path().toUtf8());
        // One legal entity whose folder is the demo work folder, and a stored login whose KlName
        // is the marked up agent name the greeting and name label show.
        QVERIFY(writeTextLines(
            settingsFilePath(),
            {QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Демо"),
             QStringLiteral("Юридическое лицо по умолчанию=Демо"), QStringLiteral("RBVxodPersona=Да"),
             QStringLiteral("[Юр.лицо Демо]"), QStringLiteral("путь=") + withTrailingSeparator(demo_->work),
             QStringLiteral("Код=001"), QStringLiteral("[kvlogin]"), QStringLiteral("kvlogin=9001234567"),
             QStringLiteral("kvPassw=12345"), QStringLiteral("KlName=") + Agent}));
    }
    void openOrderTab() {
        // Waits up to 10 seconds for the login window to close before using the order tab.
        QTRY_VERIFY_WITH_TIMEOUT(!w_->login().window(), 10000);
        w_->selectTab(ControlNames::TabZaiav);
        w_->jobs().drain();
        QVERIFY(w_->state().allZagruz);
        QCOMPARE(w_->state().ComboKlients.currentText(), Client);
    }
    // The search window of that magnifier with the row showing text chosen.
    TFFind *searchAndChoose(const QString &button, const QString &text) {
        QTest::mouseClick(find<QPushButton>(w_.get(), button), Qt::LeftButton);
        TFFind *window = w_->search().window();
        if (!window)
            return nullptr;
        // Runs the search directly, so the list is filled before it is read.
        window->session().Find();
        auto *list = find<QListView>(window, WidgetNames::ListRez);
        const QModelIndexList rows =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        if (rows.size() != 1)
            return nullptr;
        list->scrollTo(rows.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(rows.first()).center());
        return window;
    }
    // The same text alone would not tell rich from plain, so the label's format must also be
    // PlainText.
    static void showsAsTyped(QLabel *label, const QString &text) {
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }

private slots:
    void init() {
        demo_ = std::make_unique<DemoInstallation>();
        QVERIFY(demo_->generate());
        markUp();
        QVERIFY((w_ = DemoInstallation::open()));
    }
    void cleanup() {
        // Whatever else showed the texts on the way showed them as typed.
        for (QWidget *w : QApplication::allWidgets())
            if (auto *label = qobject_cast<QLabel *>(w); label && label->text().contains(Picture))
                QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
        w_.reset();
        demo_.reset();
    }
    void shownAsTyped_data();
    void shownAsTyped();
};

// One row for each place in Place.
void TestPlainTextUi::shownAsTyped_data() {
    QTest::addColumn<Place>("place");
    QTest::newRow("greeting") << Place::Greeting;
    QTest::newRow("agent's name") << Place::AgentName;
    QTest::newRow("group in the search caption") << Place::GroupCaption;
    QTest::newRow("goods chosen in the search") << Place::GoodsFound;
    QTest::newRow("client chosen in the search") << Place::ClientFound;
    QTest::newRow("goods in the keypad window") << Place::Keypad;
    QTest::newRow("note presets") << Place::NotePreset;
    QTest::newRow("message naming the client") << Place::Message;
}

void TestPlainTextUi::shownAsTyped() {
    QFETCH(Place, place);
    // The greeting exists only while the login window is open, so it is checked first and the test
    // ends there. The prompt fills in after the window appears, hence QTRY.
    if (place == Place::Greeting) {
        QTRY_VERIFY(w_->login().window());
        auto *prompt = find<QLabel>(w_->login().window(), WidgetNames::LabelInfoVxod);
        QTRY_COMPARE(prompt->text(), QStringLiteral("Здравствуйте! ") + Agent);
        showsAsTyped(prompt, QStringLiteral("Здравствуйте! ") + Agent);
        return;
    }
    // Every other place needs the login window gone first.
    QTRY_VERIFY_WITH_TIMEOUT(!w_->login().window(), 10000);
    if (place == Place::AgentName) {
        showsAsTyped(find<QLabel>(w_.get(), ControlNames::LabelUrLicName), Agent);
        return;
    }
    openOrderTab();
    switch (place) {
    case Place::GroupCaption: {
        // The current group is the marked up first group, so the search caption names it.
        QCOMPARE(w_->state().CurrGroup, Group);
        QTest::mouseClick(find<QPushButton>(w_.get(), ControlNames::SBFindTov), Qt::LeftButton);
        QVERIFY(w_->search().window());
        showsAsTyped(find<QLabel>(w_->search().window(), WidgetNames::LabelName),
                     QStringLiteral("поиск наименования, в группе: ") + Group);
        break;
    }
    case Place::GoodsFound: {
        TFFind *window = searchAndChoose(ControlNames::SBFindTov, Goods);
        QVERIFY(window);
        // The expected label is the goods name, " ц.:" and the price the model holds for that
        // goods code.
        const QString price = model().row(model().findCode(goodsCode_)).cena;
        showsAsTyped(find<QLabel>(window, WidgetNames::LabelInfoPos), Goods + QStringLiteral(" ц.:") + price);
        break;
    }
    case Place::ClientFound: {
        TFFind *window = searchAndChoose(ControlNames::SBFindKl, Client);
        QVERIFY(window);
        showsAsTyped(find<QLabel>(window, WidgetNames::LabelInfoPos), Client);
        break;
    }
    case Place::Keypad: {
        const int row = model().findCode(goodsCode_);
        QVERIFY(row >= 0);
        auto *list = find<GoodsListView>(w_.get(), ControlNames::ListTov);
        list->scrollTo(model().index(row));
        const QPoint center = list->visualRect(model().index(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, center);
        QTRY_COMPARE(model().selectedRow(), row);
        // The keypad window opens on a double tap of a row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, center); // the second tap of a double tap
        auto *keypad = w_->findChild<TCalculat *>(WidgetNames::Calculat);
        QVERIFY(keypad);
        QTRY_VERIFY(keypad->isVisible());
        auto *label = find<QLabel>(keypad, WidgetNames::LabelTovarInfo);
        // The label holds more than the name, so only containment is checked.
        QVERIFY(label->text().contains(Goods));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        break;
    }
    case Place::NotePreset: {
        // Opens the note dialog directly, without going through placing an order.
        w_->stages().dialogs.DialogPrimZakaz();
        QTRY_VERIFY(w_->dialogForm() && w_->dialogForm()->isVisible());
        auto *presets = find<QComboBox>(w_->dialogForm(), DialogNames::ComboBoxPrimZakaz);
        QCOMPARE(presets->count(), 2);
        QCOMPARE(presets->itemText(0), Note);
        QCOMPARE(presets->itemText(1), LongNote.left(299) + QChar(0x2026));
        break;
    }
    case Place::Message: {
        const QString text = QStringLiteral("клиент заблокирован: ") + Client;
        // Shows a message naming the marked up client through the main window's alert box.
        w_->showAlertEr(text);
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = openBox(WidgetNames::AlertBox)));
        QCOMPARE(box->text(), text);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        break;
    }
    // Both were handled and returned from before the switch; they are listed so it covers every
    // value.
    case Place::Greeting:
    case Place::AgentName:
        break;
    }
}

QTEST_MAIN(TestPlainTextUi)
#include "test_plain_text_ui.moc"
