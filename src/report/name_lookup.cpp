/*
 * Finds client and goods names for the report pages by code, trying in turn the cached answers,
 * the loaded reference tables, the reserve text files and the office's files. prefetchClients and
 * prefetchGoods resolve a whole page's keys up front with one forward scan per file, and cache
 * misses as empty names. The single look-ups, GetKlientFromHDD and GetTovarFromHDD, fall back to
 * per-file indexes built once on first need. Each Source keeps its file text, so the map's views
 * into it stay valid. A file that cannot be read gives no names, and its error is logged once.
 */
#include "name_lookup.h"

#include "app_state.h"
#include "clients_reference.h"
#include "field_separators.h"
#include "goods_reference.h"
#include "office_files.h"
#include "paths.h"
#include "record_fields.h"
#include "report_log.h"
#include "text_file.h"

NameLookup::NameLookup(AppState &state, const ClientsReference *clients, GoodsReference *goods)
    : state_(state), clients_(clients), goods_(goods) {}

// Lines are indexed last to first, each replacing what a later line gave: the first line of a key
// wins with a single look-up per line.
void NameLookup::indexLine(Source &source, QStringView line, QChar delim, int keyField, int nameField) {
    const QStringView key = fieldAt(line, delim, keyField);
    if (!key.isEmpty())
        source.names.insert(key, fieldAt(line, delim, nameField));
}

// An absent key gives an empty string with found false, so an empty name can still be told apart
// from no entry.
QString NameLookup::find(const Source &source, const QString &key, bool *found) {
    const auto it = source.names.constFind(QStringView(key));
    *found = it != source.names.constEnd();
    return *found ? it->toString() : QString();
}

// On failure the text is emptied. A missing file is silent, while any other error is logged once
// per path and message.
bool NameLookup::readSource(const QString &path, QString *text) {
    const TextRead read = readTextFile(path, text);
    if (read.ok())
        return true;
    text->clear();
    if (!read.missing() && !unreadable_.contains(path + QStringLiteral(": ") + read.error)) {
        unreadable_ << path + QStringLiteral(": ") + read.error;
        qCWarning(lcReport).noquote() << "names not read from" << path << read.error;
    }
    return false;
}

QString NameLookup::klientsTxtPath() const {
    return joinPath(joinPath(state_.PathSaveNowZ, state_.pReservMail), QStringLiteral("klients.txt"));
}

QString NameLookup::tovarsTxtPath() const {
    return joinPath(joinPath(state_.PathSaveNowZ, state_.pReservMail), QStringLiteral("tovars.txt"));
}

// Walks the lines first to last and stops once nothing is wanted; removing a key from wanted means
// only its first line counts. i runs up to size so that a last line without a line end is seen,
// and the empty piece between CR and LF has no key.
void NameLookup::scan(const QString &path, QChar delim, int keyField, int nameField, Wanted &wanted,
                      Known &known) {
    QString text;
    if (wanted.isEmpty() || !readSource(path, &text))
        return;
    const QStringView all(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= all.size() && !wanted.isEmpty(); ++i) {
        if (i < all.size() && all[i] != QLatin1Char('\r') && all[i] != QLatin1Char('\n'))
            continue;
        const QStringView line = all.mid(start, i - start);
        start = i + 1;
        const QStringView key = fieldAt(line, delim, keyField);
        if (!key.isEmpty() && wanted.remove(key))
            known.insert(key.toString(), fieldAt(line, delim, nameField).toString());
    }
}

void NameLookup::prefetchClients(const QStringList &numbers) {
    Wanted wanted;
    for (const QString &number : numbers) {
        if (number.isEmpty() || clientsKnown_.contains(number))
            continue;
        const QString loaded =
            clients_ && !state_.ar_sprKlIndex.isEmpty() ? clients_->GetInfoKl(number, QString()) : QString();
        if (!loaded.isEmpty())
            clientsKnown_.insert(number, loaded);
        else
            wanted.insert(number);
    }
    scan(klientsTxtPath(), FieldSeparators::Record, 0, 1, wanted, clientsKnown_);
    scan(joinPath(state_.PathSaveNowZ, OfficeFiles::Clients), FieldSeparators::Client, 2, 0, wanted,
         clientsKnown_);
    // Numbers found nowhere are cached as empty names, so later look-ups do not read the files
    // again.
    for (const QStringView number : std::as_const(wanted))
        clientsKnown_.insert(number.toString(), QString());
}

void NameLookup::prefetchGoods(const QStringList &codes) {
    Wanted wanted;
    Wanted inTable;
    for (const QString &code : codes) {
        if (code.isEmpty() || goodsKnown_.contains(code))
            continue;
        if (goods_) {
            // GlobiArTov is saved and put back around the goods lookup, as in GetTovarFromHDD.
            const int marked = state_.GlobiArTov;
            const QString line = goods_->GetInfoTov(code);
            state_.GlobiArTov = marked;
            if (!line.isEmpty()) {
                goodsKnown_.insert(code, fieldAt(line, FieldSeparators::Record, 0).toString());
                continue;
            }
        }
        wanted.insert(code);
        if (mayBeInGoodsTable(code))
            inTable.insert(code);
    }
    // One pass over the goods table, ending as soon as every code that may be in it is found; a
    // code found there is no longer sought in the files.
    for (const QString &line : std::as_const(state_.ar_sprTov)) {
        if (inTable.isEmpty())
            break;
        const QStringView key = fieldAt(line, FieldSeparators::Record, 4);
        if (!key.isEmpty() && inTable.remove(key)) {
            wanted.remove(key);
            goodsKnown_.insert(key.toString(), fieldAt(line, FieldSeparators::Record, 0).toString());
        }
    }
    // Then tovars.txt (code, name) and the office goods file, with the code in field 4 and the
    // name in field 0.
    scan(tovarsTxtPath(), FieldSeparators::Record, 0, 1, wanted, goodsKnown_);
    scan(joinPath(state_.PathSaveNowZ, OfficeFiles::Goods), FieldSeparators::Record, 4, 0, wanted,
         goodsKnown_);
    for (const QStringView code : std::as_const(wanted))
        goodsKnown_.insert(code.toString(), QString());
}

