// Paying on the real main window, offscreen, on generated demo data: the agent chooses a client
// and a document, types part of it on the keypad and confirms; the payment reaches the outbox and
// the archive, the summary names it, and the document is offered with what is left.
#include "control_names.h"
#include "debt_entries.h"
#include "demo_installation.h"
#include "dialog_form_window.h"
#include "keypad_strip.h"
#include "message_boxes.h"
#include "widget_names.h"
#include "write_fault.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class TestPaymentUi : public QObject {
    Q_OBJECT
    std::unique_ptr<DemoInstallation> demo_;
    std::unique_ptr<Tmain> w_;
    int client_ = -1;
    QString document_; // the first open document of that client

    template <typename T> T *find(const QString &name) { return w_->findChild<T *>(name); }

    void open(const QStringList &connectionKeys) {
        demo_ = std::make_unique<DemoInstallation>();
        QVERIFY(demo_->generate());
        QVERIFY(demo_->writeSettings(demo_->work, connectionKeys,
                                     {QStringLiteral("[KVBrowse]"), QStringLiteral("CheckKlavaVisible=Да")}));
        QVERIFY((w_ = DemoInstallation::open()));
        w_->selectTab(ControlNames::TabOpl);
        w_->jobs().drain();
        QVERIFY(w_->state().allZagruz);
        // The first client with a debt of at least 500 on its first document.
        const auto &clients = w_->state().ar_sprKl;
        for (int i = 0; i < clients.size() && client_ < 0; ++i) {
            const QStringList entries =
                debtEntries(splitDebtField(clients.at(i)[1].section(QLatin1Char('|'), 0, 0)).entries);
            if (!entries.isEmpty() && amountToPayValue(entries.first()) >= 500 * MoneyScale) {
                client_ = i;
                document_ = entries.first();
            }
        }
        QVERIFY(client_ >= 0);
    }

    void chooseClient() {
        auto *box = find<QComboBox>(WidgetNames::ComboMoney_klient);
        box->setCurrentIndex(client_);
        emit box->activated(client_);
        QCOMPARE(w_->state().N_KLAllOpl, w_->state().ar_sprKl.at(client_)[1].section(QLatin1Char('|'), 1, 1));
    }

    // Opens the list of documents and taps the item.
    void tapDocument(int item) {
        auto *list = find<QComboBox>(WidgetNames::ComboPrivMoney);
        QVERIFY(list->isVisible() && list->height() >= 48);
        QTest::mouseClick(list, Qt::LeftButton);
        QAbstractItemView *view = list->view();
        QTRY_VERIFY(view->isVisible());
        // The open list ignores a release that comes right after the tap that opened it.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QRect rect = view->visualRect(list->model()->index(item, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        QTRY_VERIFY(!view->isVisible());
        QTRY_VERIFY(w_->payment().checkedItems().contains(item));
    }

    void typeOnKeypad(const QString &keys) {
        auto *keypad = find<PanelCalc>(ControlNames::PanelCalc);
        QVERIFY(keypad->isVisible() && keypad->isEnabled());
        QVERIFY(find<QWidget>(WidgetNames::PaymentArea)->isAncestorOf(keypad));
        for (const QChar c : keys)
            QTest::mouseClick(keypad->key(QString(c)), Qt::LeftButton);
    }

    void confirm(const QString &amount) {
        auto *ok = find<QPushButton>(DialogNames::button_money_ok);
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = openQuestion()));
        QVERIFY2(
            box->text().startsWith(QStringLiteral("Оформить оплату? \r\n") + amount + QStringLiteral("\r\n")),
            qPrintable(box->text()));
        box->button(QMessageBox::Yes)->click();
        QTRY_VERIFY(!w_->paymentWriter().running());
    }

    QStringList payments(const QString &folder) const {
        return QDir(folder).entryList({QStringLiteral("K*.001")}, QDir::Files);
    }
    QString archive() const { return joinPath(demo_->work, w_->state().pReservMail); }

