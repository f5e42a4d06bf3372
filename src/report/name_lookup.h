#pragma once
// The names a page shows for client numbers and goods codes: the loaded references first, then the
// local name lists of the archive folder, then the reference files of the work folder; the first
// hit wins. A page asks for many names, so each file is read at most once per lookup object, into
// a map that keeps the first line of every number or code, and only when a name is not found
// before it. Make one per page.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

struct AppState;
class ClientsReference;
class GoodsReference;

class NameLookup {
public:
    // Either reference may be absent (nothing loaded to ask).
    NameLookup(AppState &state, const ClientsReference *clients, GoodsReference *goods);

    // The client's name, or empty.
    QString GetKlientFromHDD(const QString &number);
    // The goods name, or empty.
    QString GetTovarFromHDD(const QString &code);

    // Looks up many numbers or codes at once, before a page asks for them one by one: each file is
    // read at most once and only the wanted keys are kept, which costs little more than reading it.
    void prefetchClients(const QStringList &numbers);
    void prefetchGoods(const QStringList &codes);

    // Files that exist but could not be read, with the reason: the page is built without them.
    const QStringList &unreadable() const { return unreadable_; }

private:
    // Views into the text the source keeps: a file's, or the codes and names of the goods table.
    using NameMap = QHash<QStringView, QStringView>;
    struct Source {
        bool built = false;
        QString text; // a file's whole text: its lines are views into it
        NameMap names;
    };
    static void indexLine(Source &source, QStringView line, QChar delim, int keyField, int nameField);
    static QString find(const Source &source, const QString &key, bool *found);
    // Reads path once into source: key and name are fields of every line.
    void build(Source &source, const QString &path, QChar delim, int keyField, int nameField);
    // Indexes the lines of the source's text.
    static void indexText(Source &source, QChar delim, int keyField, int nameField);
    void buildGoodsTable();
    bool mayBeInGoodsTable(QStringView code) const;
    using Wanted = QSet<QStringView>;
    using Known = QHash<QString, QString>;
    // Reads path and answers the wanted keys it holds, by the first line of each.
    void scan(const QString &path, QChar delim, int keyField, int nameField, Wanted &wanted, Known &known);
    // Reads path into text; false (and the file noted when it exists) when it cannot be read.
    bool readSource(const QString &path, QString *text);
    QString klientsTxtPath() const;
    QString tovarsTxtPath() const;

    AppState &state_;
    const ClientsReference *clients_;
    GoodsReference *goods_;
    Source klientsTxt_, sprKl_, goodsTable_, tovarsTxt_, sprTov_;
    QStringList unreadable_;
    // Answers of the prefetch, empty for a key no source knows.
    Known clientsKnown_, goodsKnown_;
};
