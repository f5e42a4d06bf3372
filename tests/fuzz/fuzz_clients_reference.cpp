// The clients reference spr_kl.txt as the office may send it, whole or damaged: loaded, every
// client chosen in turn (its debt, lock and prices), and clients found by number.
#include "codepage.h"
#include "record_fields.h"
#include "reference_rig.h"
#include "text_file.h"

namespace {

const QByteArray Goods =
    toCp1251(QStringLiteral("@Напитки\r\n"
                            "Вода;шт;10;25,5;ABC0000001;Цены\\Реализация:25,5;Цены\\Опт:22\r\n"
                            "Сок;шт;5;12,5;ABC0000002;Цены\\Реализация:12,5\r\n"));

// The client a number finds is the last line with that number.
void checkNumbers(ReferenceRig &rig) {
    const ClientTable &clients = rig.state.ar_sprKl;
    QHash<qint32, int> last;
    for (int i = 0; i < clients.size(); ++i) {
        const qint32 number = toInt32Or0(fieldAt(clients.at(i)[1], QLatin1Char('|'), 1));
        if (number > 0)
            last.insert(number, i);
    }
    for (auto it = last.cbegin(); it != last.cend(); ++it) {
        const QString number = QString::number(it.key());
        check(rig.refs.clients.GetInfoKl(number, QString()) == clients.at(it.value())[0] &&
                  rig.refs.clients.GetInfoKl(number, QStringLiteral("info")) == clients.at(it.value())[1],
              "a client is found by its number", number);
    }
}

// The clients table holds what the line reader reads, each line cut at its first "|", and the
// boxes list the names.
void checkAgainstTheLineReader(ReferenceRig &rig) {
    QStringList lines;
    if (!readTextLines(ReferenceRig::clientsPath(), &lines).ok() || lines.isEmpty())
        return;
    const ClientTable &clients = rig.state.ar_sprKl;
    check(clients.size() == lines.size(), "the clients table has a row for every line");
    QStringList names;
    for (qsizetype i = 0; i < clients.size() && i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        const Row2 row = clients.at(i);
        check(row[0] == (bar < 0 ? line : line.left(bar)) &&
                  row[1] == (bar < 0 ? QString() : line.mid(bar + 1)) && clients.name(i) == row[0] &&
                  clients.details(i) == row[1],
              "a client's row is its line cut at the first bar", line);
        names << row[0];
    }
    check(rig.state.ComboMoney_klient.items() == names, "the payment box lists the clients' names");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray clients = inputBytes(data, size);
    ReferenceRig rig;
    rig.load(clients, Goods);
    const int count = qMin(rig.state.ComboKlients.count(), 300);
    for (int i = count - 1; i >= 0; --i)
        rig.state.ComboKlients.setCurrentIndex(i);
    rig.checkRows(clients, Goods);
    checkNumbers(rig);
    checkAgainstTheLineReader(rig);
    for (const QString &number :
         {QStringLiteral("0"), QStringLiteral("-1"), QString(), QStringLiteral("2147483648")})
        check(rig.refs.clients.GetInfoKl(number, QString()).isEmpty(), "no client has a number below 1",
              number);
    return 0;
}