// Marked built before reading, so a file that failed is not read again on every look-up.
void NameLookup::build(Source &source, const QString &path, QChar delim, int keyField, int nameField) {
    source.built = true;
    if (!readSource(path, &source.text))
        return;
    indexText(source, delim, keyField, nameField);
}

// Walking backward with i down to -1 makes the first line end at the text's start; the map is
// reserved for one entry per LF plus one.
void NameLookup::indexText(Source &source, QChar delim, int keyField, int nameField) {
    // Lines end at CR, LF or CR LF; an empty line has no key.
    const QStringView text(source.text);
    source.names.reserve(text.count(QLatin1Char('\n')) + 1);
    qsizetype end = text.size();
    for (qsizetype i = text.size() - 1; i >= -1; --i) {
        if (i >= 0 && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
            continue;
        indexLine(source, text.mid(i + 1, end - i - 1), delim, keyField, nameField);
        end = i;
    }
}

void NameLookup::buildGoodsTable() {
    goodsTable_.built = true;
    const LineTable &table = state_.ar_sprTov;
    // The table holds its lines as bytes: the code and name of each are put in a text of their own
    // ("code;name" a line) that the map's views point into.
    QString &text = goodsTable_.text;
    QString line;
    for (qsizetype i = 0; i < table.size(); ++i) {
        table.lineInto(i, &line);
        text += fieldAt(line, FieldSeparators::Record, 4);
        text += FieldSeparators::Record;
        text += fieldAt(line, FieldSeparators::Record, 0);
        text += QLatin1Char('\n');
    }
    // Indexed with the code as field 0 and the name as field 1 of the text just built.
    indexText(goodsTable_, FieldSeparators::Record, 0, 1);
}

// Each source is tried in order: cache, loaded table, klients.txt, then the office clients file.
// Unlike the prefetch, a miss here is not cached.
QString NameLookup::GetKlientFromHDD(const QString &number) {
    if (number.isEmpty())
        return QString();
    if (const auto it = clientsKnown_.constFind(number); it != clientsKnown_.constEnd())
        return *it;
    if (clients_ && !state_.ar_sprKlIndex.isEmpty()) {
        QString name = clients_->GetInfoKl(number, QString());
        if (!name.isEmpty())
            return name;
    }
    if (!klientsTxt_.built)
        build(klientsTxt_, klientsTxtPath(), FieldSeparators::Record, 0, 1);
    bool found = false;
    QString name = find(klientsTxt_, number, &found);
    if (found)
        return name;
    if (!sprKl_.built)
        build(sprKl_, joinPath(state_.PathSaveNowZ, OfficeFiles::Clients), FieldSeparators::Client, 2, 0);
    return find(sprKl_, number, &found);
}

// The code index finds every line of the goods table by its code, except the first line and codes
// it cannot index: no number after the prefix, or a prefix the index keeps in another letter case.
// Only those need the table searched line by line.
bool NameLookup::mayBeInGoodsTable(QStringView code) const {
    const LineTable &table = state_.ar_sprTov;
    if (!goods_ || table.isEmpty())
        return !table.isEmpty();
    if (fieldAt(table.first(), FieldSeparators::Record, 4) == code)
        return true;
    const GoodsCodeIndex &index = state_.ar_sprTovIndex;
    const QStringView prefix = code.left(3);
    if (code.size() < 4 || codeNumber(code) <= 0)
        return true;
    // The index holds this prefix exactly, so it would have found the code.
    if (index.column(prefix) >= 0)
        return false;
    for (const QString &known : index.prefixes)
        if (QStringView(known).compare(prefix, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Tries the cache, the goods module, the goods table index when mayBeInGoodsTable allows,
// tovars.txt and the office goods file, each index built on first need; misses are not cached.
QString NameLookup::GetTovarFromHDD(const QString &code) {
    if (code.isEmpty())
        return QString();
    if (const auto it = goodsKnown_.constFind(code); it != goodsKnown_.constEnd())
        return *it;
    if (goods_) {
        // The lookup marks the line it found for the order screen; a page leaves that as it was.
        const int marked = state_.GlobiArTov;
        const QString line = goods_->GetInfoTov(code);
        state_.GlobiArTov = marked;
        if (!line.isEmpty())
            return fieldAt(line, FieldSeparators::Record, 0).toString();
    }
    bool found = false;
    QString name;
    if (mayBeInGoodsTable(code)) {
        if (!goodsTable_.built)
            buildGoodsTable();
        name = find(goodsTable_, code, &found);
        if (found)
            return name;
    }
    if (!tovarsTxt_.built)
        build(tovarsTxt_, tovarsTxtPath(), FieldSeparators::Record, 0, 1);
    name = find(tovarsTxt_, code, &found);
    if (found)
        return name;
    if (!sprTov_.built)
        build(sprTov_, joinPath(state_.PathSaveNowZ, OfficeFiles::Goods), FieldSeparators::Record, 4, 0);
    return find(sprTov_, code, &found);
}
