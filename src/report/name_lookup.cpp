#include "name_lookup.h"

#include "app_state.h"
#include "clients_reference.h"
#include "goods_reference.h"
#include "paths.h"
#include "record_fields.h"
#include "report_log.h"
#include "text_file.h"

namespace {
constexpr QChar Semicolon = QLatin1Char(';');
constexpr QChar Bar = QLatin1Char('|');
} // namespace

NameLookup::NameLookup(AppState &state, const ClientsReference *clients, GoodsReference *goods)
    : state_(state), clients_(clients), goods_(goods) {}

void NameLookup::build(Source &source, const QString &path, QChar delim, int keyField, int nameField) {
    source.built = true;
    QStringList lines;
    const TextRead read = readTextLines(path, &lines);
    if (!read.ok()) {
        if (!read.missing()) {
            unreadable_ << path + QStringLiteral(": ") + read.error;
            qCWarning(lcReport).noquote() << "names not read from" << path << read.error;
        }
        return;
    }
    source.names.reserve(lines.size());
    for (const QString &line : std::as_const(lines)) {
        const QStringView key = fieldAt(line, delim, keyField);
        if (key.isEmpty())
            continue;
        const QString k = key.toString();
        if (!source.names.contains(k))
            source.names.insert(k, fieldAt(line, delim, nameField).toString());
    }
}

void NameLookup::buildGoodsTable() {
    goodsTable_.built = true;
    goodsTable_.names.reserve(state_.ar_sprTov.size());
    for (const QString &line : std::as_const(state_.ar_sprTov)) {
        const QStringView code = fieldAt(line, Semicolon, 4);
        if (code.isEmpty())
            continue;
        const QString k = code.toString();
        if (!goodsTable_.names.contains(k))
            goodsTable_.names.insert(k, fieldAt(line, Semicolon, 0).toString());
    }
}

QString NameLookup::GetKlientFromHDD(const QString &number) {
    if (number.isEmpty())
        return QString();
    if (clients_ && !state_.ar_sprKlIndex.isEmpty()) {
        const QString name = clients_->GetInfoKl(number, QString());
        if (!name.isEmpty())
            return name;
    }
    if (!klientsTxt_.built)
        build(klientsTxt_,
              joinPath(joinPath(state_.PathSaveNowZ, state_.pReservMail), QStringLiteral("klients.txt")),
              Semicolon, 0, 1);
    if (const auto it = klientsTxt_.names.constFind(number); it != klientsTxt_.names.constEnd())
        return *it;
    if (!sprKl_.built)
        build(sprKl_, joinPath(state_.PathSaveNowZ, QStringLiteral("spr_kl.txt")), Bar, 2, 0);
    return sprKl_.names.value(number);
}

QString NameLookup::GetTovarFromHDD(const QString &code) {
    if (code.isEmpty())
        return QString();
    if (goods_) {
        // The lookup marks the line it found for the order screen; a page leaves that as it was.
        const int marked = state_.GlobiArTov;
        const QString line = goods_->GetInfoTov(code);
        state_.GlobiArTov = marked;
        if (!line.isEmpty())
            return fieldAt(line, Semicolon, 0).toString();
    }
    if (!goodsTable_.built)
        buildGoodsTable();
    if (const auto it = goodsTable_.names.constFind(code); it != goodsTable_.names.constEnd())
        return *it;
    if (!tovarsTxt_.built)
        build(tovarsTxt_,
              joinPath(joinPath(state_.PathSaveNowZ, state_.pReservMail), QStringLiteral("tovars.txt")),
              Semicolon, 0, 1);
    if (const auto it = tovarsTxt_.names.constFind(code); it != tovarsTxt_.names.constEnd())
        return *it;
    if (!sprTov_.built)
        build(sprTov_, joinPath(state_.PathSaveNowZ, QStringLiteral("spr_tov.txt")), Semicolon, 4, 0);
    return sprTov_.names.value(code);
}
