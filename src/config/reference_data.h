#pragma once
// The reference tables of the chosen legal entity: goods, groups, clients and client prices.
// Tables are indexed by goods line number (the line of spr_tov.txt, from 0) or client row.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

using Row2 = std::array<QString, 2>;
using Row4 = std::array<QString, 4>;

struct ReferenceData {
    // Goods
    QStringList ar_sprTov;        // line i of spr_tov.txt, unchanged
    QStringList ar_gr;            // group names in file order (= items of ComboGrTov)
    QVector<Row4> ar_tovartIndex; // per group: name, group line, price mark "Load!", last goods line
    QStringList ar_tovart;        // client-priced goods lines, by line number
    QVector<Row4> ar_rez;         // order lines, by line number: price, code, quantity, name
    // Code index: prefix (as its column was created) -> number -> line. Memory follows the line
    // count, never the largest number.
    QStringList codePrefixes;                  // one entry per column, sorted
    QHash<QString, QHash<int, int>> codeIndex; // prefix -> number -> line
    int iTopGr = 0;
    int iEndGr = -1;
    int GlobiArTov = 0;
    QString CurrGroup;

    // Clients
    QVector<Row2> ar_sprKl;  // name, details (fields 1 and on)
    QHash<int, int> klIndex; // client number -> row of ar_sprKl
    QString NameKl, currKl_Name, InfoKl, N_KLAll, currKl_DolgRasch, predZaiav;
    int iN_KLAll = -1;
};
