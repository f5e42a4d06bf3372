#include "order_draft.h"

#include "kvutil.h"
#include "money.h"
#include "order_line.h"
#include "paths.h"

#include <QCryptographicHash>

namespace {
const QString Header = QStringLiteral("@chernovik;1");
const QString ConnectionKey = QStringLiteral("Юр.лицо=");
const QString ClientKey = QStringLiteral("Клиент=");
const QString StartKey = QStringLiteral("TimeStart=");
const QString DateKey = QStringLiteral("DatDost=");
const QString NoteKey = QStringLiteral("Примечание=");
const QString NoteSettledKey = QStringLiteral("ПримечаниеДа=");
const QString PlacingKey = QStringLiteral("Оформляется=");
const QString CollectionMark = QStringLiteral(";zakaz");
const QString DateFormat = QStringLiteral("dd.MM.yyyy");
constexpr int MaxValue = 1000;

// A value stays on its line: line breaks in it would start a new record.
QString oneLine(const QString &value) {
    QString text = value.left(MaxValue);
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

bool isAmount(const QString &text, bool positive) {
    Money value = 0;
    return !text.isEmpty() && TryStrToMoney(text, &value) && (positive ? value > 0 : value >= 0);
}
} // namespace

QString orderDraftFolder() {
    return joinPath(documentsFolder(), QStringLiteral("chernoviki"));
}

QString orderDraftPath(const QString &connection) {
    // The file is named after the company, readable where a message names it: letters, digits and
    // a few signs stay, every other character (the percent sign too, so two names never meet, and
    // a blank at either end) goes as %XX of its UTF-8 bytes. A name too long for a file system is
    // cut and told apart by its hash.
    QString name;
    for (qsizetype i = 0; i < connection.size(); ++i) {
        const QChar c = connection.at(i);
        const bool end = i == 0 || i == connection.size() - 1;
        if (c.isLetterOrNumber() || QStringLiteral("-_,()").contains(c) || (c == QLatin1Char(' ') && !end)) {
            name += c;
            continue;
        }
        const qsizetype length = c.isHighSurrogate() && i + 1 < connection.size() ? 2 : 1;
        for (const char byte : connection.mid(i, length).toUtf8())
            name += QLatin1Char('%') +
                    QString::number(quint8(byte), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        i += length - 1;
    }
    if (name.toUtf8().size() > 120)
        name = name.left(50) + QLatin1Char('-') +
               QString::fromLatin1(
                   QCryptographicHash::hash(connection.toUtf8(), QCryptographicHash::Sha1).toHex());
    return joinPath(orderDraftFolder(), QStringLiteral("chernovik-") + name + QStringLiteral(".txt"));
}

QString legacyOrderDraftName() {
    return QStringLiteral("chernovik.txt");
}

QString legacyOrderDraftPath(const QString &workFolder) {
    return joinPath(workFolder, legacyOrderDraftName());
}

QStringList orderDraftText(const OrderDraft &draft) {
    QStringList text{Header,
                     ConnectionKey + oneLine(draft.connection),
                     ClientKey + oneLine(draft.client),
                     StartKey + oneLine(draft.timeStart),
                     DateKey + (draft.date.isValid() ? draft.date.toString(DateFormat) : QString()),
                     NoteKey + oneLine(draft.note),
                     NoteSettledKey + (draft.noteSettled ? QStringLiteral("1") : QStringLiteral("0"))};
    if (!draft.placing.isEmpty())
        text << PlacingKey + oneLine(draft.placing) + (draft.placingCollection ? CollectionMark : QString());
    for (const OrderDraft::Line &line : draft.lines)
        text << oneLine(line.code) + QLatin1Char(';') + oneLine(line.price) + QLatin1Char(';') +
                    oneLine(line.quantity) + QLatin1Char(';');
    return text;
}

DraftRead parseOrderDraft(const QStringList &lines) {
    DraftRead read;
    if (lines.isEmpty() || lines.first() != Header)
        return read;
    read.valid = true;
    OrderDraft &d = read.draft;
    for (int i = 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty())
            continue;
        if (line.startsWith(ConnectionKey)) {
            d.connection = line.mid(ConnectionKey.size()).left(MaxValue);
        } else if (line.startsWith(ClientKey)) {
            d.client = line.mid(ClientKey.size()).left(MaxValue);
        } else if (line.startsWith(StartKey)) {
            d.timeStart = line.mid(StartKey.size()).left(MaxValue);
        } else if (line.startsWith(DateKey)) {
            d.date = QDate::fromString(line.mid(DateKey.size()), DateFormat);
        } else if (line.startsWith(NoteKey)) {
            d.note = line.mid(NoteKey.size()).left(MaxValue);
        } else if (line.startsWith(PlacingKey)) {
            QString placing = line.mid(PlacingKey.size()).left(MaxValue);
            d.placingCollection = placing.endsWith(CollectionMark);
            if (d.placingCollection)
                placing.chop(CollectionMark.size());
            d.placing = placing;
        } else if (line.startsWith(NoteSettledKey)) {
            d.noteSettled = line.mid(NoteSettledKey.size()) == QLatin1String("1");
        } else if (d.lines.size() >= MaxDraftLines) {
            // Past the last line taken, none is taken apart.
            ++read.droppedLines;
        } else {
            const OrderDraft::Line goods{kvSplit(line, QLatin1Char(';'), 0),
                                         kvSplit(line, QLatin1Char(';'), 1),
                                         kvSplit(line, QLatin1Char(';'), 2)};
            // A goods line has a code, a price that is no negative number, and a quantity a row
            // can hold.
            if (goods.code.isEmpty() || goods.code.size() > MaxValue || !isAmount(goods.price, false) ||
                !isAmount(goods.quantity, false) || !quantityFits(goods.quantity)) {
                ++read.droppedLines;
                continue;
            }
            d.lines << goods;
        }
    }
    return read;
}
