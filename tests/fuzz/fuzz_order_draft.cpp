// The draft of the order in progress, as a damaged or foreign file would bring it back: read and
// restored on an order screen, it never crashes, never restores a line the goods do not know, and
// what it takes is written back the same.
#include "codepage.h"
#include "order_draft.h"
#include "reference_rig.h"
#include "text_file.h"

#include <QCoreApplication>
#include <QDir>

namespace {
const QByteArray Goods = toCp1251(QStringLiteral("@Напитки\r\n"
                                                 "Вода;шт;10;25,5;ABC0000001;Цены\\Реализация:25,5\r\n"
                                                 "Сок;шт;5;12,5;ABC0000002;Цены\\Реализация:12,5\r\n"
                                                 "@Бакалея\r\n"
                                                 "Сахар;кг;2,5;60;ABC0000005;Цены\\Реализация:60\r\n"));
const QByteArray Clients = toCp1251(QStringLiteral("Иванов ИП|250|17|||\r\nПетров|0|18|||\r\n"));
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    ReferenceRig rig;
    rig.state.PathSaveNowZ = scratchFolder() + QLatin1Char('/');
    qputenv("KAVRIO_DOCUMENTS", scratchFolder().toUtf8());
    const QString input = scratchFolder() + QStringLiteral("/input.txt");
    putFile(input, inputBytes(data, size));
    QStringList lines;
    static_cast<void>(readTextLines(input, &lines));
    const DraftRead read = parseOrderDraft(lines);
    if (read.valid) {
        const DraftRead again = parseOrderDraft(orderDraftText(read.draft));
        check(again.valid && again.draft == read.draft && again.droppedLines == 0,
              "a draft taken in is written back the same");
    }
    // The draft lies where its company's draft would, whatever the company's name holds.
    rig.state.CurrSelUrConfigName = read.draft.connection;
    if (!read.draft.connection.isEmpty()) {
        QDir().mkpath(orderDraftFolder());
        putFile(orderDraftPath(read.draft.connection), inputBytes(data, size));
    }
    rig.load(Clients, Goods);
    rig.state.allZagruz = true;
    rig.order.keeper.tick();
    for (const OrderLine &line : std::as_const(rig.state.ar_rez))
        check(!line.ordered() || !line.code.isEmpty(), "only goods the reference knows are restored");
    return 0;
}
