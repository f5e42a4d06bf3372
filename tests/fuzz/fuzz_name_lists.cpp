// The names a page finds in the archive's name lists and the work folder's references: the input
// is cut at "\x01" into klients.txt, spr_kl.txt, tovars.txt and spr_tov.txt. Every number or code
// of the files gets the name of its first line in the first file that has it, as reading the
// lines one by one gives it.
#include "app_state.h"
#include "fuzz_support.h"
#include "name_lookup.h"
#include "record_fields.h"
#include "text_file.h"

#include <QDir>

namespace {
QString work() {
    return scratchFolder() + QStringLiteral("/work/");
}
QString archive() {
    return work() + QStringLiteral("reservMail/2021/");
}

struct List {
    QString path;
    QChar delim;
    int key;
    int name;
};

// The name of the first line with that key, and whether one has it.
QString firstHit(const List &list, const QString &key, bool *found) {
    QStringList lines;
    *found = false;
    if (!readTextLines(list.path, &lines).ok())
        return QString();
    for (const QString &line : std::as_const(lines))
        if (!line.isEmpty() && fieldAt(line, list.delim, list.key) == key) {
            *found = true;
            return fieldAt(line, list.delim, list.name).toString();
        }
    return QString();
}

// Every key of the files, at most a few hundred.
QStringList keysOf(const List &list) {
    QStringList lines;
    QStringList keys;
    if (readTextLines(list.path, &lines).ok())
        for (const QString &line : std::as_const(lines))
            if (keys.size() < 300)
                keys << fieldAt(line, list.delim, list.key).toString();
    return keys;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    if (!QDir().mkpath(archive()))
        propertyFailed("the archive folder can be made");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QList<QByteArray> parts = inputBytes(data, size).split('\x01');
    const List clients[] = {{archive() + QStringLiteral("klients.txt"), QLatin1Char(';'), 0, 1},
                            {work() + QStringLiteral("spr_kl.txt"), QLatin1Char('|'), 2, 0}};
    const List goods[] = {{archive() + QStringLiteral("tovars.txt"), QLatin1Char(';'), 0, 1},
                          {work() + QStringLiteral("spr_tov.txt"), QLatin1Char(';'), 4, 0}};
    putFile(clients[0].path, parts.value(0));
    putFile(clients[1].path, parts.value(1));
    putFile(goods[0].path, parts.value(2));
    putFile(goods[1].path, parts.value(3));
    AppState state;
    state.PathSaveNowZ = work();
    state.pReservMail = QStringLiteral("reservMail/2021");
    NameLookup lookup(state, nullptr, nullptr);
    // A second lookup is asked every key at once first, as a page does.
    NameLookup ahead(state, nullptr, nullptr);
    for (const bool isClient : {true, false}) {
        const List *lists = isClient ? clients : goods;
        const QStringList keys = keysOf(lists[0]) + keysOf(lists[1]);
        isClient ? ahead.prefetchClients(keys) : ahead.prefetchGoods(keys);
        for (const QString &key : keys) {
            if (key.isEmpty())
                continue;
            bool found = false;
            QString expected = firstHit(lists[0], key, &found);
            if (!found)
                expected = firstHit(lists[1], key, &found);
            const QString got = isClient ? lookup.GetKlientFromHDD(key) : lookup.GetTovarFromHDD(key);
            check(got == expected, "a name comes from the first line of the first file with the key",
                  key + QStringLiteral(": ") + got + QStringLiteral(" instead of ") + expected);
            const QString early = isClient ? ahead.GetKlientFromHDD(key) : ahead.GetTovarFromHDD(key);
            check(early == expected, "a name looked up ahead is the same",
                  key + QStringLiteral(": ") + early + QStringLiteral(" instead of ") + expected);
        }
    }
    return 0;
}
