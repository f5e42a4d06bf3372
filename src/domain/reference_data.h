#pragma once
// The reference tables of the chosen legal entity: goods, groups, clients and client prices.
// Tables are indexed by goods line number (the line of spr_tov.txt, from 0) or client row.
#include "client_table.h"
#include "line_table.h"
#include "order_line.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <array>

using Row4 = std::array<QString, 4>;

// Goods line by code: the first three characters of a code pick a column, the number after them
// a row. Only codes that exist take memory, so a single code such as ABC2147483647 costs one entry.
// The entries are two sorted arrays, twelve bytes a code: a hash took twice that.
struct GoodsCodeIndex {
    // One column per prefix, sorted without regard to case; of two prefixes that differ only in
    // case the one met first has the column, and codes spelt the other way are not indexed.
    QStringList prefixes;
    QVector<quint64> keys; // column and number, ascending, each once
    QVector<int> lines;    // the line of each key; the last line with a code wins

    static quint64 key(int column, qint32 number) {
        return (quint64(quint32(column)) << 32) | quint32(number);
    }
    bool isEmpty() const { return prefixes.isEmpty(); }
    int column(QStringView prefix) const {
        for (int c = 0; c < prefixes.size(); ++c)
            if (prefixes.at(c) == prefix)
                return c;
        return -1;
    }
    int line(int column, qint32 number) const {
        const quint64 wanted = key(column, number);
        const auto at = std::lower_bound(keys.cbegin(), keys.cend(), wanted);
        return at != keys.cend() && *at == wanted ? lines.at(at - keys.cbegin()) : -1;
    }
    void clear() {
        prefixes.clear();
        keys.clear();
        lines.clear();
    }
};

struct ReferenceData {
    // Goods
    LineTable ar_sprTov;          // line i of spr_tov.txt, unchanged
    QStringList ar_gr;            // group names in file order (= items of ComboGrTov)
    QVector<Row4> ar_tovartIndex; // per group: name, group line, price mark "Load!", last goods line
    QStringList ar_tovart;        // client-priced goods lines, by line number
    QVector<OrderLine> ar_rez;    // order lines, by line number
    GoodsCodeIndex ar_sprTovIndex;
    int iTopGr = 0;
    int iEndGr = -1;
    int GlobiArTov = 0;
    QString CurrGroup;

    // Clients
    ClientTable ar_sprKl;             // name, details (fields 1 and on, still separated by "|")
    QHash<qint32, int> ar_sprKlIndex; // client number (1 and above) -> row of ar_sprKl; the later row wins
    QString NameKl, currKl_Name, InfoKl, N_KLAll, currKl_DolgRasch, predZaiav;
    int iN_KLAll = -1;
};