private slots:
    void cleanup() {
        w_.reset();
        demo_.reset();
        client_ = -1;
    }

    void payPartOfADocumentByKeypad() {
        open({});
        chooseClient();
        QVERIFY(!find<QPushButton>(DialogNames::button_money_ok)->isEnabled());
        tapDocument(1);
        auto *field = find<QLineEdit>(ControlNames::EditMoney_summa);
        QCOMPARE(field->text(), amountToPay(document_));
        auto *binding = find<QLabel>(ControlNames::LabelFormOplPriv);
        const QString bound = QStringLiteral("Привязка ") + amountToPay(document_) + QStringLiteral(" = ") +
                              amountToPay(document_);
        QCOMPARE(binding->text(), bound);
        // The list closed by a tap elsewhere leaves the binding as it was.
        auto *list = find<QComboBox>(WidgetNames::ComboPrivMoney);
        QTest::mouseClick(list, Qt::LeftButton);
        QTRY_VERIFY(list->view()->isVisible());
        QTest::keyClick(list->view(), Qt::Key_Escape);
        QTRY_VERIFY(!list->view()->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(w_->payment().checkedItems(), QList<int>{1});
        QCOMPARE(binding->text(), bound);
        typeOnKeypad(QStringLiteral("X100"));
        QCOMPARE(field->text(), QStringLiteral("100"));
        confirm(QStringLiteral("100"));

        const QStringList outbox = payments(demo_->work);
        QCOMPARE(outbox.size(), 1);
        QCOMPARE(payments(archive()), outbox);
        QStringList lines;
        QVERIFY(readTextLines(joinPath(demo_->work, outbox.first()), &lines).ok());
        const DebtEntry doc = parseDebtEntry(document_);
        QCOMPARE(lines.mid(1), (QStringList{QStringLiteral("100"), doc.nomer, doc.data}));

        QMessageBox *summary = nullptr;
        QTRY_VERIFY((summary = openBox(WidgetNames::AlertBox)));
        QVERIFY2(summary->text().contains(QStringLiteral("Оплата проведена: \r\n100 ") + outbox.first()),
                 qPrintable(summary->text()));
        summary->button(QMessageBox::Ok)->click();

        // The document is offered with what is left; the tab starts again.
        const QString left =
            withAmount(document_, FormatMoney(QStringLiteral("#.##"),
                                              MoneySub(StrToMoney(doc.amount), -100 * MoneyScale)));
        QCOMPARE(w_->state().ComboPrivMoney.itemText(1), left);
        QVERIFY(field->text().isEmpty());
        QCOMPARE(binding->text(), QStringLiteral("Привязка"));
        QCOMPARE(find<QComboBox>(WidgetNames::ComboPrivMoney)->currentIndex(), -1);
        QVERIFY(!find<QPushButton>(DialogNames::button_money_ok)->isEnabled());
        QVERIFY(find<QWidget>(ControlNames::TabOpl)->isEnabled());

        // Turned while on the tab, the keypad takes the area's new width in one row.
        auto *keypad = find<PanelCalc>(ControlNames::PanelCalc);
        w_->resize(960, 600);
        // The last key ends at the strip's edge, give or take the rounding of 13 key widths.
        QTRY_VERIFY(qAbs(keypad->key(QStringLiteral("X"))->geometry().right() - keypad->width()) <= 13);
        QCOMPARE(keypad->key(QStringLiteral("1"))->y(), keypad->key(QStringLiteral("X"))->y());

        // Back on the order tab the keypad stands above the bottom bar again.
        QTest::mouseClick(find<QPushButton>(WidgetNames::button_money_cancel), Qt::LeftButton);
        QCOMPARE(w_->tabs()->currentWidget()->objectName(), ControlNames::TabZaiav);
        QVERIFY(
            !find<QWidget>(WidgetNames::PaymentArea)->isAncestorOf(find<PanelCalc>(ControlNames::PanelCalc)));
    }

    // A bound payment refused on a full disk: the agent is told why, and the typed amount and the
    // chosen document stay on the tab to try again.
    void refusedPaymentKeepsAmountAndDocument() {
        open({});
        chooseClient();
        tapDocument(1);
        typeOnKeypad(QStringLiteral("X100"));
        {
            const WriteFault full(AtomicWriter::Step::Sync);
            auto *ok = find<QPushButton>(DialogNames::button_money_ok);
            QTest::mouseClick(ok, Qt::LeftButton);
            QMessageBox *box = nullptr;
            QTRY_VERIFY((box = openQuestion()));
            box->button(QMessageBox::Yes)->click();
            QTRY_VERIFY(!w_->paymentWriter().running());
        }
        QMessageBox *refusal = nullptr;
        QTRY_VERIFY((refusal = openBox(WidgetNames::AlertBox)));
        QVERIFY2(refusal->text().contains(QStringLiteral("не записана")), qPrintable(refusal->text()));
        refusal->button(QMessageBox::Ok)->click();
        QCoreApplication::processEvents();
        QVERIFY(payments(demo_->work).isEmpty());
        QCOMPARE(find<QLineEdit>(ControlNames::EditMoney_summa)->text(), QStringLiteral("100"));
        QVERIFY(w_->payment().checkedItems().contains(1));
        QVERIFY(find<QPushButton>(DialogNames::button_money_ok)->isEnabled());
    }

    void kindsWriteLineFive() {
        open({QStringLiteral("Распределять оплату по видам=1,Наличные;2,Карта")});
        chooseClient();
        tapDocument(1);
        typeOnKeypad(QStringLiteral("X50"));
        QTest::mouseClick(find<QPushButton>(DialogNames::button_money_ok), Qt::LeftButton);
        TFUni *form = nullptr;
        QTRY_VERIFY((form = w_->dialogForm()) && form->isVisible());
        auto *card =
            form->findChild<QRadioButton *>(DialogNames::RadioButtonRaspredOplat + QStringLiteral("0_1"));
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton);
        QTest::mouseClick(form->findChild<QPushButton *>(DialogNames::ButtonOk), Qt::LeftButton);
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = openQuestion()));
        box->button(QMessageBox::Yes)->click();
        QTRY_VERIFY(!w_->paymentWriter().running());
        const QStringList outbox = payments(demo_->work);
        QCOMPARE(outbox.size(), 1);
        QStringList lines;
        QVERIFY(readTextLines(joinPath(archive(), outbox.first()), &lines).ok());
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.at(1), QStringLiteral("50"));
        QCOMPARE(lines.at(4), QStringLiteral("2"));
        // The button keeps its caption.
        QCOMPARE(find<QPushButton>(DialogNames::button_money_ok)->text(), QStringLiteral("ОК (оплата)"));
    }
};

QTEST_MAIN(TestPaymentUi)
#include "test_payment_ui.moc"
