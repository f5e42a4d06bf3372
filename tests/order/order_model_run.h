#pragma once
// The order screen tried the way an agent works it: random actions (another group, a tap on a row,
// keys of the keypad, a scan, the search, the basket switch, the basket with a line deleted, a past
// order repeated, another client, "Сумма", a cancelled order), the screen checked after each, and
// finally the order placed and its file compared with what the rows showed.
//
// The record of what was shown is kept apart from the code under test: it types quantities by its
// own copy of the key rules, takes a price only from what a row showed when its quantity was typed,
// and never reads the order lines. Both the suite (a seeded generator) and a fuzz target (the
// fuzzer's bytes) drive it.
#include "control_names.h"
#include "find_session.h"
#include "job_names.h"
#include "kvutil.h"
#include "money.h"
#include "order_screen.h"
#include "paths.h"
#include "text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QSet>
#include <functional>
#include <memory>

namespace order_model {

// Three groups. The client "Петров" has the price kind "Опт", so his prices differ from the goods
// file's own (field 3), which differ again from the base price the others pay.
inline QStringList goods() {
    return {
        QStringLiteral("@Напитки"),
        QStringLiteral("Вода;шт;10;26;ABC0000001;Цены\\Реализация:25,5;Цены\\Опт:24;BarCode:4600000000011;"),
        QStringLiteral("Сок;шт;5;13;ABC0000002;Цены\\Реализация:12,5;Цены\\Опт:11,9;"),
        QStringLiteral("Квас;шт;20;10;ABC0000004;Цены\\Реализация:10;BarCode:4600000000044;"),
        QStringLiteral("@Бакалея"),
        QStringLiteral(
            "Сахар;кг;50;433;ABC0000005;Цены\\Реализация:420;Цены\\Опт:402,7;BarCode:4600000000055;"),
        QStringLiteral("Соль;шт;10;15;ABC0000007;Цены\\Реализация:15;Остаток\\Резерв:4"),
        QStringLiteral("@Чай и кофе"),
        QStringLiteral("Чай;шт;5;80;ABC0000008;Цены\\Реализация:79,9;Цены\\Опт:75;BarCode:4600000000088;"),
        QStringLiteral("Кофе;шт;3;300;ABC0000009;Цены\\Реализация:310;Цены\\Опт:290,5;"),
    };
}

inline QStringList clients() {
    return {
        QStringLiteral("Иванов ИП|250|17|||ABC0000001,"),
        QStringLiteral("Петров|0|18|Опт||"),
    };
}

// What each client pays, as the office's price list says: the base price, or "Опт" for Петров.
inline QString clientPrice(int client, const QString &code) {
    static const QMap<QString, QPair<QString, QString>> Prices{
        {"ABC0000001", {"25,50", "24,00"}},  {"ABC0000002", {"12,50", "11,90"}},
        {"ABC0000004", {"10,00", "10,00"}},  {"ABC0000005", {"420,00", "402,70"}},
        {"ABC0000007", {"15,00", "15,00"}},  {"ABC0000008", {"79,90", "75,00"}},
        {"ABC0000009", {"310,00", "290,50"}}};
    const auto price = Prices.value(code);
    return client == 1 ? price.second : price.first;
}

struct Barcode {
    QString code, goods;
};
inline const QList<Barcode> Barcodes{{"4600000000011", "ABC0000001"},
                                     {"4600000000044", "ABC0000004"},
                                     {"4600000000055", "ABC0000005"},
                                     {"4600000000088", "ABC0000008"}};
inline const QStringList Names{"вода", "сок", "квас", "сахар", "соль", "чай", "кофе"};
inline const QStringList Keys{"0", "1", "2", "5", "9", ",", "<", "X", "+", "-"};

// A quantity the agent sees: empty and "0" order nothing.
inline bool orders(const QString &quantity) {
    return !quantity.isEmpty() && quantity != QStringLiteral("0");
}
inline QString shownQuantity(const QString &quantity) {
    return quantity.isEmpty() ? QStringLiteral("0") : quantity;
}

// The key rules as an agent learns them: digits and one comma, not first, at most three decimals
// and nine digits before the comma; backspace; X clears; + and - step a whole quantity, never below
// 0 and never past nine digits.
inline QString typed(QString value, const QString &key) {
    if (key == QStringLiteral("X"))
        return QString();
    if (key == QStringLiteral("<")) {
        value.chop(1);
        return value;
    }
    if (key == QStringLiteral("+") || key == QStringLiteral("-")) {
        if ((value.isEmpty() && key == QStringLiteral("-")) || value.contains(QLatin1Char(',')))
            return value;
        bool ok = false;
        qlonglong n = value.isEmpty() ? 0 : value.toLongLong(&ok);
        if (!ok)
            n = 0;
        n += key == QStringLiteral("+") ? 1 : -1;
        return n > 999999999 ? value : QString::number(qMax<qlonglong>(n, 0));
    }
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    if (comma >= 0 && (key == QStringLiteral(",") || value.size() - comma - 1 >= 3))
        return value;
    if (value.isEmpty() && key == QStringLiteral(","))
        return value;
    if (comma < 0 && key != QStringLiteral(",") && value.size() >= 9)
        return value;
    return value + key;
}

template <typename FeedbackType> class Run : public OrderScreen<FeedbackType> {
public:
    using Pick = std::function<int(int)>; // a number from 0 to n - 1
    using Screen = OrderScreen<FeedbackType>;

    Run(const QString &folder, Pick pick) : folder_(folder), pick_(std::move(pick)) {
        AppState &s = this->state;
        QDir(folder_).removeRecursively();
        QDir().mkpath(folder_);
        s.PathSaveNowZ = withTrailingSeparator(folder_);
        s.KodFileEx = QStringLiteral("001");
        s.pReservMail = QStringLiteral("reservMail") + pathSeparator() + QStringLiteral("2021");
        s.otpravkaFTP = true;
        this->ops.ShadowHide = [] {};
        this->ops.kvFileHTMLBrowsView = [](const QString &) {};
        this->ops.menuOneNaklClick = [](const QString &, const QString &) { return QString(); };
        this->jobs.registerJob(JobNames::PlaceOrder, [this](const QString &) { this->writer.RecOK(); });
        for (const QString &job : {JobNames::Synchronise, JobNames::FillOrderTab})
            this->jobs.registerJob(job, [](const QString &) {});
        this->jobs.registerPrefixJob(JobNames::UploadPrefix, [](const QString &) {});
        const QString kl = joinPath(folder_, QStringLiteral("spr_kl.txt"));
        const QString tov = joinPath(folder_, QStringLiteral("spr_tov.txt"));
        if (!writeTextLines(kl, clients()) || !writeTextLines(tov, goods())) {
            fail(QStringLiteral("the fixture files cannot be written"));
            return;
        }
        this->refs.clients.KlientZagruzk(kl);
        if (!this->refs.goods.TovarZagruzk(tov))
            fail(QStringLiteral("the goods do not load"));
        s.parallelZagruz = false;
    }

    bool ok() const { return failure_.isEmpty(); }
    // What went wrong, after the actions that led there.
    QString report() const {
        return failure_ + QStringLiteral("\nactions: ") + log_.join(QStringLiteral(", "));
    }

    void step() {
        if (!ok())
            return;
        switch (pick_(12)) {
        case 0:
            chooseGroup();
            break;
        case 1:
        case 2:
            tapRow();
            break;
        case 3:
        case 4:
        case 5:
            pressKey();
            break;
        case 6:
            scan();
            break;
        case 7:
            search();
            break;
        case 8:
            switchBasket();
            break;
        case 9:
            basketView();
            break;
        case 10:
            repeatOrder();
            break;
        default:
            smallThings();
            break;
        }
        checkScreen();
    }

    // Places the order and compares the file with the record; true when an order was written.
    bool place() {
        if (!ok())
            return false;
        log_ << QStringLiteral("place");
        const QString oneZ = joinPath(folder_, QStringLiteral("oneZ.txt"));
        this->ops.ButtOKClick();
        this->jobs.drain();
        QMap<QString, Seen> expected;
        for (auto it = seen_.cbegin(); it != seen_.cend(); ++it)
            if (orders(it->quantity))
                expected.insert(it.key(), *it);
        // An order whose total is beyond any figure stays on the screen, unsent.
        Money sum = 0;
        if (!total(&sum))
            expected.clear();
        QStringList lines;
        if (!readTextLines(oneZ, &lines).ok()) {
            if (!expected.isEmpty())
                fail(QStringLiteral("no order file, while the screen showed ") + describe(expected));
            return false;
        }
        QMap<QString, Seen> written;
        for (const QString &line : lines.mid(1))
            written.insert(
                kvSplit(line, QLatin1Char(';'), 0),
                {kvSplit(line, QLatin1Char(';'), 2),
                 FormatMoney(QStringLiteral("0.00"), StrToMoney(kvSplit(line, QLatin1Char(';'), 1)))});
        if (written != expected)
            fail(QStringLiteral("the office got ") + describe(written) +
                 QStringLiteral(", the screen showed ") + describe(expected));
        return true;
    }

private:
    struct Seen {
        QString quantity;
        QString price; // as the row showed it, "0.00"
        bool operator==(const Seen &o) const { return quantity == o.quantity && price == o.price; }
        bool operator!=(const Seen &o) const { return !(*this == o); }
    };

    GoodsListModel &list() { return this->order.model; }
    int chosen() { return list().selectedRow(); }
    QString chosenCode() { return list().hasRow(chosen()) ? list().row(chosen()).shifr_r : QString(); }

    void fail(const QString &what) {
        if (failure_.isEmpty())
            failure_ = what;
    }
    static QString describe(const QMap<QString, Seen> &lines) {
        QStringList parts;
        for (auto it = lines.cbegin(); it != lines.cend(); ++it)
            parts << it.key() + QLatin1Char(' ') + it->quantity + QStringLiteral(" x ") + it->price;
        return QLatin1Char('{') + parts.join(QStringLiteral("; ")) + QLatin1Char('}');
    }

    void chooseGroup() {
        // The group box is locked while the basket shows.
        if (this->state.view.isChecked(ControlNames::SwitchAllSklad))
            return;
        const int g = pick_(this->state.ComboGrTov.count());
        log_ << QStringLiteral("group %1").arg(g);
        this->state.ComboGrTov.setCurrentIndex(g);
    }

    void tapRow() {
        if (list().count() == 0)
            return;
        const int row = pick_(list().count());
        log_ << QStringLiteral("tap ") + list().row(row).name;
        this->order.goods.ListTov1Change(row);
        if (chosen() != row)
            fail(QStringLiteral("the tapped row is not the chosen one"));
    }

    void pressKey() {
        const QString key = Keys.at(pick_(int(Keys.size())));
        const bool window = pick_(2) == 1;
        // Now and then a digit held down: a quantity longer than any row can hold.
        const int times = key.at(0).isDigit() && pick_(8) == 0 ? 12 : 1;
        for (int i = 0; i < times; ++i)
            pressKey(key, window);
    }

    void pressKey(const QString &key, bool window) {
        log_ << QStringLiteral("key ") + key + (window ? QStringLiteral(" (window)") : QString());
        // The keys act on the row the agent sees chosen, or on none.
        const QString code = chosenCode();
        // Typing goes on from the quantity being typed, stepping from the one shown.
        const bool step = key == QStringLiteral("+") || key == QStringLiteral("-");
        const QString before = code.isEmpty() ? QString()
                               : step         ? list().row(chosen()).zaiav
                                              : list().row(chosen()).zaiav_st;
        const QString price = code.isEmpty() ? QString() : list().row(chosen()).cena;
        KeypadInput &keypad = this->order.keypad;
        const KeypadSource source = window ? KeypadSource::Window : KeypadSource::Strip;
        if (key == QStringLiteral("X"))
            keypad.bxDelete(source);
        else if (key == QStringLiteral("<"))
            keypad.buttonBackSpace_Click();
        else if (key == QStringLiteral("+") || key == QStringLiteral("-"))
            keypad.menuPlus_Click(key);
        else
            keypad.bCalc_Click(key, source);
        if (!code.isEmpty())
            seen_[code] = {typed(before, key), price};
    }

    void scan() {
        const Barcode &b = Barcodes.at(pick_(int(Barcodes.size())));
        log_ << QStringLiteral("scan ") + b.code;
        if (!this->order.barcode.FindBarCode(b.code))
            return;
        if (chosenCode() != b.goods) {
            fail(QStringLiteral("the scanned goods are not the chosen row"));
            return;
        }
        // A scan shows the goods with what they order, or orders them at 0.
        if (!orders(seen_.value(b.goods).quantity))
            seen_[b.goods] = {QStringLiteral("0"), list().row(chosen()).cena};
    }

    void search() {
        const QString name = Names.at(pick_(int(Names.size())));
        log_ << QStringLiteral("search ") + name;
        FindSession find(this->state,
                         {this->order.goods, this->order.model, this->refs.goods, this->refs.prices},
                         ControlNames::SBFindTov);
        find.EditFindChange(name);
        for (int i = 0; i < FindSession::TagSearch; ++i) {
            find.TimerFindTimer();
            QCoreApplication::processEvents();
        }
        // Without the basket the search looks in the shown group only.
        if (find.results().rowCount() == 0)
            return;
        find.ListRezChange(0);
        find.confirm();
        find.FormHide(false);
    }

    void switchBasket() {
        const bool on = !this->state.view.isChecked(ControlNames::SwitchAllSklad);
        log_ << (on ? QStringLiteral("basket on") : QStringLiteral("basket off"));
        this->order.goods.SwitchAllSkladSwitch(on);
    }

    // "Документ": the lines of the order with their total, one of them deleted now and then.
    void basketView() {
        UniDialogs &dialogs = this->stages.dialogs;
        log_ << QStringLiteral("document");
        dialogs.ButtonViewDocClick();
        UniForm *form = dialogs.FUni();
        QMap<QString, Seen> expected;
        for (auto it = seen_.cbegin(); it != seen_.cend(); ++it)
            if (orders(it->quantity))
                expected.insert(it.key(), *it);
        Money sum = 0;
        const bool figure = total(&sum);
        if (!form) {
            if (!expected.isEmpty())
                fail(QStringLiteral("no basket, while the rows showed ") + describe(expected));
            return;
        }
        const UniListModel &items = form->ListViewAll;
        QMap<QString, Seen> shown;
        for (int i = 0; i < items.count(); ++i)
            shown.insert(
                items.value(i, QStringLiteral("shifr_r")),
                {items.value(i, QStringLiteral("kol")),
                 FormatMoney(QStringLiteral("0.00"), StrToMoney(items.value(i, QStringLiteral("cena"))))});
        if (shown != expected)
            fail(QStringLiteral("the basket shows ") + describe(shown) +
                 QStringLiteral(", the rows showed ") + describe(expected));
        const QString totalText = FormatMoney(QStringLiteral("0.00"), sum) + QStringLiteral(" р.");
        if (figure && form->LabelSummaKorzin != totalText)
            fail(QStringLiteral("the basket's total is ") + form->LabelSummaKorzin +
                 QStringLiteral(", not ") + totalText);
        if (items.count() > 0 && pick_(2) == 1) {
            const int row = pick_(items.count());
            const QString code = items.value(row, QStringLiteral("shifr_r"));
            log_ << QStringLiteral("delete ") + code;
            dialogs.removeBasketItem(row);
            seen_[code].quantity.clear();
            // The total follows the deletion at once, not when the basket closes.
            Money left = 0;
            for (int i = 0; i < items.count(); ++i)
                left = MoneyAdd(left, MoneyMul(StrToMoney(items.value(i, QStringLiteral("kol"))),
                                               StrToMoney(items.value(i, QStringLiteral("cena")))));
            const QString leftText = FormatMoney(QStringLiteral("0.00"), left) + QStringLiteral(" р.");
            if (figure && form->LabelSummaKorzin != leftText)
                fail(QStringLiteral("after a deletion the basket's total is ") + form->LabelSummaKorzin +
                     QStringLiteral(", not ") + leftText);
            if (items.count() == 0)
                seen_.clear(); // an empty basket starts a new order
        }
        dialogs.close();
        // Closed, the order's total is what the basket left, before anything saves the rows again.
        Money left = 0;
        if (this->state.comboKlient_Enabled && total(&left) && this->state.SummaZaiavka != left)
            fail(QStringLiteral("after the basket the order's total is ") +
                 FormatMoney(QStringLiteral("0.00"), this->state.SummaZaiavka) + QStringLiteral(", not ") +
                 FormatMoney(QStringLiteral("0.00"), left));
    }

    // A past order of the client: two to four lines, one of goods the reference no longer has.
    void repeatOrder() {
        static const QStringList Codes{"ABC0000001", "ABC0000002", "ABC0000005", "ABC0000009", "ABC0000099"};
        static const QStringList Prices{"20", "12,5", "399,9", "280"};
        QStringList text{QStringLiteral("@17;авто|TimeStart=19.12.2021 10:00:00|")};
        QMap<QString, Seen> repeated;
        const int n = 2 + pick_(3);
        for (int i = 0; i < n; ++i) {
            const QString code = Codes.at(pick_(int(Codes.size())));
            const QString price = Prices.at(pick_(int(Prices.size())));
            const QString quantity = QString::number(1 + pick_(9));
            if (repeated.contains(code))
                continue;
            text << code + QLatin1Char(';') + price + QLatin1Char(';') + quantity + QLatin1Char(';');
            if (code != QStringLiteral("ABC0000099"))
                repeated.insert(code, {quantity, FormatMoney(QStringLiteral("0.00"), StrToMoney(price))});
        }
        log_ << QStringLiteral("repeat ") + text.mid(1).join(QLatin1Char(' '));
        // Without an order in progress, a quantity typed (a 0 that started nothing) is an order
        // all the same, and nothing is filled over it.
        bool typedSomething = false;
        for (const Seen &line : std::as_const(seen_))
            typedSomething = typedSomething || !line.quantity.isEmpty();
        if (!this->state.comboKlient_Enabled && typedSomething)
            repeated = seen_;
        UniDialogs &dialogs = this->stages.dialogs;
        UniForm &form = dialogs.create();
        form.VidForm = UniModes::History;
        form.ar_Uni.append({QStringLiteral("1219100000.001"), text.join(QStringLiteral("\r\n")), QString()});
        form.ListViewAll.append({QStringLiteral("1219100000.001"), QString(), {}, false});
        dialogs.show();
        dialogs.ListViewAllChange(0);
        // The order on screen is cancelled first: the question's default answer is yes.
        dialogs.ButtonOkClick();
        seen_ = repeated;
    }

    void smallThings() {
        AppState &s = this->state;
        switch (pick_(4)) {
        case 0:
            log_ << QStringLiteral("sum");
            this->order.lines.ButtonSummaInfoClick();
            checkTotal();
            break;
        case 1:
            // Another client only while no order holds the box.
            if (s.comboKlient_Enabled)
                return;
            log_ << QStringLiteral("client");
            s.ComboKlients.setCurrentIndex(1 - s.ComboKlients.currentIndex());
            seen_.clear();
            break;
        case 2:
            if (!s.comboKlient_Enabled)
                return;
            log_ << QStringLiteral("cancel");
            this->order.session.ButtonCancelZaiaClick();
            seen_.clear();
            break;
        default:
            // The list scrolled: no row stays chosen.
            log_ << QStringLiteral("scroll");
            list().setSelectedRow(-1);
            break;
        }
    }

    // The total of the rows as shown; false when it is beyond any figure.
    bool total(Money *sum) const {
        *sum = 0;
        for (const Seen &line : std::as_const(seen_)) {
            if (!orders(line.quantity))
                continue;
            const Money amount = MoneyMul(StrToMoney(line.quantity), StrToMoney(line.price));
            *sum = MoneyAdd(*sum, amount);
            if (MoneyAtLimit(amount) || MoneyAtLimit(*sum))
                return false;
        }
        return true;
    }

    void checkTotal() {
        if (!this->state.comboKlient_Enabled)
            return;
        Money sum = 0;
        const QString expected = total(&sum) ? QStringLiteral("Сумма текущей заявки:  ") +
                                                   FormatMoney(QStringLiteral("# ### ##0.00"), sum)
                                             : QStringLiteral("Сумма заявки слишком велика!");
        const QString shown = this->state.view.text(ControlNames::labelFullName);
        if (shown != expected)
            fail(QStringLiteral("the status shows \"") + shown + QStringLiteral("\", not \"") + expected +
                 QLatin1Char('"'));
    }

    // Every row shows what the record holds for its goods, at the price it showed then; the basket
    // switch shows every ordered goods item.
    void checkScreen() {
        QSet<QString> rows;
        for (int i = 0; i < list().count(); ++i) {
            const GoodsRow &r = list().row(i);
            rows.insert(r.shifr_r);
            const Seen want = seen_.value(r.shifr_r);
            if (shownQuantity(r.zaiav) != shownQuantity(want.quantity)) {
                fail(QStringLiteral("the row ") + r.name + QStringLiteral(" shows ") + r.zaiav +
                     QStringLiteral(", the agent typed ") + want.quantity);
                return;
            }
            if (orders(want.quantity) && r.cena != want.price) {
                fail(QStringLiteral("the row ") + r.name + QStringLiteral(" shows the price ") + r.cena +
                     QStringLiteral(", it showed ") + want.price +
                     QStringLiteral(" when its quantity was typed"));
                return;
            }
            // Goods not ordered show what the client pays for them, however they came to the list;
            // a row emptied keeps the price it showed.
            const QString pays = clientPrice(this->state.ComboKlients.currentIndex(), r.shifr_r);
            if (!orders(want.quantity) && r.cena != pays && r.cena != want.price) {
                fail(QStringLiteral("the row ") + r.name + QStringLiteral(" shows the price ") + r.cena +
                     QStringLiteral(", the client pays ") + pays);
                return;
            }
        }
        if (!this->state.view.isChecked(ControlNames::SwitchAllSklad))
            return;
        for (auto it = seen_.cbegin(); it != seen_.cend(); ++it)
            if (orders(it->quantity) && !rows.contains(it.key())) {
                fail(QStringLiteral("the basket hides ") + it.key());
                return;
            }
    }

    QString folder_;
    Pick pick_;
    QMap<QString, Seen> seen_; // goods code -> the quantity and price its row showed last
    QStringList log_;
    QString failure_;
};

} // namespace order_model
