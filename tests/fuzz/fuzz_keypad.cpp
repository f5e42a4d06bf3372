// The keypad's typing rules against any sequence of taps and key presses: the strip, the quantity
// window and a physical keyboard typing into goods rows and the payment amount, with rows, groups
// and tabs changing in between, the order lines saved and summed. Whatever is typed, a quantity
// or an amount stays a number the rules allow: digits, at most one comma, not first, and at most
// three digits after it; a quantity at most nine digits before it.
#include "codepage.h"
#include "quantity_info.h"
#include "reference_rig.h"

#include <QRegularExpression>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

const QByteArray Goods = toCp1251(QStringLiteral("@Напитки\r\n"
                                                 "Вода;шт;10;25,5;ABC0000001;Цены\\Реализация:25,5\r\n"
                                                 "Сок;шт;5;12,5;ABC0000002;Цены\\Реализация:12,5;Акция:да\r\n"
                                                 "Морс;шт;0;10;ABC0000003;Цены\\Реализация:10\r\n"
                                                 "@Бакалея\r\n"
                                                 "Сахар;кг;2,5;60;ABC0000005;Цены\\Реализация:60\r\n"
                                                 "Чай;шт;5;;ABC0000006;Цены\\Реализация:30\r\n"));
const QByteArray Clients = toCp1251(QStringLiteral("Иванов ИП|250|17|||ABC0000001,\r\n"));
const QString Keys = QStringLiteral("0123456789,");

void checkTyped(const QString &value, const char *what) {
    static const QRegularExpression allowed(QStringLiteral("^([0-9]+(,[0-9]{0,3})?)?$"));
    check(allowed.match(value).hasMatch(), what, value);
}

void checkQuantity(const QString &value, const char *what) {
    static const QRegularExpression allowed(QStringLiteral("^([0-9]{1,9}(,[0-9]{0,3})?)?$"));
    check(allowed.match(value).hasMatch(), what, value);
}

void checkRows(ReferenceRig &rig) {
    const GoodsListModel &list = rig.order.model;
    for (int i = 0; i < list.count(); ++i) {
        checkQuantity(list.row(i).zaiav, "a quantity follows the typing rules");
        checkQuantity(list.row(i).zaiav_st, "a quantity being typed follows the typing rules");
    }
    checkTyped(rig.state.view.text(QStringLiteral("EditMoney_summa")), "an amount follows the typing rules");
}

void step(ReferenceRig &rig, FuzzedDataProvider &input) {
    KeypadInput &keypad = rig.order.keypad;
    AppState &s = rig.state;
    const auto source = input.ConsumeBool() ? KeypadSource::Strip : KeypadSource::Window;
    switch (input.ConsumeIntegralInRange(0, 10)) {
    case 0:
        keypad.bCalc_Click(Keys.at(input.ConsumeIntegralInRange<int>(0, int(Keys.size()) - 1)), source);
        break;
    case 1:
        keypad.buttonBackSpace_Click();
        break;
    case 2:
        keypad.bxDelete(source);
        break;
    case 3:
        keypad.menuPlus_Click(input.ConsumeBool() ? QStringLiteral("+") : QStringLiteral("-"));
        break;
    case 4: {
        static const int keys[] = {VK_BACK, VK_DELETE, 0};
        const int key = keys[input.ConsumeIntegralInRange(0, 2)];
        keypad.ListTovKeyDown(key, QString::fromStdString(input.ConsumeRandomLengthString(4)));
        break;
    }
    case 5:
        rig.order.goods.ListTov1Change(input.ConsumeIntegralInRange(-1, rig.order.model.count()));
        break;
    case 6:
        s.PanelCalcTag = input.ConsumeIntegralInRange(0, 1);
        break;
    case 7:
        rig.order.lines.UpdateAr_Rez(input.ConsumeBool());
        break;
    case 8:
        rig.order.lines.ButtonSummaInfoClick();
        break;
    case 9:
        s.ComboGrTov.setCurrentIndex(input.ConsumeIntegralInRange(0, s.ComboGrTov.count() - 1));
        break;
    case 10:
        if (rig.order.model.hasRow(rig.order.model.selectedRow()))
            quantityInfo(rig.order.model.row(rig.order.model.selectedRow()));
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider input(data, size);
    ReferenceRig rig;
    rig.load(Clients, Goods);
    while (input.remaining_bytes() > 0) {
        step(rig, input);
        checkRows(rig);
    }
    return 0;
}
