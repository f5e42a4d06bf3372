// Order repeat: the input is a stored order text of the client's history, chosen in the history
// dialog (its page is rendered) and repeated onto the order lines of a small goods list. What
// reaches the order lines is a goods line of the text: a price that is a number not below zero
// and a quantity above zero, spelled plainly (digits and at most one comma, as the keypad types).
#include "codepage.h"
#include "dialog_names.h"
#include "kvutil.h"
#include "reference_rig.h"

#include <QRegularExpression>

namespace {

const QByteArray Clients = toCp1251(QStringLiteral("Иванов ИП|250|17|||ABC0000001,ABC0000002,\r\n"));
const QByteArray Goods = toCp1251(QStringLiteral("@Напитки\r\n"
                                                 "Вода;шт;10;25,5;ABC0000001;Цены\\Реализация:25,5\r\n"
                                                 "Сок;шт;5;12,5;ABC0000002;Цены\\Реализация:12,5\r\n"
                                                 "Морс;шт;0;10;ABC0000003;Цены\\Реализация:10\r\n"
                                                 "@Бакалея\r\n"
                                                 "Сахар;кг;2,5;60;ABC0000005;Цены\\Реализация:60\r\n"
                                                 "Чай;шт;5;;ABC0000006;Цены\\Реализация:30\r\n"));

bool plainNumber(const QString &text) {
    static const QRegularExpression number(QStringLiteral("^-?(\\d+,?\\d*|,\\d+)$"));
    return number.match(text).hasMatch();
}

// The order line came from a line of the text with its code, price and quantity.
bool fromText(const OrderLine &line, const QString &text) {
    for (const QString &stored : kvSplitLines(text))
        if (kvSplit(stored, QLatin1Char(';'), 0) == line.code &&
            kvSplit(stored, QLatin1Char(';'), 1).contains(line.priceText()) &&
            kvSplit(stored, QLatin1Char(';'), 2).contains(line.quantity))
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString orderText = fromCp1251(inputBytes(data, size));
    ReferenceRig rig;
    rig.load(Clients, Goods);
    // The history page is written into the work folder.
    rig.state.PathSaveNowZ = scratchFolder() + QLatin1Char('/');
    UniDialogs &dialogs = rig.stages.dialogs;
    UniForm &form = dialogs.create();
    form.VidForm = UniModes::History;
    form.ar_Uni.append({QStringLiteral("1219100000.001"), orderText, QString()});
    form.ListViewAll.append({QStringLiteral("1219100000.001"), QString(), {}, false});
    dialogs.show();
    dialogs.ListViewAllChange(0);
    dialogs.ButtonOkClick();
    for (const OrderLine &line : rig.state.ar_rez) {
        if (!line.ordered())
            continue;
        const QString detail =
            line.code + QLatin1Char(';') + line.priceText() + QLatin1Char(';') + line.quantity;
        check(plainNumber(line.quantity) && StrToMoney(line.quantity) > 0,
              "a repeated quantity is a plain number above zero", detail);
        check(plainNumber(line.priceText()) && line.price() >= 0,
              "a repeated price is a plain number not below zero", detail);
        check(fromText(line, orderText), "a repeated line comes from a line of the stored order", detail);
    }
    return 0;
}
